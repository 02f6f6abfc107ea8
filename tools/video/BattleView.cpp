/*
 * Loads a scenario, lets a real map window draw it on a headless screen and cuts the picture out
 * of that screen. The checks that need no window come first: a running application, a missing
 * file, an unreadable scenario or a side without visible units ends the work with an empty view.
 * After that the picture folder setting is switched for the drawing and put back at the end,
 * whether or not the windows could be made.
 */
#include "tools/video/BattleView.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "ai/Battle.h"
#include "display/sheets/PictureFolder.h"
#include "display/sheets/ViewModes.h"
#include "display/windows/MapWindow.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/core/Window.h"

namespace {

// The middle of the hexes that show units of `side`; (-1, -1) when it has none.
CHexLocation ArmyMiddle(const CBattle& battle, int side) {
    // Each hex counts once, however many units stand in it. The division drops the fraction:
    // columns 3, 4 and 4 give 11 / 3 = 3, so the result need not be a hex that holds units.
    long columns = 0;
    long rows = 0;
    long count = 0;
    for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
        for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
            if (battle.HexHasVisibleUnits(c, r) && battle.GetOccupyingSide(c, r) == side) {
                columns += c;
                rows += r;
                ++count;
            }
        }
    }
    if (count == 0) {
        return {-1, -1};
    }
    return {static_cast<int>(columns / count), static_cast<int>(rows / count)};
}

}  // namespace

BattleView RenderBattleView(const std::string& folder, const std::string& scenario,
                            platform::Size size) {
    const std::string path = folder + "/" + scenario;
    std::error_code missing;
    // The error code overload keeps a path that cannot be examined from throwing; it counts as no
    // file.
    if (platform::Application::Current() != nullptr ||
        !std::filesystem::is_regular_file(path, missing)) {
        return {};
    }
    CBattle battle;
    battle.SetDataFolder(folder);
    std::ifstream in(path);
    if (!battle.StartFromScenario(in)) {
        return {};
    }
    const CHexLocation armies[2] = {ArmyMiddle(battle, 0), ArmyMiddle(battle, 1)};
    // Leaves before the picture folder is changed, so nothing has to be put back here.
    if (armies[0].m_column < 0 || armies[1].m_column < 0) {
        return {};
    }
    const std::string pictures = PictureFolderSetting();
    SetPictureFolder(folder);
    BattleView view;
    {
        // The block ends the application before the old picture folder is set again.
        platform::Application app;
        std::string error;
        // Room around the map window for its edge and scroll bars.
        const platform::Size screen{size.width + 64, size.height + 64};
        if (app.Start(std::make_unique<platform::HeadlessBackend>(screen), &error)) {
            platform::Window host;
            CMapWindow map(&battle);
            if (host.Create({"",
                             {0, 0, screen.width, screen.height},
                             platform::kStyleVisible,
                             nullptr,
                             0}) &&
                map.Create({"", {0, 0, size.width + 32, size.height + 32}, 0, &host})) {
                map.ResetForScenario();
                map.ChangeViewMode(kView3DNormal, false);
                // Halfway between the two middles, not the mean of all hexes, so the larger army
                // does not pull the view to its side: columns 10 and 15 give 12.
                const CHexLocation middle{(armies[0].m_column + armies[1].m_column) / 2,
                                          (armies[0].m_row + armies[1].m_row) / 2};
                map.ScrollToHex(middle.m_column, middle.m_row, true);
                // The pending work has to run before the crop, which copies what is on the screen
                // at that moment.
                app.ProcessPending();
                const platform::Rect client = map.GetClientScreenRect();
                view.picture =
                    app.GetScreen().Crop(platform::Rect::FromSize(client.TopLeft(), size));
                // Read after the last scroll, so it belongs to the picture just taken. Hex centres
                // count from the map's corner: a centre at x 900 with an offset of 650 lies at 250
                // in the picture. The points are not clamped to the picture.
                const platform::Point offset = map.GetScrollOffset();
                for (int side = 0; side < 2; ++side) {
                    const platform::Point p =
                        map.GetHexCenter(armies[side].m_column, armies[side].m_row);
                    view.armies[static_cast<std::size_t>(side)] = {p.x - offset.x, p.y - offset.y};
                }
            }
            // The child goes before its parent. Both calls also run when a window could not be
            // made; the picture then stays empty.
            map.Destroy();
            host.Destroy();
        }
    }
    SetPictureFolder(pictures);
    return view;
}
