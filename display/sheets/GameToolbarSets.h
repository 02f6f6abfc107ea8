// GameToolbarSets: the game toolbar's three button sets, chosen by the screen width and the
// complete-toolbar option. The asset generator draws each set's picture strip from the same
// lists, one 20 x 20 picture per button in order.
#pragma once

#include <array>
#include <span>

// 0 marks a separator.
inline constexpr std::array<int, 39> kCompleteToolbarCommands = {
    1614, 0,   101,  102, 103, 0,    201,  0,   305, 304, 306, 307, 308,
    310,  0,   404,  910, 0,   1501, 1502, 701, 702, 703, 704, 707, 710,
    709,  713, 1503, 0,   807, 801,  802,  803, 804, 810, 809, 0,   1401};
inline constexpr std::array<int, 32> kMediumToolbarCommands = {
    1614, 0,   201, 0,   305, 304, 306, 307,  308, 310, 0,   404, 910, 0,   1501, 1502,
    701,  702, 704, 707, 710, 709, 713, 1503, 0,   807, 801, 802, 803, 804, 810,  809};
inline constexpr std::array<int, 26> kSmallToolbarCommands = {
    1614, 0,   201, 0,   305,  304, 306, 307, 310, 0,   404, 910, 0,
    701,  704, 707, 713, 1503, 0,   807, 801, 802, 803, 804, 810, 809};

struct GameToolbarSet {
    int bitmap;  // the picture strip's resource: "1" to "3"
    std::span<const int> commands;
};

// The complete set (bitmap 1) with the option or on screens 1024 pixels wide or more; the set
// of bitmap 2 from 800 pixels; the small set of bitmap 3 below.
constexpr GameToolbarSet ChooseGameToolbarSet(int screenWidth, bool complete) {
    if (complete || screenWidth >= 1024) {
        return {1, kCompleteToolbarCommands};
    }
    if (screenWidth >= 800) {
        return {2, kMediumToolbarCommands};
    }
    return {3, kSmallToolbarCommands};
}

// The set of a strip, 1 to 3 (others answer the small set).
constexpr GameToolbarSet GameToolbarSetOfBitmap(int bitmap) {
    return bitmap == 1   ? GameToolbarSet{1, kCompleteToolbarCommands}
           : bitmap == 2 ? GameToolbarSet{2, kMediumToolbarCommands}
                         : GameToolbarSet{3, kSmallToolbarCommands};
}
