// ScenarioToolbarSets: the scenario editor's three toolbars, which the editor shows and the
// asset generator draws.
#pragma once

#include <algorithm>
#include <iterator>
#include <span>

// The three toolbars, by the screen's width or the "Complete Toolbar" option.
enum class ToolbarSet : int { kSmall, kMedium, kComplete };

// The sets' commands in button order, 0 for a separator.
inline constexpr int kCompleteToolbar[] = {
    1701, 0,   101, 102, 103, 0,   405, 404,  406,  407,  408,  409,  410,  411,
    412,  413, 414, 417, 420, 0,   501, 502,  503,  801,  0,    1500, 1501, 901,
    902,  903, 904, 907, 909, 913, 0,   1007, 1004, 1010, 1009, 0,    1401, 0};
inline constexpr int kMediumToolbar[] = {1701, 0,   405, 404, 406, 407,  409,  410,  411,  412, 413,
                                         414,  417, 0,   501, 502, 503,  0,    1500, 1501, 901, 902,
                                         904,  907, 909, 913, 0,   1007, 1004, 1010, 1009, 0};
inline constexpr int kSmallToolbar[] = {1701, 0,   405, 404,  406,  407,  409,  410, 411,
                                        412,  413, 417, 0,    502,  503,  0,    901, 904,
                                        907,  913, 0,   1007, 1004, 1010, 1009, 0};
static_assert(std::size(kCompleteToolbar) == 42 && std::size(kMediumToolbar) == 32 &&
              std::size(kSmallToolbar) == 26);

// The set's commands in button order.
constexpr std::span<const int> GetToolbarCommands(ToolbarSet set) {
    switch (set) {
        case ToolbarSet::kComplete:
            return kCompleteToolbar;
        case ToolbarSet::kMedium:
            return kMediumToolbar;
        case ToolbarSet::kSmall:
            break;
    }
    return kSmallToolbar;
}

// The number of buttons (separators not counted), one picture each.
constexpr int GetToolbarImageCount(ToolbarSet set) {
    const std::span<const int> commands = GetToolbarCommands(set);
    return static_cast<int>(
        std::count_if(commands.begin(), commands.end(), [](int command) { return command != 0; }));
}

// The set of toolbar bitmap `number`: small, medium and complete for each game row in turn.
constexpr ToolbarSet GetBitmapToolbarSet(int number) {
    return static_cast<ToolbarSet>(((number - 1) % 3 + 3) % 3);
}
