// The enciphered battle file of network play, without windows: the writer's local side in
// decimal, a line end and the battle text, every byte XORed with the repeating session key from
// the first byte on. There is no header, terminator or checksum, so only a decoding that gives
// nothing but text tells a right key from a wrong one.
#pragma once

#include <span>
#include <string>
#include <string_view>

// XORs the bytes in place with the key, byte i with key character i mod the key's length; an
// empty key changes nothing. XORing twice with the same key gives the bytes back.
void XorWithKey(std::span<char> bytes, std::string_view key);

// XorWithKey, then true exactly when every decoded byte is white space (9 to 13) or printable
// (32 to 126): a zero byte, another control byte or a byte of 128 or more answers false.
bool DecodeAndCheck(std::span<char> bytes, std::string_view key);

// The stored form of the local side and the battle text under the key.
std::string EncodeEncryptedBattle(int localSide, std::string_view battleText, std::string_view key);

// The parts of a decoded file: the first line holds the writer's side, 0 or 1 (blanks around it
// and a CR before its line end allowed), and the battle text follows. False for any other first
// line, or none; `side` and `battleText` are then unchanged.
bool SplitEncryptedBattle(std::string_view decoded, int& side, std::string_view& battleText);

// A stored file decoded under the key and split: false when a byte does not decode to text or
// the first line holds no side 0 or 1. `decoded` keeps the text that `battleText` points into.
bool DecodeEncryptedBattle(std::string stored, std::string_view key, std::string& decoded,
                           int& side, std::string_view& battleText);
