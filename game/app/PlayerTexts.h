// PlayerTexts: the texts that name a side or a player. Names come from data and from peers, so
// they are joined to the words around them, never used as a format.
#pragma once

#include <string>
#include <string_view>

// "Ready for <side> player", the hot-seat box that hands the machine to the side to move.
std::string ReadyForPlayerText(std::string_view sideName);
