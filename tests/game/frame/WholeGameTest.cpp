// The whole game, headless, through its windows: the unphased demo battle played from the first
// order to the victory screen, the phased one with a melee, and a campaign battle handed back to
// the launcher.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "display/info/HexInfoArea.h"
#include "display/sheets/ViewModes.h"
#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/HexMath.h"
#include "engine/Random.h"
#include "game/ai/AIDialog.h"
#include "game/ai/MainFrameAI.h"
#include "game/app/GameApp.h"
#include "game/app/PlayerTexts.h"
#include "game/dialogs/ChooseDialog.h"
#include "game/dialogs/RuleDialog1.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrameCommand.h"
#include "game/frame/MainFrameInfo.h"
#include "game/frame/MainFrameMelee.h"
#include "game/frame/MainFrameSettings.h"
#include "game/frame/MainFrameView.h"
#include "net/PbemFile.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/ListBox.h"
#include "tests/game/WholeGameFixture.h"
#include "tests/game/modes/FogView.h"
#include "tests/platform/MenuKeys.h"

using namespace whole_game;
using platform::kIdCancel;
using platform::kIdOk;

namespace {

class WholeGameTest : public testing::Test {
protected:
    void SetUp() override {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_name = test->name();
        const char* profiles = std::getenv("SUITE_PROFILE_DIR");
        m_oldProfiles = profiles != nullptr ? profiles : "";
        ResetGameContext();
    }
    void TearDown() override {
        EndRun();
        ResetGameContext();
        ::setenv("SUITE_PROFILE_DIR", m_oldProfiles.c_str(), 1);
    }

    // A fresh game folder, profile, answer table and application for one run.
    void BeginRun(const std::string& run) {
        EndRun();
        m_folder = std::make_unique<CGameFolder>(m_name + "-" + run);
        ASSERT_TRUE(m_folder->IsMade());
        UseRunProfile(m_name + "-" + run);
        m_answers = std::make_unique<CAnswerTable>();
        AnswerEveryDialog(*m_answers);
        auto backend = std::make_unique<platform::HeadlessBackend>(platform::Size{1024, 768});
        m_backend = backend.get();
        m_app = std::make_unique<CGameApp>();
        std::string error;
        ASSERT_TRUE(m_app->Start(std::move(backend), &error)) << error;
    }
    void EndRun() {
        if (m_app && !m_exited) {
            m_app->OnExit();
        }
        m_exited = false;
        m_frame = nullptr;
        m_app.reset();
        m_backend = nullptr;
        m_answers.reset();
        m_folder.reset();
    }

    // What every run answers: the start settings as they come (both sides Manual, no fog of
    // war), every report, phase box and result dialog with OK.
    void AnswerEveryDialog(CAnswerTable& answers) {
        // The phase box has no button: a key closes it with OK, as a person closes it.
        answers.OnDialog("PhaseDialog",
                         [this](platform::Dialog&) { m_backend->PressKey(platform::Key::kSpace); });
        for (const char* name : {"ChooseDialog", "CommandDialog", "ReportOKDialog", "VictoryDialog",
                                 "StrengthDialog", "ObjectiveDialog", "SourceDialog",
                                 "CasualtyDialog", "UnitListDialog", "SelectionDialog"}) {
            answers.Press(name, kIdOk);
        }
        // The scenario's message and the end of the time limit are read.
        answers.AnswerBox("New Scenario Message", kIdOk);
        answers.AnswerBox("Command Report", kIdOk);
        // A fire at a stack of several units: at the first.
        answers.Press("TargetDialog", kIdOk, [](platform::Dialog& dialog) {
            if (platform::ListBox* list = dialog.GetList(901);
                list != nullptr && list->GetCount() > 0) {
                list->SetCurSel(0);
            }
        });
        // Arrived reinforcements: the first group is placed.
        answers.Press("ArrivedDialog", kIdOk, [](platform::Dialog& dialog) {
            if (platform::ListBox* list = dialog.GetList(101);
                list != nullptr && list->GetCount() > 0) {
                list->SetCurSel(0);
            }
        });
    }

    // The program started with the command line, up to its first paint's start-up.
    void StartGame(const std::string& commandLine) {
        m_app->SetCommandLine(commandLine);
        ASSERT_TRUE(m_app->OnStart());
        m_frame = dynamic_cast<CMainFrame*>(m_app->GetFrame());
        ASSERT_NE(m_frame, nullptr);
        Pump();
        ASSERT_GT(Battle().m_map.GetWidth(), 1)
            << "no battle was started: " << commandLine << "; unanswered "
            << testing::PrintToString(m_answers->Unhandled()) << "; boxes "
            << (m_answers->Boxes().empty() ? std::string() : m_answers->Boxes().back().text);
    }
    // Exit from the File menu; the program's exit code.
    int ExitGame() {
        Frame().ExecuteCommand(kCommandExit);
        Pump();
        EXPECT_EQ(m_app->GetMainWindow(), nullptr) << "the main window is still there";
        m_frame = nullptr;
        m_exited = true;
        return m_app->OnExit();
    }

    // The screen as a person sees it, for looking at afterwards.
    void Shoot(const std::string& name) {
        Pump();
        const fs::path folder = fs::path(SUITE_SCRATCH_DIR);
        std::error_code error;
        fs::create_directories(folder, error);
        EXPECT_TRUE(platform::WritePng(m_app->GetScreen(), (folder / name).string())) << name;
    }

    void PlayOrders();
    void FireOnce();
    int PlayToTheEnd();
    std::string PlayTarrow(const std::string& run);
    bool AdvanceTo(int side, int phase);
    // A stack of the side, an enemy stack, and the empty hex beside the enemy that the stack
    // reaches by the shortest walk the path finder knows; a contact of none when there is none.
    struct Approach {
        CHexLocation attacker;
        CHexLocation defender;
        CHexLocation contact;
    };
    Approach ShortestApproach(int side);
    // The attacker walks to the contact hex by drags, a turn at a time, and turns to face the
    // defender.
    void WalkIntoContact(const Approach& approach, int side);
    // The melee declared on the defender, the attackers committed and the melee resolved.
    void DeclareAndResolveMelee(const Approach& approach);

    void Pump() { m_app->ProcessPending(); }
    CMainFrame& Frame() { return *m_frame; }
    CBattle& Battle() { return m_frame->GetBattle(); }
    std::string Status() { return m_frame->GetGameStatusBar()->GetPaneText(0); }
    CHexLocation HotSpot() { return m_frame->GetMapWindow().GetHotSpot(); }
    // Each entry's path and strength, top first.
    std::string Strengths(CHexLocation hex) {
        std::string text;
        for (const CStackEntry* e = Battle().GetStack(hex.m_column, hex.m_row); e != nullptr;
             e = e->m_next) {
            text += std::string(Battle().m_oob.GetPath(e->m_unit).c_str()) + " " +
                    std::to_string(e->m_strength) + ";";
        }
        return text;
    }
    // The hex of the unit with that order-of-battle path; none when it is not on the map.
    CHexLocation FindUnit(const std::string& path) {
        for (int side = 0; side < 2; ++side) {
            for (const CHexLocation hex : HexesOf(Battle(), side)) {
                const std::vector<std::string> paths = StackPaths(Battle(), hex);
                if (std::find(paths.begin(), paths.end(), path) != paths.end()) {
                    return hex;
                }
            }
        }
        return {};
    }

    // The screen point at the hex's centre, the map scrolled to show it first (the hot spot and
    // the selection stay).
    platform::Point HexPoint(CHexLocation hex) { return HexScreenPoint(*m_frame, *m_app, hex); }
    void LeftClick(CHexLocation hex) {
        const platform::Point at = HexPoint(hex);
        m_backend->Click(at);
        Pump();
    }
    void RightClick(CHexLocation hex, platform::Modifiers modifiers = 0) {
        const platform::Point at = HexPoint(hex);
        m_backend->Click(at, platform::MouseButton::kRight, modifiers);
        Pump();
    }
    // A left-button drag from one hex to another.
    void Drag(CHexLocation from, CHexLocation to) {
        const platform::Point start = HexPoint(from);
        m_backend->MouseDown(start);
        Pump();
        const platform::Point end = HexPoint(to);
        m_backend->MouseMove(end);
        m_backend->MouseUp(end);
        Pump();
    }
    void Key(platform::Key key, platform::Modifiers modifiers = 0) {
        m_backend->PressKey(key, modifiers);
        Pump();
    }

    // The 0-based positions of the hex's entries that are neither leaders nor wagons.
    std::vector<int> CombatPositions(CHexLocation hex) {
        std::vector<int> positions;
        int i = 0;
        for (const CStackEntry* e = Battle().GetStack(hex.m_column, hex.m_row); e != nullptr;
             e = e->m_next, ++i) {
            if (!e->IsLeader() && !e->IsSupplyWagon()) {
                positions.push_back(i);
            }
        }
        return positions;
    }
    // An empty neighbour on the map, searched in direction order; none when all are taken.
    CHexLocation EmptyNeighbour(CHexLocation hex) {
        return whole_game::EmptyNeighbour(Battle(), hex);
    }

    std::string m_name;
    std::string m_oldProfiles;
    std::unique_ptr<CGameFolder> m_folder;
    std::unique_ptr<CAnswerTable> m_answers;
    std::unique_ptr<CGameApp> m_app;
    platform::HeadlessBackend* m_backend = nullptr;
    CMainFrame* m_frame = nullptr;  // the application's
    bool m_exited = false;
};

// The orders of one turn through the window, each checked on the battle: select by a click,
// move by a right click, undo, a keypad move, turn, formation, fire in fire mode, Next Stack,
// the Info dialogs and a view change.
void WholeGameTest::PlayOrders() {
    const int side = Battle().m_clock.m_side;
    ASSERT_FALSE(HexesOf(Battle(), side).empty());

    // Select: a left click on the side's first stack puts the hot spot there.
    const CHexLocation from = HexesOf(Battle(), side).front();
    LeftClick(from);
    EXPECT_EQ(HotSpot(), from);
    const std::vector<int> units = CombatPositions(from);
    ASSERT_FALSE(units.empty());
    const std::vector<int> first = {units.front()};
    Frame().SelectUnitsAt(from.m_column, from.m_row, first);
    const std::string mover = StackPaths(Battle(), from)[static_cast<std::size_t>(units.front())];
    const auto at = [&](CHexLocation hex) {
        const std::vector<std::string> paths = StackPaths(Battle(), hex);
        return std::find(paths.begin(), paths.end(), mover) != paths.end();
    };

    // Move: a right click on an empty neighbour in move mode; the hot spot follows.
    const CHexLocation to = EmptyNeighbour(from);
    ASSERT_FALSE(to.IsNone());
    RightClick(to);
    EXPECT_TRUE(at(to)) << Status();
    EXPECT_EQ(HotSpot(), to);
    EXPECT_TRUE(Frame().IsModified());

    // Undo puts it back.
    Frame().ExecuteCommand(kCommandUndo);
    EXPECT_TRUE(at(from)) << Status();
    EXPECT_EQ(StackCount(Battle(), to), 0);

    // A keypad move: keypad 8 moves north when that hex is free.
    CHexLocation north;
    if (Battle().m_map.GetNeighbour(CHexDirection::kTop, from.m_column, from.m_row, north) &&
        Battle().GetStack(north.m_column, north.m_row) == nullptr) {
        Frame().SelectUnitsAt(from.m_column, from.m_row, first);
        Key(static_cast<platform::Key>(static_cast<int>(platform::Key::kNumpad0) + 8));
        EXPECT_TRUE(at(north)) << Status();
        Frame().ExecuteCommand(kCommandUndo);
        EXPECT_TRUE(at(from)) << Status();
    }

    // Turn and formation of the selected unit.
    Frame().SelectUnitsAt(from.m_column, from.m_row, first);
    const auto entry = [&]() -> const CStackEntry* {
        for (const CStackEntry* e = Battle().GetStack(from.m_column, from.m_row); e != nullptr;
             e = e->m_next) {
            if (Battle().m_oob.GetPath(e->m_unit).c_str() == mover) {
                return e;
            }
        }
        return nullptr;
    };
    ASSERT_NE(entry(), nullptr);
    // The formation first: the enemy may answer a turn with fire, after which the unit may no
    // longer have the movement to change it.
    const bool formation = entry()->HasFlags(kFormationFlag);
    Frame().SelectUnitsAt(from.m_column, from.m_row, first);
    Frame().ExecuteCommand(kCommandFormation);
    EXPECT_NE(entry()->HasFlags(kFormationFlag), formation) << Status();
    Frame().SelectUnitsAt(from.m_column, from.m_row, first);
    const CHexDirection facing = entry()->m_facing;
    Frame().ExecuteCommand(kCommandTurnClockwise);
    EXPECT_EQ(entry()->m_facing, facing.NextClockwise()) << Status();
    // Redrawing the hot spot after an order shows it with nothing selected.
    Frame().SelectUnitsAt(from.m_column, from.m_row, first);
    Frame().ExecuteCommand(kCommandTurnCounterclockwise);
    EXPECT_EQ(entry()->m_facing, facing) << Status();

    // Fire in fire mode: the first unit that may fire at an enemy stack, by a right click on it.
    FireOnce();

    // Next Stack moves the hot spot to another of the side's stacks.
    Frame().ExecuteCommand(kCommandNextStack);
    EXPECT_NE(HotSpot(), from);
    EXPECT_EQ(Battle().GetOccupyingSide(HotSpot().m_column, HotSpot().m_row), side);

    // The Info menu's dialogs, each opened once.
    const struct {
        int command;
        const char* name;
    } infos[] = {{kCommandInfoStrength, "StrengthDialog"},
                 {kCommandInfoObjectives, "ObjectiveDialog"},
                 {kCommandInfoSupplySources, "SourceDialog"},
                 {kCommandInfoLeaderCasualties, "CasualtyDialog"},
                 {kCommandInfoRemovedUnits, "UnitListDialog"},
                 {kCommandInfoVictory, "VictoryDialog"}};
    for (const auto& info : infos) {
        const int before = m_answers->Shown(info.name);
        Frame().ExecuteCommand(info.command);
        EXPECT_EQ(m_answers->Shown(info.name), before + 1) << info.name;
    }

    // A view change from the View menu, and back by its key ("4" is the normal 3D view).
    Frame().ExecuteCommand(kCommand2DZoomOutView);
    EXPECT_EQ(Frame().GetMapWindow().GetViewMode(), kView2DZoomOut);
    Key(static_cast<platform::Key>('4'));
    EXPECT_EQ(Frame().GetMapWindow().GetViewMode(), kView3DNormal);
}

// The first of the side's combat units that may fire at an enemy hex fires there, by a right
// click in fire mode; move mode is restored afterwards.
void WholeGameTest::FireOnce() {
    const int side = Battle().m_clock.m_side;
    for (const CHexLocation firer : HexesOf(Battle(), side)) {
        for (const int position : CombatPositions(firer)) {
            for (const CHexLocation target : HexesOf(Battle(), 1 - side)) {
                if (!Battle().CheckDirectFire(firer, target, CSelection{position + 1}).IsEmpty()) {
                    continue;
                }
                const std::vector<int> one = {position};
                Frame().SelectUnitsAt(firer.m_column, firer.m_row, one);
                const int count = StackCount(Battle(), firer);
                const auto fired = [&] {
                    int i = 0;
                    for (const CStackEntry* e = Battle().GetStack(firer.m_column, firer.m_row);
                         e != nullptr; e = e->m_next, ++i) {
                        if (i == position) {
                            return e->HasFlags(kFiredFlag);
                        }
                    }
                    return false;
                };
                EXPECT_FALSE(fired());
                Frame().ExecuteCommand(kCommandMoveFireMode);
                EXPECT_FALSE(Frame().IsMoveMode());
                RightClick(target);
                EXPECT_TRUE(count != StackCount(Battle(), firer) || fired()) << Status();
                Frame().ExecuteCommand(kCommandMoveFireMode);
                EXPECT_TRUE(Frame().IsMoveMode());
                return;
            }
        }
    }
    ADD_FAILURE() << "no unit of side " << side << " may fire";
}

// Next Phase until the scenario ends, each advance checked on the clock. Answers the number of
// advances that moved the clock.
int WholeGameTest::PlayToTheEnd() {
    int advances = 0;
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (m_answers->BoxCount("Command Report") > 0) {
            break;
        }
        const CGameClock before = Battle().m_clock;
        const int boxes = m_answers->Shown("PhaseDialog");
        const int arrived = m_answers->Shown("ArrivedDialog");
        Frame().ExecuteCommand(kCommandNextPhase);
        Pump();
        const CGameClock& after = Battle().m_clock;
        if (m_answers->BoxCount("Command Report") > 0) {
            ++advances;
            break;
        }
        if (m_answers->Shown("ArrivedDialog") > arrived && after.m_side == before.m_side &&
            after.m_turn == before.m_turn && after.m_phase == before.m_phase) {
            continue;  // units were placed; the next Next Phase advances
        }
        EXPECT_TRUE(after.m_side != before.m_side || after.m_phase != before.m_phase ||
                    after.m_turn != before.m_turn)
            << "Next Phase did not advance: " << Status();
        EXPECT_EQ(m_answers->Shown("PhaseDialog"), boxes + 1) << "no phase box";
        ++advances;
    }
    return advances;
}

// Tarrow as one person plays both sides: the orders of the first turn, then Next Phase to the
// end with its auto saves, reports and boxes, the victory screen and the Victory dialog, and
// Exit. Answers the final battle file's text.
std::string WholeGameTest::PlayTarrow(const std::string& run) {
    BeginRun(run);
    SetRandomSeed(1778);
    StartGame("tarrow.scn");
    PlayOrders();

    // The first auto save has no file name yet: Save As asks for one.
    const std::string saved = *m_folder / "tarrow-run.btl";
    m_answers->Driver().AnswerFileDialog({saved});
    const CGameClock first = Battle().m_clock;
    Frame().ExecuteCommand(kCommandNextPhase);
    Pump();
    EXPECT_EQ(Frame().GetFileName(), saved);
    // The auto save holds the phase being left.
    if (std::unique_ptr<CBattle> left = ReadBattleFile(saved)) {
        EXPECT_EQ(left->m_clock.m_turn, first.m_turn);
        EXPECT_EQ(left->m_clock.m_side, first.m_side);
    } else {
        ADD_FAILURE() << "the auto save cannot be read back";
    }

    const int advances = 1 + PlayToTheEnd();
    // Sixteen turns of two sides.
    EXPECT_EQ(advances, 2 * Battle().m_clock.m_lastTurn);
    EXPECT_EQ(m_answers->BoxCount("Command Report"), 1);
    for (const CAnswerTable::Box& box : m_answers->Boxes()) {
        if (box.caption == "Command Report") {
            EXPECT_EQ(box.text, "Time limit reached in scenario");
        }
    }
    EXPECT_GE(m_answers->Shown("VictoryDialog"), 2);  // the Info menu's and the end's
    EXPECT_GE(GetGameContext().campaignResult, 0);
    EXPECT_LE(GetGameContext().campaignResult, 4);

    // The last auto save: the battle at its last phase, read back.
    std::string final = ReadAll(saved);
    std::unique_ptr<CBattle> last = ReadBattleFile(saved);
    EXPECT_NE(last, nullptr);
    if (last) {
        EXPECT_EQ(last->m_clock.m_turn, last->m_clock.m_lastTurn);
    }

    // Phase reports came as command reports; the reinforcements that arrived were offered.
    EXPECT_GT(m_answers->Shown("CommandDialog"), 0);
    EXPECT_GT(m_answers->Shown("ArrivedDialog"), 0);
    Shoot("whole-game-" + run + "-end.png");
    // Exit: the file was saved at the last advance, so nothing asks.
    EXPECT_EQ(ExitGame(), 0);
    EXPECT_EQ(m_answers->BoxCount("File Has Changed"), 0);
    return final;
}

// Advances by Next Phase until the side and phase are reached; false when the scenario ended
// first.
bool WholeGameTest::AdvanceTo(int side, int phase) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        if (Battle().m_clock.m_side == side && Battle().m_clock.m_phase == phase) {
            return true;
        }
        Frame().ExecuteCommand(kCommandNextPhase);
        Pump();
    }
    return false;
}

WholeGameTest::Approach WholeGameTest::ShortestApproach(int side) {
    Approach best;
    std::size_t shortest = 1000;
    for (const CHexLocation a : HexesOf(Battle(), side)) {
        std::vector<int> units = CombatPositions(a);
        if (units.empty()) {
            continue;
        }
        for (const CHexLocation d : HexesOf(Battle(), 1 - side)) {
            for (CHexDirection dir = CHexDirection::kTop; dir.IsValid(); dir.Next()) {
                CHexLocation n;
                if (!Battle().m_map.GetNeighbour(dir, d.m_column, d.m_row, n) ||
                    Battle().GetStack(n.m_column, n.m_row) != nullptr) {
                    continue;
                }
                CSelection selection;
                for (const int u : units) {
                    selection.push_back(u + 1);
                }
                CHexList path;
                if (Battle().FindPath(a.m_column, a.m_row, n.m_column, n.m_row, selection, path) ==
                        0 &&
                    path.GetCount() < shortest) {
                    shortest = path.GetCount();
                    best = {a, d, n};
                }
            }
        }
    }
    return best;
}

// Movement: the stack walks there by drags, as far as each turn's movement allows.
void WholeGameTest::WalkIntoContact(const Approach& approach, int side) {
    const CHexLocation attacker = approach.attacker;
    const CHexLocation defender = approach.defender;
    const CHexLocation contact = approach.contact;
    const std::string leading =
        StackPaths(Battle(), attacker)[static_cast<std::size_t>(CombatPositions(attacker)[0])];
    CHexLocation at = attacker;
    // In column, so that the road takes them over the river's bridge.
    LeftClick(at);
    Frame().SelectUnitsAt(at.m_column, at.m_row, CombatPositions(at));
    if (!Battle().GetStack(at.m_column, at.m_row)->HasFlags(kFormationFlag)) {
        Frame().ExecuteCommand(kCommandFormation);
    }
    for (int turn = 0; turn < 8 && at != contact; ++turn) {
        LeftClick(at);
        Frame().SelectUnitsAt(at.m_column, at.m_row, CombatPositions(at));
        Drag(at, contact);
        at = FindUnit(leading);
        ASSERT_FALSE(at.IsNone()) << "the walking stack was lost";
        if (at != contact) {
            Frame().ExecuteCommand(kCommandNextPhase);
            ASSERT_TRUE(AdvanceTo(side, kMovementPhase));
        }
    }
    ASSERT_EQ(at, contact) << Status();
    // Turned, one hexside at a time, to face the enemy.
    const CHexDirection towards = CHexDirection::Between(contact, defender);
    for (int turn = 0;
         turn < 6 && Battle().GetStack(contact.m_column, contact.m_row)->m_facing != towards;
         ++turn) {
        Frame().SelectUnitsAt(contact.m_column, contact.m_row, CombatPositions(contact));
        Frame().ExecuteCommand(kCommandTurnClockwise);
    }
}

// Declared by a right click on the defenders in the melee phase, the attackers committed from
// the Melee menu, then resolved.
void WholeGameTest::DeclareAndResolveMelee(const Approach& approach) {
    const CHexLocation defender = approach.defender;
    const CHexLocation contact = approach.contact;
    Frame().SelectUnitsAt(contact.m_column, contact.m_row, CombatPositions(contact));
    RightClick(defender);
    EXPECT_EQ(Battle().m_defendingHex, defender) << Status();
    Frame().SelectUnitsAt(contact.m_column, contact.m_row, CombatPositions(contact));
    Frame().ExecuteCommand(kCommandAddToMelee);
    int committed = 0;
    for (const CStackEntry* e = Battle().GetStack(contact.m_column, contact.m_row); e != nullptr;
         e = e->m_next) {
        committed += e->HasFlags(kMeleeAttackerFlag) ? 1 : 0;
    }
    EXPECT_GT(committed, 0) << Status();
    EXPECT_EQ(m_answers->BoxCount("Melee Differential"), 1);
    const std::string before = Strengths(contact) + "/" + Strengths(defender);
    Frame().ExecuteCommand(kCommandResolveMelee);
    EXPECT_TRUE(Battle().m_defendingHex.IsNone()) << Status();
    EXPECT_NE(Strengths(contact) + "/" + Strengths(defender), before)
        << "the melee changed nothing";
    for (const CStackEntry* e = Battle().GetStack(contact.m_column, contact.m_row); e != nullptr;
         e = e->m_next) {
        EXPECT_FALSE(e->HasFlags(kMeleeAttackerFlag));
    }
}

TEST_F(WholeGameTest, CorranByPhasesWithAMeleeDeclaredAndResolved) {
    BeginRun("corran");
    SetRandomSeed(1779);
    // The start settings' rules: play by phases, checked in the optional-rules dialog.
    m_answers->Driver().OnceDialog("ChooseDialog", [](platform::Dialog& dialog) {
        dialog.PressButton(CChooseDialog::kRules);
        dialog.PressButton(kIdOk);
    });
    m_answers->Driver().OnceDialog("RuleDialog1", [](platform::Dialog& dialog) {
        dialog.CheckButton(CRuleDialog1::kFirstBox + 15, true);
        dialog.PressButton(kIdOk);
    });
    StartGame("corran.scn");
    ASSERT_TRUE(Battle().IsPhasedPlay());
    m_answers->Driver().AnswerFileDialog({*m_folder / "corran-run.btl"});
    // The odds are shown when the attackers are committed.
    m_answers->AnswerBox("Melee Differential", kIdOk);
    const int side = Battle().m_clock.m_side;
    ASSERT_EQ(Battle().m_clock.m_phase, kMovementPhase);

    const Approach approach = ShortestApproach(side);
    const CHexLocation defender = approach.defender;
    const CHexLocation contact = approach.contact;
    ASSERT_FALSE(contact.IsNone()) << "no stack can walk next to the enemy";

    ASSERT_NO_FATAL_FAILURE(WalkIntoContact(approach, side));

    // The phases of both sides' fire pass; the melee phase of the side comes.
    ASSERT_TRUE(AdvanceTo(side, kMeleePhase)) << Status();
    ASSERT_FALSE(CombatPositions(contact).empty()) << "the attackers did not survive the fire";
    ASSERT_GT(StackCount(Battle(), defender), 0) << "the defenders did not stay";

    DeclareAndResolveMelee(approach);

    Shoot("whole-game-corran-melee.png");

    // On to the end of the scenario, phase by phase.
    const int boxes = m_answers->Shown("PhaseDialog");
    const int advances = PlayToTheEnd();
    EXPECT_EQ(m_answers->BoxCount("Command Report"), 1);
    EXPECT_EQ(m_answers->Shown("PhaseDialog"), boxes + advances - 1);
    EXPECT_EQ(ExitGame(), 0);
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
}

// The side's strength on the map, leaders left out.
int SideStrength(const CBattle& battle, int side) {
    int total = 0;
    for (const CHexLocation hex : HexesOf(battle, side)) {
        for (const CStackEntry* e = battle.GetStack(hex.m_column, hex.m_row); e != nullptr;
             e = e->m_next) {
            total += e->IsLeader() ? 0 : e->m_strength;
        }
    }
    return total;
}

// Losses that automatic fire inflicts after a person's move are reported as the Fire Report,
// also after the person hid the computer's action dialog with F8 during a computer turn: in a
// report dialog that stays open until OK, or on the map until the next order.
TEST_F(WholeGameTest, AMoveThatDrawsAutomaticFireShowsItsFireReport) {
    for (const bool onMap : {false, true}) {
        SCOPED_TRACE(onMap ? "on the map" : "in a dialog");
        ResetGameContext();
        BeginRun(onMap ? "map" : "dialog");
        SetRandomSeed(1778);
        StartGame("tarrow.scn");
        const int side = Battle().m_clock.m_side;
        ASSERT_TRUE(Battle().m_resultsOnMap);
        // The computer takes the side over, is hurried with F8 and stopped with Esc; the person
        // takes the side back.
        ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "A/I",
                                              kCommandSide0Manual + 4 * side + 2));
        ASSERT_TRUE(Frame().GetAITurn().IsRunning());
        Key(static_cast<platform::Key>(static_cast<int>(platform::Key::kF1) + 7));
        Key(platform::Key::kEscape);
        ASSERT_FALSE(Frame().GetAITurn().IsRunning());
        ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "A/I",
                                              kCommandSide0Manual + 4 * side));
        ASSERT_EQ(Battle().GetControlMode(side), kManualControl);
        ASSERT_EQ(Frame().GetAIDialog()->GetDelay(), 0) << "the action dialog is not hidden";
        ASSERT_EQ(Battle().m_clock.m_side, side);
        if (!onMap) {
            ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "Settings",
                                                  kCommandOnMapResults));
            ASSERT_FALSE(Battle().m_resultsOnMap);
        }
        struct Shown {
            std::string title;
            std::string text;
            std::string button;
        };
        std::vector<Shown> reports;
        m_answers->OnDialog("ReportOKDialog", [&](platform::Dialog& dialog) {
            reports.push_back(
                {dialog.GetText(), dialog.GetControlText(101), dialog.GetControlText(kIdOk)});
            dialog.PressButton(kIdOk);
        });

        // Stacks move toward the enemy, each selected by a double click, moved by a right
        // click, until a move costs men.
        int loss = 0;
        for (int round = 0; round < 10 && loss == 0; ++round) {
            for (const CHexLocation from : HexesOf(Battle(), side)) {
                if (loss != 0 || CombatPositions(from).empty()) {
                    continue;
                }
                const CHexLocation to = EmptyNeighbour(from);
                if (to.IsNone()) {
                    continue;
                }
                const platform::Point at = HexPoint(from);
                m_backend->Click(at);
                m_backend->Click(at);
                Pump();
                const int before = SideStrength(Battle(), side);
                reports.clear();
                RightClick(to);
                loss = before - SideStrength(Battle(), side);
            }
        }
        ASSERT_GT(loss, 0) << "no move drew automatic fire";
        if (onMap) {
            // On the map at the moved units, "n Men", until the next order.
            EXPECT_TRUE(reports.empty());
            const std::string shown = Frame().GetMapWindow().GetResultText();
            EXPECT_NE(shown.find(" Men"), std::string::npos) << shown;
            Shoot("automatic-fire-on-the-map.png");
            CHexLocation other = HexesOf(Battle(), 1 - side).front();
            LeftClick(other);
            EXPECT_TRUE(Frame().GetMapWindow().GetResultText().empty());
        } else {
            // Each shot's report, with its firer and its loss, stays until OK (a report that
            // closes by itself shows "Stop" on its button).
            ASSERT_FALSE(reports.empty()) << "the Fire Report was never shown";
            int reported = 0;
            for (const Shown& report : reports) {
                EXPECT_EQ(report.title, "Fire Report");
                EXPECT_NE(report.text.find("Firing unit: "), std::string::npos) << report.text;
                EXPECT_EQ(report.button, "OK");
                const std::size_t at = report.text.find("Loss of ");
                if (at != std::string::npos) {
                    reported += std::atoi(report.text.c_str() + at + 8);
                }
            }
            EXPECT_EQ(reported, loss);
        }
        EXPECT_TRUE(m_answers->Unhandled().empty())
            << testing::PrintToString(m_answers->Unhandled());
    }
}

// A hot seat hands the battle over at Next: the first player cancels Save As and answers No to
// saving, so the battle goes over from memory; the second names a file, which is written and
// read again for the first. Both times the moved stack comes through and the next player is
// called to the chair.
TEST_F(WholeGameTest, HotSeatHandsTheBattleOverWithAndWithoutAFile) {
    BeginRun("seat");
    SetRandomSeed(1778);
    std::vector<std::string> called;
    m_answers->OnDialog(CRuleDialog1::kTemplateName,
                        [](platform::Dialog& dialog) { dialog.PressButton(kIdOk); });
    m_answers->AnswerBox("Hot-Seat Play", kIdOk);
    m_answers->AnswerBox("Replay Message", platform::kIdNo);
    StartGame("-t tarrow.scn");
    ASSERT_EQ(Frame().GetPlayMode(), 5);
    const int first = Battle().m_clock.m_side;
    ASSERT_EQ(Frame().GetLocalSide(), first);

    // The first player moves a stack: a double click selects it, a right click moves it.
    CHexLocation moved;
    std::vector<std::string> paths;
    for (const CHexLocation from : HexesOf(Battle(), first)) {
        const CHexLocation to = EmptyNeighbour(from);
        if (CombatPositions(from).empty() || to.IsNone()) {
            continue;
        }
        const std::vector<std::string> before = StackPaths(Battle(), from);
        const platform::Point at = HexPoint(from);
        m_backend->Click(at);
        m_backend->Click(at);
        Pump();
        RightClick(to);
        if (StackPaths(Battle(), to) == before) {
            moved = to;
            paths = before;
            break;
        }
    }
    ASSERT_FALSE(moved.IsNone()) << "no stack could move";

    const auto readyBoxes = [this] {
        std::vector<std::string> texts;
        for (const CAnswerTable::Box& box : m_answers->Boxes()) {
            if (box.caption == "Hot-Seat Play") {
                texts.push_back(box.text);
            }
        }
        return texts;
    };
    const std::size_t readyBefore = readyBoxes().size();
    // No file is named, neither for the phase's auto save nor for the hand-over's save.
    m_answers->Driver().CancelFileDialog();
    m_answers->Driver().CancelFileDialog();
    m_answers->AnswerBox("File Has Changed", platform::kIdNo);
    // Turn > Next (an unphased battle's item ends the turn).
    const int next = Battle().IsPhasedPlay() ? kCommandNextPhase : kCommandNextTurn;
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "Turn", next));
    Pump();
    EXPECT_EQ(m_answers->BoxCount("File Read Error"), 0);
    ASSERT_EQ(readyBoxes().size(), readyBefore + 1) << "the next player was not called";
    EXPECT_EQ(readyBoxes().back(), ReadyForPlayerText(GetSideName(1 - first)));
    EXPECT_EQ(Frame().GetLocalSide(), 1 - first);
    EXPECT_EQ(Battle().m_clock.m_side, 1 - first);
    EXPECT_EQ(StackPaths(Battle(), moved), paths);
    EXPECT_TRUE(Frame().GetFileName().empty());
    EXPECT_TRUE(Frame().IsModified()) << "a battle no file holds is not marked changed";
    Shoot("hot-seat-from-memory.png");

    // The second player ends his turn and names a file for it at the auto save; the hand-over
    // saves into it again without asking.
    const std::string seat = *m_folder / "seat.btt";
    m_answers->Driver().AnswerFileDialog({seat});
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "Turn", next));
    Pump();
    EXPECT_EQ(m_answers->BoxCount("File Read Error"), 0);
    EXPECT_EQ(Frame().GetFileName(), seat);
    EXPECT_TRUE(ReadAll(seat).starts_with(kPbemPlainHeader));
    ASSERT_EQ(readyBoxes().size(), readyBefore + 2);
    EXPECT_EQ(readyBoxes().back(), ReadyForPlayerText(GetSideName(first)));
    EXPECT_EQ(Frame().GetLocalSide(), first);
    EXPECT_EQ(StackPaths(Battle(), moved), paths);
    Shoot("hot-seat-from-the-file.png");
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
}

// At a hot seat each player sees his own units in full and the other side's only where his side
// spotted them: when the battle starts, after a hand-over from memory whose replay he watches,
// and after one through a file whose replay he does not.
TEST_F(WholeGameTest, HotSeatShowsEachPlayerHisOwnSideAndTheOtherWhereSpottedAtEveryHandOver) {
    BeginRun("seat");
    SetRandomSeed(1778);
    m_answers->OnDialog(CRuleDialog1::kTemplateName,
                        [](platform::Dialog& dialog) { dialog.PressButton(kIdOk); });
    m_answers->AnswerBox("Hot-Seat Play", kIdOk);
    StartGame("-t tarrow.scn");
    ASSERT_EQ(Frame().GetPlayMode(), 5);
    const int first = Battle().m_clock.m_side;
    const auto expectView = [this](int side, const char* when) {
        SCOPED_TRACE(when);
        ASSERT_EQ(Frame().GetLocalSide(), side);
        ASSERT_EQ(Battle().m_clock.m_side, side);
        const CFogView view = ViewOf(Frame(), side);
        EXPECT_EQ(view.faults, std::vector<std::string>{});
        EXPECT_GT(view.hiddenEnemyHexes, 0);
    };
    expectView(first, "at the start");
    const int next = Battle().IsPhasedPlay() ? kCommandNextPhase : kCommandNextTurn;

    // No file is named: the battle goes over from memory, and the second player watches the
    // first one's turn.
    m_answers->Driver().CancelFileDialog();
    m_answers->Driver().CancelFileDialog();
    m_answers->AnswerBox("File Has Changed", platform::kIdNo);
    m_answers->AnswerBox("Replay Message", platform::kIdYes);
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "Turn", next));
    Pump();
    for (int step = 0; step < 100000 && Frame().IsReplaying(); ++step) {
        const std::optional<std::uint64_t> due = m_app->GetTimers().NextDue();
        ASSERT_TRUE(due.has_value());
        m_backend->SetTime(std::max(*due, m_app->Now()));
        Pump();
    }
    ASSERT_FALSE(Frame().IsReplaying());
    EXPECT_EQ(m_answers->BoxCount("Replay Message"), 2);  // the question and the replay's end
    expectView(1 - first, "after the hand-over from memory and its replay");

    // The second player names a file; the first does not watch his turn.
    m_answers->AnswerBox("Replay Message", platform::kIdNo);
    m_answers->Driver().AnswerFileDialog({std::string(*m_folder / "seat.btt")});
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "Turn", next));
    Pump();
    EXPECT_EQ(m_answers->BoxCount("Replay Message"), 3);
    expectView(first, "after the hand-over through the file");
    EXPECT_EQ(m_answers->BoxCount("File Read Error"), 0);
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
}

// A saved battle opened with File > Open goes on as it was saved: the computer keeps its side,
// no settings are asked, and quitting at once asks nothing, since nothing changed.
TEST_F(WholeGameTest, FileOpenOfASavedBattleKeepsItsControlModesAndQuitsWithoutAsking) {
    BeginRun("save");
    m_answers->Driver().OnceDialog("ChooseDialog", [](platform::Dialog& dialog) {
        dialog.CheckButton(CChooseDialog::kSide1Manual, false);
        dialog.CheckButton(CChooseDialog::kSide1Manual + kAutomaticControl, true);
        dialog.PressButton(kIdOk);
    });
    StartGame("tarrow.scn");
    ASSERT_EQ(Battle().GetControlMode(1), kAutomaticControl);
    ASSERT_EQ(Battle().m_clock.m_side, 0) << "the computer's side moves first";
    const std::string saved = *m_folder / "computer-opponent.btl";
    m_answers->Driver().AnswerFileDialog({saved});
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "File", kCommandSaveAs));
    ASSERT_EQ(Frame().GetFileName(), saved);
    EXPECT_EQ(ExitGame(), 0);

    // Another session, on another battle, opens the saved one.
    ResetGameContext();
    BeginRun("open");
    StartGame("corran.scn");
    const int chosen = m_answers->Shown("ChooseDialog");
    // The new battle is given up unsaved.
    m_answers->AnswerBox("File Has Changed", platform::kIdNo);
    m_answers->Driver().AnswerFileDialog({saved});
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "File", kCommandOpen));
    Pump();
    EXPECT_EQ(Frame().GetFileName(), saved);
    EXPECT_EQ(Battle().GetControlMode(0), kManualControl);
    EXPECT_EQ(Battle().GetControlMode(1), kAutomaticControl);
    EXPECT_EQ(m_answers->Shown("ChooseDialog"), chosen) << "the settings were asked again";
    EXPECT_FALSE(Frame().IsModified());
    const int asked = m_answers->BoxCount("File Has Changed");
    m_answers->Forget("File Has Changed");
    ASSERT_TRUE(menu_keys::ChooseMenuItem(*m_backend, *m_app, Frame(), "File", kCommandExit));
    Pump();
    EXPECT_EQ(m_app->GetMainWindow(), nullptr) << "the program did not quit";
    EXPECT_EQ(m_answers->BoxCount("File Has Changed"), asked);
    m_frame = nullptr;
    m_exited = true;
    EXPECT_EQ(m_app->OnExit(), 0);
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
}

// Waits for the stub launcher's record of its arguments; empty when it never came.
std::vector<std::string> AwaitLaunch(const CGameFolder& folder) {
    const std::string record = folder / "launched";
    for (int attempt = 0; attempt < 500 && !fs::exists(record); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::vector<std::string> arguments;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);) {
        arguments.push_back(line);
    }
    return arguments;
}

TEST_F(WholeGameTest, TarrowToTheVictoryScreenTwiceAlikeThenItsLastPhaseAsACampaignBattle) {
    const std::string final = PlayTarrow("first");
    EXPECT_FALSE(final.empty());
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
    const int result = GetGameContext().campaignResult;
    const std::string lastPhase = *m_folder / "tarrow-run.btl";
    const std::string campaignFile = (fs::path(SUITE_SCRATCH_DIR) / "camp.btc").string();
    fs::copy_file(lastPhase, campaignFile, fs::copy_options::overwrite_existing);

    // The same seed and the same orders: the same final file.
    ResetGameContext();
    EXPECT_EQ(PlayTarrow("again"), final);

    // The launcher starts the game on the campaign battle saved one phase before the end, both
    // sides Manual: one Next Phase ends it, and the game closes itself and hands the result back.
    ResetGameContext();
    BeginRun("campaign");
    m_folder->AddStubLauncher();
    fs::copy_file(campaignFile, *m_folder / "camp.btc");
    StartGame("-ok 0 camp");
    EXPECT_EQ(Frame().GetFileName(), "camp.btc");
    EXPECT_EQ(Battle().m_clock.m_turn, Battle().m_clock.m_lastTurn);
    Frame().ExecuteCommand(kCommandNextPhase);
    Pump();
    EXPECT_EQ(m_answers->BoxCount("Command Report"), 1);
    EXPECT_EQ(m_answers->Shown("VictoryDialog"), 1);
    EXPECT_EQ(m_app->GetMainWindow(), nullptr) << "the campaign battle did not close itself";
    m_frame = nullptr;
    m_exited = true;
    EXPECT_EQ(m_app->OnExit(), 0);
    EXPECT_EQ(GetGameContext().campaignResult, result);
    EXPECT_EQ(AwaitLaunch(*m_folder),
              (std::vector<std::string>{"-k", std::to_string(result), "0", "camp"}));
    // Closing saved the campaign battle without asking.
    EXPECT_EQ(m_answers->BoxCount("File Has Changed"), 0);
    std::unique_ptr<CBattle> saved = ReadBattleFile(*m_folder / "camp.btc");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->m_clock.m_turn, saved->m_clock.m_lastTurn);
    EXPECT_TRUE(m_answers->Unhandled().empty()) << testing::PrintToString(m_answers->Unhandled());
}

}  // namespace
