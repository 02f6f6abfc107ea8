// Two e-mail players, each with a game folder and a profile of his own, through the game's
// windows: the battle file goes back and forth, each player starting the program, opening what
// came from the other, moving and pressing Next, as a person plays by e-mail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "engine/Random.h"
#include "game/app/GameApp.h"
#include "game/app/GameContext.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/FileSelDialog.h"
#include "game/dialogs/VictoryDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrameFile.h"
#include "game/modes/BidDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/NewModemDialog.h"
#include "game/modes/RespondDialog.h"
#include "game/modes/VictoryLevelText.h"
#include "net/PbemFile.h"
#include "platform/ui/ComboBox.h"
#include "tests/game/WholeGameFixture.h"
#include "tests/game/modes/FogView.h"
#include "tests/platform/MenuKeys.h"

using namespace whole_game;

namespace {

constexpr const char* kEndOfControl = "End of Play-By-E-Mail local control";
constexpr const char* kReady = "Battle file is ready to be E-Mailed to your opponent";

// One player: his game folder and his profile, kept from one start of the program to the next.
struct CPlayer {
    std::string name;
    fs::path folder;
    fs::path profile;
};

// One e-mail turn as the sender's copy ended it: what he moved, and the clock.
struct CSentTurn {
    std::vector<std::pair<CHexLocation, std::vector<std::string>>> moved;
    CGameClock clock;
};

// How a player opens the file that came: at the start-up's file selection, from File > File
// Selection, or by Modes > Play by E-Mail and File > Open.
enum class OpenBy { kStartPrompt, kFileSelection, kModesAndOpen };

class PbemPlayersTest : public testing::Test {
protected:
    void SetUp() override {
        m_oldFolder = fs::current_path();
        const char* profiles = std::getenv("SUITE_PROFILE_DIR");
        m_oldProfiles = profiles != nullptr ? profiles : "";
        ResetGameContext();
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        for (CPlayer* player : {&m_a, &m_b}) {
            player->name = player == &m_a ? "A" : "B";
            {
                CGameFolder made(test + "-" + player->name);
                ASSERT_TRUE(made.IsMade());
                player->folder = made.Path();
            }
            UseRunProfile(test + "-" + player->name);
            player->profile = std::getenv("SUITE_PROFILE_DIR");
        }
    }
    void TearDown() override {
        Quit();
        ResetGameContext();
        std::error_code error;
        fs::current_path(m_oldFolder, error);
        ::setenv("SUITE_PROFILE_DIR", m_oldProfiles.c_str(), 1);
    }

    // The program started in the player's folder with his profile; `atStart` answers the file
    // selection that the start-up shows.
    void Start(const CPlayer& player, std::function<void(platform::Dialog&)> atStart) {
        Quit();
        // A new run of the program: nothing of the last one's context is left.
        ResetGameContext();
        fs::current_path(player.folder);
        ::setenv("SUITE_PROFILE_DIR", player.profile.c_str(), 1);
        platform::Profile::Get().SetKey("Ostrevane");
        platform::Profile::Get().SetApplication("vondra");
        m_answers = std::make_unique<CAnswerTable>();
        m_answers->OnDialog("PhaseDialog", [this](platform::Dialog&) {
            m_backend->PressKey(platform::Key::kSpace);
        });
        for (const char* name : {"CommandDialog", "ReportOKDialog", "ReportOKCancelDialog"}) {
            m_answers->Press(name, platform::kIdOk);
        }
        m_answers->AnswerBox("New Scenario Message", platform::kIdOk);
        // The e-mail notices are read; the opponent's turn is watched.
        m_answers->AnswerBox("Play by E-Mail", platform::kIdOk);
        m_answers->AnswerBox("PBEM Message", platform::kIdOk);
        m_answers->AnswerBox("Replay Message", m_replayAnswer);
        m_answers->Driver().OnceDialog(CFileSelDialog::kTemplateName, std::move(atStart));
        auto backend = std::make_unique<platform::HeadlessBackend>(platform::Size{1024, 768});
        m_backend = backend.get();
        m_app = std::make_unique<CGameApp>();
        std::string error;
        ASSERT_TRUE(m_app->Start(std::move(backend), &error)) << error;
        m_app->SetCommandLine("");
        ASSERT_TRUE(m_app->OnStart());
        m_frame = dynamic_cast<CMainFrame*>(m_app->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        Pump();
    }
    // File > Exit; nothing may be left to save unless `asked`.
    void Quit(bool asked = false) {
        if (!m_app) {
            return;
        }
        if (m_app->GetMainWindow() != nullptr) {
            Menu("File", kCommandExit);
        }
        EXPECT_EQ(m_app->GetMainWindow(), nullptr) << "the program did not end";
        EXPECT_EQ(m_answers->BoxCount("File Has Changed"), asked ? 1 : 0);
        m_app->OnExit();
        m_frame = nullptr;
        m_app.reset();
        m_backend = nullptr;
        m_answers.reset();
    }

    void Pump() { m_app->ProcessPending(); }
    void Menu(const std::string& title, int command) {
        ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, *m_frame, title, command))
            << title << " " << command;
        Pump();
    }
    // Turn > Next, or Phase > Next as the menu is named in phased play.
    void PressNext() {
        for (const char* title : {"Turn", "Phase"}) {
            for (const int command : {kCommandNextTurn, kCommandNextPhase}) {
                if (menu_keys::ChooseMenuItem(*m_backend, *m_app, *m_frame, title, command)) {
                    Pump();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no Next in the menu";
    }
    CBattle& Battle() { return m_frame->GetBattle(); }
    std::string Status() { return m_frame->GetGameStatusBar()->GetPaneText(0); }

    // A double click selects the stack, a right click on the empty hex beside it moves it there,
    // as a person does. Answers whether the whole stack went.
    bool ClickMove(CHexLocation from, CHexLocation to) {
        const std::vector<std::string> before = StackPaths(Battle(), from);
        const platform::Point at = HexScreenPoint(*m_frame, *m_app, from);
        m_backend->Click(at);
        m_backend->Click(at);
        Pump();
        m_backend->Click(HexScreenPoint(*m_frame, *m_app, to), platform::MouseButton::kRight);
        Pump();
        return StackPaths(Battle(), to) == before;
    }
    // Moves `count` stacks of the side to move one hex each. Answers where each went and what
    // it holds.
    std::vector<std::pair<CHexLocation, std::vector<std::string>>> MoveStacks(int count) {
        std::vector<std::pair<CHexLocation, std::vector<std::string>>> moved;
        const int side = Battle().m_clock.m_side;
        for (const CHexLocation from : HexesOf(Battle(), side)) {
            if (static_cast<int>(moved.size()) == count) {
                break;
            }
            const CHexLocation to = EmptyNeighbour(Battle(), from);
            const std::vector<std::string> paths = StackPaths(Battle(), from);
            if (!to.IsNone() && ClickMove(from, to)) {
                moved.emplace_back(to, paths);
            }
        }
        EXPECT_EQ(static_cast<int>(moved.size()), count) << "stacks that could move";
        return moved;
    }

    // The replay runs to its end, its timer's ticks given at once.
    void RunReplay() {
        for (int step = 0; step < 100000 && m_frame->IsReplaying(); ++step) {
            const std::optional<std::uint64_t> due = m_app->GetTimers().NextDue();
            if (!due.has_value()) {
                break;
            }
            m_backend->SetTime(std::max(*due, m_app->Now()));
            Pump();
        }
        EXPECT_FALSE(m_frame->IsReplaying()) << "the replay did not end";
    }

    CSentTurn Send(const CPlayer& who, int bid = kPbemNoBid);
    void BidAcceptedAndReturned(const std::string& scenario);
    void Open(const CPlayer& who, OpenBy by, const CSentTurn& sent);

    CPlayer m_a;
    CPlayer m_b;
    // How the players answer the question whether to watch the opponent's turn.
    int m_replayAnswer = platform::kIdYes;
    fs::path m_oldFolder;
    std::string m_oldProfiles;
    std::unique_ptr<CAnswerTable> m_answers;
    std::unique_ptr<CGameApp> m_app;
    platform::HeadlessBackend* m_backend = nullptr;
    CMainFrame* m_frame = nullptr;
};

std::string Describe(const CGameClock& clock) {
    return std::to_string(clock.m_side) + " " + std::to_string(clock.m_turn) + " " +
           std::to_string(clock.m_phase);
}

// The player to move plays his turn and presses Next; his copy hands the battle over.
CSentTurn PbemPlayersTest::Send(const CPlayer& who, int bid) {
    SCOPED_TRACE(who.name + " sends");
    CSentTurn sent;
    const int side = Battle().m_clock.m_side;
    EXPECT_EQ(m_frame->GetLocalSide(), side);
    sent.moved = MoveStacks(2);
    // The first save of the game asks for the file's name.
    if (m_frame->GetFileName().empty()) {
        m_answers->Driver().AnswerFileDialog({"battle.bte"});
    }
    const int saves = m_frame->GetSaveCount();
    const std::size_t boxes = m_answers->Boxes().size();
    PressNext();
    // The turn ends with the notice, one save of the file for the opponent, and its notice; no
    // file that says this player is still to move was written on the way.
    std::vector<std::string> shown;
    for (std::size_t i = boxes; i < m_answers->Boxes().size(); ++i) {
        shown.push_back(m_answers->Boxes()[i].text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{kEndOfControl, kReady}));
    EXPECT_EQ(m_frame->GetSaveCount(), saves + 1);
    sent.clock = Battle().m_clock;
    EXPECT_EQ(sent.clock.m_side, 1 - side);
    EXPECT_FALSE(m_frame->IsLocalControl());
    EXPECT_TRUE(Status().ends_with("(Remote Control)")) << Status();
    std::istringstream in(ReadAll((who.folder / "battle.bte").string()));
    CPbemFile file;
    EXPECT_EQ(ReadPbemFile(in, file), PbemReadResult::kRead);
    EXPECT_EQ(file.m_body, (CPbemBody{1, 1 - side, bid, -1}));
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
    Quit();
    return sent;
}

// The other player gets the file into his folder and opens it: he watches the replay and then
// plays the side the sender handed the battle to, on the battle as the sender left it.
void PbemPlayersTest::Open(const CPlayer& who, OpenBy by, const CSentTurn& sent) {
    SCOPED_TRACE(who.name + " opens");
    const CPlayer& from = &who == &m_a ? m_b : m_a;
    fs::copy_file(from.folder / "battle.bte", who.folder / "battle.bte",
                  fs::copy_options::overwrite_existing);
    const auto chooseOld = [](platform::Dialog& d) {
        d.PressButton(CFileSelDialog::kOld);
        d.PressButton(CFileSelDialog::kEmail);
        d.PressButton(platform::kIdOk);
    };
    Start(
        who, by == OpenBy::kStartPrompt
                 ? std::function<void(platform::Dialog&)>(chooseOld)
                 : [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    if (by == OpenBy::kFileSelection) {
        m_answers->Driver().OnceDialog(CFileSelDialog::kTemplateName, chooseOld);
        Menu("File", kCommandFileSelection);
    } else if (by == OpenBy::kModesAndOpen) {
        Menu("Modes", kCommandPlayByEmail);
        m_answers->Driver().AnswerFileDialog({"battle.bte"});
        Menu("File", kCommandOpen);
    }
    RunReplay();
    const int side = sent.clock.m_side;
    const std::string question =
        std::string("Do you want to see the ") + GetSideName(1 - side) + " battle replay?";
    // The question, and the replay's end when it was watched.
    EXPECT_EQ(m_answers->BoxCount("Replay Message"), m_replayAnswer == platform::kIdYes ? 2 : 1);
    const std::vector<CAnswerTable::Box>& boxes = m_answers->Boxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [&](const CAnswerTable::Box& box) {
        return box.text == question;
    })) << question;
    EXPECT_EQ(m_frame->GetPlayMode(), kPlayByEmail);
    // Both copies agree whose turn it is, and it is this player's.
    EXPECT_EQ(Describe(Battle().m_clock), Describe(sent.clock));
    EXPECT_EQ(m_frame->GetLocalSide(), side);
    EXPECT_TRUE(m_frame->IsLocalControl());
    EXPECT_FALSE(m_frame->IsCompleted());
    EXPECT_TRUE(Status().ends_with("(Local Control)")) << Status();
    // The sender's moves are on this player's map.
    for (const auto& [hex, paths] : sent.moved) {
        EXPECT_EQ(StackPaths(Battle(), hex), paths) << hex.m_column << "," << hex.m_row;
    }
    // The sender's side is not this player's to move.
    for (const CHexLocation hex : HexesOf(Battle(), 1 - side)) {
        const CHexLocation to = EmptyNeighbour(Battle(), hex);
        if (!to.IsNone()) {
            const std::vector<std::string> paths = StackPaths(Battle(), hex);
            EXPECT_FALSE(ClickMove(hex, to));
            EXPECT_EQ(StackPaths(Battle(), hex), paths);
            break;
        }
    }
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
}

// A starts the game from the menus (Modes > Play by E-Mail, File > New, Tarrow, American) with
// the game's own options, the auto save among them; the file then goes twice each way, each
// player opening it another way.
TEST_F(PbemPlayersTest, TwoRoundTripsThroughTheMenusEachOpeningTheOthersTurn) {
    SetRandomSeed(1778);
    Start(m_a, [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    Menu("Modes", kCommandPlayByEmail);
    ASSERT_EQ(m_frame->GetPlayMode(), kPlayByEmail);
    m_answers->Driver().AnswerFileDialog({"tarrow.scn"});
    m_answers->Driver().OnceDialog(CNewModemDialog::kTemplate, [](platform::Dialog& d) {
        d.PressButton(CNewModemDialog::kSide0);
        d.PressButton(platform::kIdOk);
    });
    Menu("File", kCommandNew);
    ASSERT_GT(Battle().m_map.GetWidth(), 1);
    ASSERT_EQ(m_frame->GetLocalSide(), 0);
    ASSERT_TRUE(m_frame->IsLocalControl());

    CSentTurn sent = Send(m_a);
    Open(m_b, OpenBy::kStartPrompt, sent);
    sent = Send(m_b);
    Open(m_a, OpenBy::kModesAndOpen, sent);
    sent = Send(m_a);
    Open(m_b, OpenBy::kFileSelection, sent);
    sent = Send(m_b);
    Open(m_a, OpenBy::kStartPrompt, sent);
    // The last player leaves before playing: the battle changed at the phase's start.
    m_answers->AnswerBox("File Has Changed", platform::kIdNo);
    Quit(true);
}

// Under fog of war each player sees his own units in full and the other side's only where his
// side spotted them: when the game starts, on opening the opponent's turn with its replay and
// without it, and on reopening his own battle saved in the middle of his turn.
TEST_F(PbemPlayersTest, UnderFogOfWarEachPlayerSeesHisOwnSideAndTheOtherWhereSpotted) {
    SetRandomSeed(1778);
    const auto expectView = [this](int side, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(m_frame->GetLocalSide(), side);
        const CFogView view = ViewOf(*m_frame, side);
        EXPECT_EQ(view.faults, std::vector<std::string>{});
        EXPECT_GT(view.hiddenEnemyHexes, 0);
    };
    Start(m_a, [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    Menu("Modes", kCommandPlayByEmail);
    m_answers->Driver().AnswerFileDialog({"tarrow.scn"});
    m_answers->Driver().OnceDialog(CNewModemDialog::kTemplate, [](platform::Dialog& d) {
        d.PressButton(CNewModemDialog::kSide0);
        d.CheckButton(CNewModemDialog::kFogOfWar, true);
        d.PressButton(platform::kIdOk);
    });
    Menu("File", kCommandNew);
    expectView(0, "A starts");

    CSentTurn sent = Send(m_a);
    Open(m_b, OpenBy::kStartPrompt, sent);
    expectView(1, "B watched A's turn");

    // B moves, saves and leaves; he opens his battle again later and plays on.
    const std::vector<std::pair<CHexLocation, std::vector<std::string>>> moved = MoveStacks(1);
    Menu("File", kCommandSave);
    Quit();
    Start(m_b, [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    Menu("Modes", kCommandPlayByEmail);
    m_answers->Driver().AnswerFileDialog({"battle.bte"});
    Menu("File", kCommandOpen);
    ASSERT_EQ(StackPaths(Battle(), moved.at(0).first), moved.at(0).second);
    ASSERT_TRUE(m_frame->IsLocalControl());
    expectView(1, "B reopened his turn");

    sent = Send(m_b);
    m_replayAnswer = platform::kIdNo;
    Open(m_a, OpenBy::kModesAndOpen, sent);
    expectView(0, "A opened B's turn without its replay");
}

// A bids a level that the points do not give and sends his turn; B accepts it in the respond
// dialog and sees the battle end there at once, at the agreed level, and his file takes the
// agreement back; A, opening it, sees the battle end at that level too, not a turn under
// remote control.
void PbemPlayersTest::BidAcceptedAndReturned(const std::string& scenario) {
    SetRandomSeed(1778);
    Start(m_a, [](platform::Dialog& d) { d.PressButton(platform::kIdCancel); });
    Menu("Modes", kCommandPlayByEmail);
    m_answers->Driver().AnswerFileDialog({scenario});
    m_answers->Driver().OnceDialog(CNewModemDialog::kTemplate, [](platform::Dialog& d) {
        d.PressButton(CNewModemDialog::kSide0);
        d.PressButton(platform::kIdOk);
    });
    Menu("File", kCommandNew);
    ASSERT_TRUE(m_frame->IsLocalControl());
    int first = -1;
    int measured = -1;
    m_frame->GetCurrentVictoryLevel(first, measured);
    const int bid = measured == kDraw ? kMinorVictory : kDraw;
    m_answers->Driver().OnceDialog(CBidDialog::kTemplate, [bid](platform::Dialog& d) {
        d.GetCombo(CBidDialog::kProposedLevel)->SetCurSel(bid + 1);
        d.PressButton(platform::kIdOk);
    });
    Menu("Modes", kCommandPlaceBid);
    ASSERT_EQ(m_frame->GetOwnBid(), bid);
    const CSentTurn sent = Send(m_a, bid);

    // The battle's end as each player sees it: the agreed level on the Victory dialog and the
    // victory screen, the battle over.
    const std::string agreed = CVictoryDialog::GetOutcomeText(GetSideName(first), bid);
    const int result = first == 0 ? bid : kMajorVictory - bid;
    const auto expectTheEnd = [&](const char* who) {
        SCOPED_TRACE(who);
        EXPECT_EQ(m_answers->Shown(CVictoryDialog::kTemplateName), 1);
        EXPECT_NE(m_frame->GetVictoryScreen(), nullptr);
        EXPECT_EQ(GetGameContext().campaignResult, result);
        EXPECT_TRUE(m_frame->IsCompleted());
        EXPECT_FALSE(m_frame->IsLocalControl());
        EXPECT_TRUE(Status().ends_with("(Completed)")) << Status();
    };
    std::vector<std::string> outcomes;
    const auto answerVictory = [&] {
        m_answers->Press(CVictoryDialog::kTemplateName, platform::kIdOk, [&](platform::Dialog& d) {
            outcomes.push_back(d.GetControlText(CVictoryDialog::kOutcome));
        });
    };

    Open(m_b, OpenBy::kStartPrompt, sent);
    const std::vector<CAnswerTable::Box>& boxes = m_answers->Boxes();
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](const CAnswerTable::Box& box) {
        return box.text == "Your opponent has placed a PBEM termination bid";
    }));
    answerVictory();
    m_answers->Driver().OnceDialog(CRespondDialog::kTemplate, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetControlText(CRespondDialog::kProposedLevel),
                  FormatVictoryLevel(first, bid).str());
        d.PressButton(CRespondDialog::kAccept);
    });
    Menu("Modes", kCommandRespondToBid);
    expectTheEnd("B accepted");
    std::istringstream in(ReadAll((m_b.folder / "battle.bte").string()));
    CPbemFile file;
    ASSERT_EQ(ReadPbemFile(in, file), PbemReadResult::kRead);
    EXPECT_EQ(file.m_body, (CPbemBody{1, 0, kPbemNoBid, bid}));
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
    Quit();

    fs::copy_file(m_b.folder / "battle.bte", m_a.folder / "battle.bte",
                  fs::copy_options::overwrite_existing);
    Start(m_a, [](platform::Dialog& d) {
        d.PressButton(CFileSelDialog::kOld);
        d.PressButton(CFileSelDialog::kEmail);
        d.PressButton(platform::kIdOk);
    });
    answerVictory();
    RunReplay();
    expectTheEnd("A opened B's answer");
    EXPECT_FALSE(std::any_of(m_answers->Boxes().begin(), m_answers->Boxes().end(),
                             [](const CAnswerTable::Box& box) {
                                 return box.text.find("termination bid") != std::string::npos;
                             }));
    EXPECT_EQ(outcomes, (std::vector<std::string>{agreed, agreed}));
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
    // The replay's battle was taken up after the file was read.
    m_answers->AnswerBox("File Has Changed", platform::kIdNo);
    Quit(true);
}

TEST_F(PbemPlayersTest, AnAcceptedBidEndsTheUnphasedBattleAsAgreedForBothPlayers) {
    BidAcceptedAndReturned("tarrow.scn");
}

TEST_F(PbemPlayersTest, AnAcceptedBidEndsThePhasedBattleAsAgreedForBothPlayers) {
    BidAcceptedAndReturned("corran.scn");
}

}  // namespace
