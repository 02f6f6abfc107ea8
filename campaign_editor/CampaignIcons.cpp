/*
 * Turns the current game's index into a bitmap number, finds and decodes that picture and cuts it
 * into 15-pixel-wide cells; a missing file or an empty picture gives a null pointer, so callers
 * must test the result.
 */
#include "campaign_editor/CampaignIcons.h"

#include <string>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "engine/GameInfo.h"
#include "platform/ui/Resources.h"

std::unique_ptr<platform::ImageList> LoadCampaignIcons() {
    const int strip = CampaignIconStrip(CurrentGame().m_gameIndex);
    const auto file =
        platform::Resources::Get().FindFile(platform::ResourceFile::kBitmap, std::to_string(strip));
    if (!file) {
        return nullptr;
    }
    const CDibImage image(PicturePath(*file));
    if (image.IsEmpty()) {
        return nullptr;
    }
    return std::make_unique<platform::ImageList>(image.ToSurface(), 15, platform::kWhite);
}
