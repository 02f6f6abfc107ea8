// The enciphered battle file without windows: the XOR from the first byte under the repeating
// key, the text check of the decoding, and the stored side.
#include "net/EncryptedBattleFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

#include "ai/Battle.h"
#include "tests/net/CodecFixture.h"

namespace {

// The stored form computed byte by byte, independently of the writer.
std::string XorByHand(std::string_view plain, std::string_view key) {
    std::string stored(plain);
    for (std::size_t i = 0; i < stored.size() && !key.empty(); ++i) {
        stored[i] = static_cast<char>(stored[i] ^ key[i % key.size()]);
    }
    return stored;
}

TEST(EncryptedBattleFileTest, StoresTheSideLineAndTheBattleUnderTheRepeatingKey) {
    // Long enough that the key repeats a few thousand times.
    std::string battle;
    for (int i = 0; i < 1000; ++i) {
        battle += "Tarrow\n3 4\t5\r\n~end " + std::to_string(i);
    }
    const std::string plain = "1\n" + battle;
    struct Case {
        const char* key;
        std::string stored;
    };
    const Case cases[] = {
        {"", plain},  // no key: plain text
        {"K", XorByHand(plain, "K")},
        // Longer than a line: the key runs on over line ends and never restarts.
        {"Quill&Powder_77", XorByHand(plain, "Quill&Powder_77")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string stored = EncodeEncryptedBattle(1, battle, c.key);
        EXPECT_EQ(stored, c.stored);
        std::string decoded;
        int side = -1;
        std::string_view text;
        ASSERT_TRUE(DecodeEncryptedBattle(stored, c.key, decoded, side, text));
        EXPECT_EQ(side, 1);
        EXPECT_EQ(text, battle);
    }
    // A one-character key is every byte XORed with that character.
    const std::string once = EncodeEncryptedBattle(0, "ab", "K");
    EXPECT_EQ(once, std::string({'0' ^ 'K', '\n' ^ 'K', 'a' ^ 'K', 'b' ^ 'K'}));
}

TEST(EncryptedBattleFileTest, AcceptsOnlyWhiteSpaceAndPrintableBytes) {
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        std::string bytes = "0\n" + std::string(1, static_cast<char>(byte)) + "x";
        const bool text = (byte >= 9 && byte <= 13) || (byte >= 32 && byte <= 126);
        EXPECT_EQ(DecodeAndCheck(bytes, ""), text);
        // The same under a key: the check looks at the decoded bytes.
        std::string stored = XorByHand(bytes, "kE");
        EXPECT_EQ(DecodeAndCheck(stored, "kE"), text);
        EXPECT_EQ(stored, bytes);
    }
}

TEST(EncryptedBattleFileTest, RefusesWrongKeysZeroBytesAndSidesOtherThanZeroAndOne) {
    struct Case {
        const char* name;
        std::string stored;
        const char* key;
    };
    const std::string battle = "Tarrow\n1 2 3\n";
    const Case cases[] = {
        {"wrong key", EncodeEncryptedBattle(0, battle, "Anna's key"), "Bert's key"},
        {"right key, zero byte", EncodeEncryptedBattle(0, battle + '\0' + "x", "key"), "key"},
        {"side 2", EncodeEncryptedBattle(2, battle, "key"), "key"},
        {"side -1", EncodeEncryptedBattle(-1, battle, ""), ""},
        {"side with text after it", XorByHand("0 1\n" + battle, "key"), "key"},
        {"no side", XorByHand("\n" + battle, "key"), "key"},
        {"no line end", XorByHand("0", "key"), "key"},
        {"empty file", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string decoded = "untouched";
        int side = 7;
        std::string_view text = "untouched";
        EXPECT_FALSE(DecodeEncryptedBattle(c.stored, c.key, decoded, side, text));
        EXPECT_EQ(side, 7);
        EXPECT_EQ(text, "untouched");
    }
}

TEST(EncryptedBattleFileTest, SideLineMayCarryBlanksAndACarriageReturn) {
    int side = -1;
    std::string_view text;
    ASSERT_TRUE(SplitEncryptedBattle(" 1\t\r\nrest", side, text));
    EXPECT_EQ(side, 1);
    EXPECT_EQ(text, "rest");
}

TEST(EncryptedBattleFileTest, DemoBattleReadsBackUnderItsKey) {
    CBattle battle;
    ASSERT_TRUE(fixture::LoadDemoBattle(battle));
    const std::string text = fixture::BattleText(battle);
    const std::string stored = EncodeEncryptedBattle(1, text, "x");
    EXPECT_EQ(stored.size(), text.size() + 2);  // no header, no terminator
    std::string decoded;
    int side = -1;
    std::string_view battleText;
    ASSERT_TRUE(DecodeEncryptedBattle(stored, "x", decoded, side, battleText));
    EXPECT_EQ(side, 1);
    CBattle copy;
    copy.SetDataFolder(fixture::DemoFolder());
    std::istringstream in{std::string(battleText)};
    ASSERT_TRUE(copy.ReadBattle(in, true));
    EXPECT_EQ(fixture::BattleText(copy), text);
    // Under another key the demo battle does not decode to text.
    EXPECT_FALSE(DecodeEncryptedBattle(stored, "Q", decoded, side, battleText));
}

}  // namespace
