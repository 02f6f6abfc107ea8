/*
 * Subtracts the dialog's size and margins from the screen size, 1024 by 768 without an
 * application: 300 by 200 gives 704, 508.
 */
#include "game/ai/AIDialogPlacement.h"

#include "platform/core/Application.h"

platform::Point CornerPlacement(platform::Size dialog) {
    platform::Size screen{1024, 768};
    if (const platform::Application* app = platform::Application::Current()) {
        screen = app->GetScreenSize();
    }
    return {screen.width - dialog.width - 20, screen.height - dialog.height - 60};
}
