/*
 * Measures the screen and fills a toolbar from a list of commands. The buttons are set even when
 * the picture strip is not found or cannot be read.
 */
#include "game/shared/ToolbarStrip.h"

#include <vector>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "platform/core/Application.h"
#include "platform/ui/Resources.h"

int ToolbarScreenWidth() {
    const platform::Application* app = platform::Application::Current();
    return app != nullptr ? app->GetScreenSize().width : 0;
}

void FillToolbar(platform::Toolbar& toolbar, const std::string& bitmap,
                 std::span<const int> commands, int checkable) {
    if (const auto file =
            platform::Resources::Get().FindFile(platform::ResourceFile::kBitmap, bitmap)) {
        const CDibImage strip(PicturePath(*file));
        if (!strip.IsEmpty()) {
            toolbar.SetImages(strip.ToSurface(), platform::kWhite);
        }
    }
    std::vector<platform::ToolbarButton> buttons;
    int image = 0;
    for (const int command : commands) {
        platform::ToolbarButton button;
        // A 0 leaves the button as constructed and does not advance the image, so the strip has no
        // gaps for separators: commands 5, 0, 7 give 5 the image 0 and 7 the image 1.
        if (command != 0) {
            button.command = command;
            button.image = image++;
            button.checkable = command == checkable;
        }
        buttons.push_back(button);
    }
    toolbar.SetButtons(std::move(buttons));
}
