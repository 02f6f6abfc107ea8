// The host's enciphered battle file on a headless frame: what it writes under the caller's key,
// the side swap of a file written from the other side, and failures that leave the battle and
// the players as they were; then the File layer's save and reopen of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include "ai/Battle.h"
#include "engine/StackEntry.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "net/EncryptedBattleFile.h"
#include "net/MessageBuilder.h"
#include "net/PlayerList.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

constexpr std::uint32_t kHost = 1;
constexpr std::uint32_t kCaller = 2;

std::string BattleText(const CBattle& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

// Another battle than the frame's, as a host would have saved it.
std::string OtherBattleText() {
    CBattle battle;
    battle.SetDataFolder(SUITE_DATA_DIR);
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/tarrow.scn");
    EXPECT_TRUE(battle.ReadBattle(in, true));
    return BattleText(battle);
}

class EncryptedBattleTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        RegisterModesDialogTemplates();
        m_driver = std::make_unique<platform::DialogDriver>();
        m_driver->OnDialog(CPhaseDialog::kTemplateName,
                           [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        MakeModesFrame();
        Modes().SetMode(kNetworkHost, 0);
        m_standIn.m_localId = kHost;
        m_standIn.m_hostId = kHost;
        m_standIn.m_localName = "Host";
        Modes().SetPlayersLinkStandIn(&m_standIn);
        Modes().AddPlayer(CText("Host"), 0, kHost);
        Modes().AddPlayer(CText("Caller"), 1, kCaller);
    }

    void TearDown() override {
        Modes().SetPlayersLinkStandIn(nullptr);
        m_frame.reset();
        m_driver.reset();
        ModesTest::TearDown();
    }

    // The key as the caller who commands the other side sends it.
    void ReceiveKey(const std::string& key) {
        m_driver->AnswerMessageBox(platform::kIdOk);  // "New encryption key has been received"
        Modes().DispatchMessage(CMessageBuilder::EncryptionKey(key), kCaller);
    }

    std::string Write() {
        std::ostringstream out;
        EXPECT_TRUE(Modes().WriteEncryptedBattle(out));
        return out.str();
    }

    bool Read(const std::string& stored) {
        std::istringstream in(stored);
        return Modes().ReadEncryptedBattle(in);
    }

    // Each side's player names.
    std::string Players() {
        std::string text;
        for (int side = 0; side < 2; ++side) {
            for (const auto& record : Modes().GetPlayers(side)) {
                text += record->m_name.str() + " ";
            }
            text += "| ";
        }
        return text;
    }

    std::unique_ptr<platform::DialogDriver> m_driver;
    CMainFrameModes::CPlayersLinkStandIn m_standIn;
};

TEST_F(EncryptedBattleTest, WritesTheLocalSideAndTheBattleXoredWithTheSessionKey) {
    const std::string battle = BattleText(Modes().GetBattle());
    // Before any key the file is plain text.
    EXPECT_EQ(Write(), "0\n" + battle);
    ReceiveKey("Caller's key");
    const std::string stored = Write();
    EXPECT_EQ(stored, EncodeEncryptedBattle(0, battle, "Caller's key"));
    EXPECT_NE(stored.substr(2, 40), battle.substr(0, 40));
    // It reads back under the same key, with nothing changed.
    ASSERT_TRUE(Read(stored));
    EXPECT_EQ(BattleText(Modes().GetBattle()), battle);
    EXPECT_EQ(Modes().GetLocalSide(), 0);
    EXPECT_EQ(Players(), "Host | Caller | ");
}

TEST_F(EncryptedBattleTest, FileOfTheOtherSideSwapsTheSideAndThePlayerLists) {
    ReceiveKey("k");
    const std::string other = OtherBattleText();
    ASSERT_TRUE(Read(EncodeEncryptedBattle(1, other, "k")));
    EXPECT_EQ(BattleText(Modes().GetBattle()), other);
    EXPECT_EQ(Modes().GetLocalSide(), 1);
    EXPECT_EQ(Players(), "Caller | Host | ");
}

TEST_F(EncryptedBattleTest, FailedReadsLeaveBattleSideAndPlayersAsTheyWere) {
    ReceiveKey("right key");
    const std::string other = OtherBattleText();
    struct Case {
        const char* name;
        std::string stored;
    };
    const Case cases[] = {
        {"wrong key", EncodeEncryptedBattle(1, other, "wrong key")},
        {"zero byte", EncodeEncryptedBattle(1, other + '\0', "right key")},
        {"side 2", EncodeEncryptedBattle(2, other, "right key")},
        // Text all the way, but cut off: only the battle reader finds the fault, half-way.
        {"cut battle", EncodeEncryptedBattle(1, other.substr(0, other.size() / 2), "right key")},
    };
    const std::string before = BattleText(Modes().GetBattle());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Read(c.stored));
        EXPECT_EQ(BattleText(Modes().GetBattle()), before);
        EXPECT_EQ(Modes().GetLocalSide(), 0);
        EXPECT_EQ(Players(), "Host | Caller | ");
    }
}

TEST_F(EncryptedBattleTest, HostSavesAndReopensOnlyUnderTheSameKey) {
    ReceiveKey("Caller's key");
    // The File layer sends the battle read to the callers, which empties the current script.
    Modes().GetBattle().ClearCurrentScript();
    const std::string path = (Folder() / "battle.btx").string();
    Modes().SetFileName(path);
    Modes().SaveFile();
    std::ifstream saved(path, std::ios::binary);
    const std::string stored{std::istreambuf_iterator<char>(saved), {}};
    const std::string battle = BattleText(Modes().GetBattle());
    EXPECT_EQ(stored, EncodeEncryptedBattle(0, battle, "Caller's key"));

    ASSERT_TRUE(Modes().OpenBattleFile(path));
    EXPECT_GT(CountStackEntries(Modes().GetBattle()), 0);
    EXPECT_EQ(BattleText(Modes().GetBattle()), battle);
    EXPECT_EQ(Modes().GetFileName(), path);

    ReceiveKey("another key");
    m_driver->AnswerMessageBox(platform::kIdOk);
    EXPECT_FALSE(Modes().OpenBattleFile(path));
    const auto& boxes = m_driver->GetMessageBoxes();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().text, "Error reading battle file");
    EXPECT_EQ(boxes.back().caption, "File Read Error");
    // The battle stays as it was, but without the file that no longer opens, so that no save
    // writes over it under the other key.
    EXPECT_EQ(Modes().GetFileName(), "");
    EXPECT_EQ(BattleText(Modes().GetBattle()), battle);
}

}  // namespace
