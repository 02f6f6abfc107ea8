/*
 * Checks how the frame's modes layer behaves in normal play, recording, network host and caller,
 * e-mail and hot-seat play. A test builds a frame, puts a demo battle in it, sets the mode and the
 * battle clock directly, then calls a predicate, a hook or a menu command. Outgoing messages are
 * observed by reading back the move log, and message boxes are answered through a scripted driver.
 * Answers must be given to the driver before the command that asks, and the log must be opened
 * before the battle is loaded. Much state carries over from one table row to the next, so the
 * order of rows and statements matters.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "ai/Battle.h"
#include "engine/AIScriptEntry.h"
#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/StackEntry.h"
#include "engine/battle/OptionalRules.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/MainFrame.h"
#include "net/MessageBuilder.h"
#include "platform/core/Event.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Command.h"
#include "platform/ui/Dialog.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

namespace fs = std::filesystem;

// The frame counting the timers that reach the modes layer.
class CTimerFrame : public CModesFrame {
public:
    // Counts first and then hands the timer on, so the normal handling still runs under the count.
    void OnTimer(int id) override {
        ++m_fired[id];
        CModesFrame::OnTimer(id);
    }
    // Keyed by timer id; an id that never fired has no entry, which lets a test compare the whole
    // map and so rule out stray timers.
    std::map<int, int> m_fired;
};

// The frame with a local-control answer of its own above the modes layer.
class CNarrowedFrame : public CModesFrame {
public:
    // The flag can only take control away: with m_local true the answer is that of the modes
    // layer, with false it is false whatever the mode and side.
    bool IsLocalControl() const override { return m_local && CModesFrame::IsLocalControl(); }
    bool m_local = true;
};

// The shared helpers for these tests. The driver is a member, so its message boxes and opened
// dialogs add up over a whole test; tests therefore compare counts taken before and after a step.
class ModesCoreTest : public ModesTest {
protected:
    std::string Status() { return Modes().GetGameStatusBar()->GetPaneText(0); }
    // Cuts the settings layer's own title text off the front of the full status text, leaving what
    // the modes layer added. This works only while the full text begins with the base text; a
    // shorter full text would make substr throw.
    std::string Suffix() {
        const std::string text = Modes().GetStatusText().c_str();
        const std::string base = Modes().CMainFrameSettings::GetStatusText().c_str();
        return text.substr(base.size());
    }
    // A hex of the demo battle that holds units.
    CHexLocation OccupiedHex() {
        // Scans column by column and returns the first match, so the same battle gives the same
        // hex each time. Both a missing list and an empty one count as unoccupied.
        const CBattle& battle = Modes().GetBattle();
        for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
            for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
                const CStackList* stack = battle.GetStackList(column, row);
                if (stack != nullptr && stack->GetCount() > 0) {
                    return {column, row};
                }
            }
        }
        // An off-map hex stands for "no units found"; a caller that needs a real hex has to check
        // it with IsOnMap.
        return {-1, -1};
    }
    // A frame whose move log is open as the e-mail start opens it (which empties the battle),
    // then the demo battle in it and the mode set.
    void MakeFrameWithLog(int mode, int side) {
        // A failed ASSERT in this helper returns from the helper only, not from the test that
        // called it, so the test would go on with a half-made frame.
        MakeModesFrame(false);
        ASSERT_TRUE(Modes().StartPlayByEmail());
        ASSERT_TRUE(StartDemoBattle(Modes().GetBattle()));
        Modes().SetMode(mode, side);
    }
    // One letter for each logged message, in log order, which lets a test compare a whole sequence
    // as a short string.
    std::string LoggedLetters() { return MessageLetters(ReadLogMessages(kMoveLogName)); }

    platform::DialogDriver m_driver;
};

// Local control, the title suffix, the save question and the modified flag over mode, side to
// move, completion and replay.
TEST_F(ModesCoreTest, PredicatesFollowModeSideCompletionAndReplay) {
    // One row is a full combination of inputs with the expected answers. Completion replaces the
    // control label in the title rather than adding to it, and it takes local control away in
    // e-mail play but not in hot seat.
    struct Case {
        int mode;
        int sideToMove;  // the local side is 0
        bool completed;
        bool replay;
        bool local;
        const char* suffix;
    };
    const Case cases[] = {
        {kNormalPlay, 1, false, false, true, ""},
        {kRecordBattle, 1, false, false, true, ""},
        {kNetworkHost, 0, false, false, true, " (Local Control)"},
        {kNetworkHost, 1, false, false, false, " (Remote Control)"},
        {kNetworkCaller, 0, false, false, true, " (Local Control)"},
        {kNetworkCaller, 1, false, false, false, " (Remote Control)"},
        {kHotSeat, 1, false, false, false, " (Remote Control)"},
        {kHotSeat, 0, true, false, true, " (Completed)"},
        {kPlayByEmail, 0, false, false, true, " (Local Control)"},
        {kPlayByEmail, 0, true, false, false, " (Completed)"},
        {kPlayByEmail, 1, false, false, false, " (Remote Control)"},
        {kNormalPlay, 0, true, false, true, " (Completed)"},
        {kNormalPlay, 0, false, true, false, ""},
        {kRecordBattle, 0, false, true, false, ""},
        {kNetworkHost, 0, false, true, false, " (Local Control)"},
        {kPlayByEmail, 0, false, true, false, " (Local Control)"},
    };
    MakeModesFrame();
    std::ofstream("recorded.btr") << "p|\n";
    CModesFrame& frame = Modes();
    // Each side has a player.
    frame.AddPlayer(CText("Hanna"), 0, 1);
    // Without a player on side 1 the host would play that side itself, and the row with the host
    // and side 1 to move would turn from remote to local.
    frame.AddPlayer(CText("Carl"), 1, 2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "mode " << c.mode << ", side " << c.sideToMove
                     << (c.completed ? ", completed" : "") << (c.replay ? ", replay" : ""));
        frame.SetMode(c.mode, 0);
        frame.GetBattle().m_clock.m_side = c.sideToMove;
        frame.SetCompleted(c.completed);
        ASSERT_TRUE(frame.OpenReplay(c.replay ? "recorded.btr" : ""));
        EXPECT_EQ(frame.IsLocalControl(), c.local);
        // Both questions must agree in each row, including the replay rows, where nobody is in
        // local control even on side 0's turn.
        EXPECT_EQ(frame.IsLocalCommanderInControl(), c.local);
        EXPECT_EQ(Suffix(), c.suffix);

        // A caller and a replay never count as modified nor ask; the rest ask.
        const bool quiet = c.mode == kNetworkCaller || c.replay;
        // The qualified calls go past the modes layer and write the document flag directly. Here
        // the flag is lowered so that the next call, made through the override, shows whether the
        // mode lets it rise.
        frame.CDocumentFrame::SetModified(false);
        frame.SetModified(true);
        // Only the mode counts here: the replay row of normal play still reads as modified
        // although its save question is skipped.
        EXPECT_EQ(frame.IsModified(), c.mode != kNetworkCaller);
        // Raised directly, so that a caller's silence below comes from its mode and not from a
        // flag that was never set.
        frame.CDocumentFrame::SetModified(true);
        // The driver keeps the boxes of earlier rows, so only the growth of the count tells
        // whether this row asked.
        const std::size_t boxes = m_driver.GetMessageBoxes().size();
        m_driver.AnswerMessageBox(platform::kIdCancel);
        // Cancel makes SaveModified return false, so true can only mean that the question was not
        // put.
        EXPECT_EQ(frame.SaveModified(), quiet);
        EXPECT_EQ(m_driver.GetMessageBoxes().size(), boxes + (quiet ? 0 : 1));
        if (quiet) {
            m_driver.AnswerMessageBox(platform::kIdCancel);  // left for the next question
        }
    }
    frame.OpenReplay("");
    frame.CDocumentFrame::SetModified(false);
}

// The host plays the turn of a side that has no player, whether nobody came or everybody left;
// a caller never does. The host's status says that he waits for players.
TEST_F(ModesCoreTest, TheHostPlaysASideWithoutPlayers) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    // Side 1 starts empty; its player, with id 2, joins only in the later rows of the table.
    frame.AddPlayer(CText("Hanna"), 0, 1);
    struct Case {
        int mode;
        int sideToMove;  // the local side is 0
        bool side1Played;
        bool local;
        const char* suffix;
    };
    // The first three rows have nobody on side 1 and the last two have Carl there. With side 1 to
    // move, the first row is local to the host and the fourth is remote, the player being the only
    // difference.
    const Case cases[] = {
        {kNetworkHost, 1, false, true, " (Local Control) (Waiting for Players)"},
        {kNetworkHost, 0, false, true, " (Local Control) (Waiting for Players)"},
        {kNetworkCaller, 1, false, false, " (Remote Control)"},
        {kNetworkHost, 1, true, false, " (Remote Control)"},
        {kNetworkHost, 0, true, true, " (Local Control)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", side " << c.sideToMove
                                        << (c.side1Played ? ", side 1 played" : ""));
        frame.SetMode(c.mode, 0);
        if (c.side1Played) {
            frame.AddPlayer(CText("Carl"), 1, 2);
        } else {
            // In these rows id 2 has not been added yet, so this also relies on removing an absent
            // player doing no harm.
            frame.RemovePlayer(2);
        }
        frame.GetBattle().m_clock.m_side = c.sideToMove;
        EXPECT_EQ(frame.IsLocalControl(), c.local);
        EXPECT_EQ(frame.IsLocalCommanderInControl(), c.local);
        // Standing in is narrower than local control: in the second row the host is in control,
        // but of its own side 0, so the answer is false.
        EXPECT_EQ(frame.IsStandingInForSideToMove(), c.local && c.sideToMove == 1);
        EXPECT_EQ(Suffix(), c.suffix);
    }
}

// Encryption needs e-mail play together with either the enciphered flag or the option. The steps
// switch on one source at a time, so that each is seen to be enough alone.
TEST_F(ModesCoreTest, FileModesPredicates) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    EXPECT_FALSE(frame.IsPbemEncrypted());
    frame.SetMode(kPlayByEmail);
    EXPECT_FALSE(frame.IsPbemEncrypted());
    frame.SetEnciphered(true);
    EXPECT_TRUE(frame.IsPbemEncrypted());
    frame.SetEnciphered(false);
    frame.SetOption(GameOption::kEncrypt, 1);
    EXPECT_TRUE(frame.IsPbemEncrypted());
    // The option is still 1 here, so the change to false is due to the mode alone.
    frame.SetMode(kHotSeat);
    EXPECT_FALSE(frame.IsPbemEncrypted());

    // Never in a campaign battle, whatever the option says.
    MakeModesFrame(true, true);
    // Modes() is asked again because the reference above was bound to the frame made first. Both
    // sources of encryption and the e-mail mode are on, which leaves the campaign as the only
    // reason for a false answer.
    Modes().SetOption(GameOption::kEncrypt, 1);
    Modes().SetEnciphered(true);
    Modes().SetMode(kPlayByEmail);
    EXPECT_FALSE(Modes().IsPbemEncrypted());
}

// The automatic defensive fire of an e-mail game asks the most derived local-control answer.
TEST_F(ModesCoreTest, AutoDefensiveFireRunsOnTheRemoteDefensiveFirePhase) {
    // Built by hand, because this test needs the derived frame whose local-control answer can be
    // switched. The base layer must reach that override through the virtual call.
    m_frame = std::make_unique<CNarrowedFrame>();
    ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
    ASSERT_TRUE(StartDemoBattle(m_frame->GetBattle()));
    auto& frame = static_cast<CNarrowedFrame&>(*m_frame);
    CBattle& battle = frame.GetBattle();
    // Side 0 is both the side to move and the local side, so the modes layer itself would report
    // local control throughout; only m_local changes that.
    battle.m_clock.m_side = 0;
    battle.m_clock.m_phase = kDefensiveFirePhase;
    battle.m_optionalRules |= kAutomatedDefensiveFireRule;
    frame.SetMode(kPlayByEmail, 0);
    EXPECT_FALSE(frame.CanRunAutoDefensiveFire());  // the local player's own phase
    // Makes the phase look remote without touching the clock or the local side, so no other
    // condition changes along with it.
    frame.m_local = false;
    EXPECT_TRUE(frame.CanRunAutoDefensiveFire());
    EXPECT_FALSE(frame.IsLocalCommanderInControl());

    // The rule is one of two ways in. With it off the answer falls to false, and the call for side
    // 0 below brings it back to true with the rule still off.
    battle.m_optionalRules &= ~kAutomatedDefensiveFireRule;
    EXPECT_FALSE(frame.CanRunAutoDefensiveFire());
    battle.SetAutomaticControl(0, false);
    EXPECT_TRUE(frame.CanRunAutoDefensiveFire());

    // From here each remaining condition is broken in turn: the phase, then a replay, then the
    // mode. The phase is put back before the replay is tried, so that the replay alone decides.
    battle.m_clock.m_phase = kMovementPhase;
    EXPECT_FALSE(frame.CanRunAutoDefensiveFire());
    battle.m_clock.m_phase = kDefensiveFirePhase;
    std::ofstream("r.btr") << "p|\n";
    ASSERT_TRUE(frame.OpenReplay("r.btr"));
    EXPECT_FALSE(frame.CanRunAutoDefensiveFire());
    frame.OpenReplay("");
    frame.SetMode(kHotSeat, 0);
    EXPECT_FALSE(frame.CanRunAutoDefensiveFire());
}

// The advance that ends an e-mail turn: the turn passes to the other side, or the scenario ends;
// the other side's defensive fire that this computer runs keeps the turn.
TEST_F(ModesCoreTest, AnAdvanceEndsTheEmailTurnWhenTheOtherSideIsToMoveNext) {
    MakeModesFrame();
    CBattle& battle = Modes().GetBattle();
    // The scenario decides which side moves first, so the rows name sides as first and 1 - first
    // instead of fixed numbers.
    const int first = battle.m_parameters.GetFirstSide();
    battle.m_clock.m_lastTurn = 5;
    // Each row gives the clock before the advance and whether the e-mail turn would end there. The
    // second and third rows differ only in automatedFire: a phased movement phase hands the turn
    // over when the other side must fire by hand, and keeps it when that fire is automatic.
    const struct {
        int mode;
        int localSide;
        bool phased;
        int side;
        int phase;
        bool automatedFire;
        bool lastTurn;
        bool ends;
    } cases[] = {
        {kPlayByEmail, first, false, first, kMovementPhase, false, false, true},
        {kPlayByEmail, first, true, first, kMovementPhase, false, false, true},
        {kPlayByEmail, first, true, first, kMovementPhase, true, false, false},
        {kPlayByEmail, 1 - first, true, 1 - first, kDefensiveFirePhase, false, false, true},
        {kPlayByEmail, first, true, first, kOffensiveFirePhase, false, false, false},
        {kPlayByEmail, first, true, first, kMeleePhase, false, false, true},
        {kPlayByEmail, 1 - first, false, 1 - first, kMovementPhase, false, true, true},
        // Not this player's turn, or not an e-mail game: nothing to hand over.
        {kPlayByEmail, 1 - first, false, first, kMovementPhase, false, false, false},
        {kHotSeat, first, false, first, kMovementPhase, false, false, false},
        {kNormalPlay, first, false, first, kMovementPhase, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + " side " + std::to_string(c.side) + " phase " +
                     std::to_string(c.phase));
        Modes().SetMode(c.mode, c.localSide);
        // Both rule bits are cleared before the row's own are set, so nothing lingers from the row
        // before, and the battle's other rules stay as they were.
        battle.m_optionalRules &= ~(kPhasedPlayRule | kAutomatedDefensiveFireRule);
        battle.m_optionalRules |=
            (c.phased ? kPhasedPlayRule : 0) | (c.automatedFire ? kAutomatedDefensiveFireRule : 0);
        battle.m_clock.m_side = c.side;
        battle.m_clock.m_phase = c.phase;
        // A row for the last turn gets turn 5, the limit set above; the others get turn 1, far
        // enough from the end that only a change of side can end the turn.
        battle.m_clock.m_turn = c.lastTurn ? battle.m_clock.m_lastTurn : 1;
        // A copy, because the question must be answered by looking ahead without moving the
        // battle's own clock.
        const CGameClock before = battle.m_clock;
        EXPECT_EQ(Modes().WillAdvanceEndPbemTurn(), c.ends);
        EXPECT_EQ(battle.m_clock.m_side, before.m_side);
        EXPECT_EQ(battle.m_clock.m_phase, before.m_phase);
    }
}

TEST_F(ModesCoreTest, ScrollToActionNeedsTheFlagAVisibleHexAndTheEnemyOrAReplay) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    CBattle& battle = frame.GetBattle();
    const int column = 3;
    const int row = 4;
    // The local side is 0, so side 1 to move means that the enemy acts.
    battle.m_clock.m_side = 1;
    frame.SetMode(kNetworkHost, 0);
    // With the moving side's fog off the hex counts as visible whatever the seen map holds, so the
    // map needs no preparation yet.
    battle.SetAIFogOfWar(1, false);
    EXPECT_TRUE(frame.IsHexVisibleToViewer(column, row));
    EXPECT_TRUE(frame.ShouldScrollToAction(column, row));

    // Under the moving side's fog the other side's seen value decides.
    battle.SetAIFogOfWar(1, true);
    // Index 0 is the viewer's side, not the moving one. Value 0 hides the hex and value 2 shows
    // it.
    battle.m_seen[0].Set(column, row, 0);
    EXPECT_FALSE(frame.IsHexVisibleToViewer(column, row));
    EXPECT_FALSE(frame.ShouldScrollToAction(column, row));
    battle.m_seen[0].Set(column, row, 2);
    EXPECT_TRUE(frame.IsHexVisibleToViewer(column, row));
    EXPECT_TRUE(frame.ShouldScrollToAction(column, row));

    // The local side's own turn scrolls only during a replay.
    battle.m_clock.m_side = 0;
    // Keeps the hex visible, so that the refusal below can only come from it being the viewer's
    // own turn.
    battle.SetAIFogOfWar(0, false);
    EXPECT_FALSE(frame.ShouldScrollToAction(column, row));
    std::ofstream("r.btr") << "p|\n";
    ASSERT_TRUE(frame.OpenReplay("r.btr"));
    EXPECT_TRUE(frame.ShouldScrollToAction(column, row));

    // The command toggles the flag, which was on until now. The replay is still open and the hex
    // visible, so the flag alone turns the answer to false.
    frame.OnCommand(kCommandScrollToEnemyAction, 0);
    EXPECT_FALSE(frame.IsScrollToEnemyAction());
    EXPECT_FALSE(frame.ShouldScrollToAction(column, row));
    frame.OpenReplay("");
}

// Each hook's messages in order, written to the recording's log.
TEST_F(ModesCoreTest, HooksWriteTheirSequencesToTheLog) {
    MakeFrameWithLog(kRecordBattle, 0);
    CModesFrame& frame = Modes();
    CBattle& battle = frame.GetBattle();
    const CHexLocation unit = OccupiedHex();
    // Catches the {-1, -1} that OccupiedHex gives when it finds no units.
    ASSERT_TRUE(battle.m_map.IsOnMap(unit));
    const CHexLocation inner{4, 4};
    const CHexLocation corner{0, 0};
    // Counts the corner's neighbours that lie on the map, so the expected melee sequence follows
    // from the map instead of a fixed number.
    int cornerNeighbours = 0;
    for (int d : kDirections) {
        cornerNeighbours += battle.m_map.IsOnMap(NeighbourOf(corner, CHexDirection(d))) ? 1 : 0;
    }
    // Guards the edge case: a corner with six neighbours would make it the same as the inner one.
    ASSERT_LT(cornerNeighbours, 6);
    // The sign decides what the objective hook sends: the negative value gives a 'b', the positive
    // one nothing.
    battle.m_objectives.At(1, 1).m_value = -3;
    battle.m_objectives.At(2, 2).m_value = 5;

    CHexList hexes;
    hexes.Append(CHexLocation{1, 1});
    hexes.Append(CHexLocation{2, 2});
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string letters;
    };
    // The hooks run in this order into one growing log, and the checks after the loop depend on
    // it. A melee sends 'a', a 'g' for each neighbour on the map, one more 'g', then "lv"; with
    // two neighbours that would be "aggglv".
    const std::vector<Case> cases = {
        {"phase", [&] { frame.NotifyPhaseAdvance(); }, "p"},
        {"hexes", [&] { frame.NotifyHexes(hexes); }, "hhl"},
        {"stack", [&] { frame.NotifyStackChanged(2, 3); }, "o"},
        {"reinforcements",
         [&] {
             // Two arrivals give two messages, so the count of letters follows the count of ids.
             frame.NotifyReinforcements({1, 2});
         },
         "ii"},
        {"releases", [&] { frame.NotifyReleases({3}); }, "w"},
        {"fire", [&] { frame.NotifyFire(1, unit, 1, NeighbourOf(unit, CHexDirection(1))); },
         "fgglv"},
        {"melee", [&] { frame.NotifyMelee(inner.m_column, inner.m_row); }, "aggggggglv"},
        {"melee at the edge", [&] { frame.NotifyMelee(corner.m_column, corner.m_row); },
         "a" + std::string(static_cast<std::size_t>(cornerNeighbours), 'g') + "glv"},
        {"losses", [&] { frame.NotifyLosses(); }, "lv"},
        {"move",
         [&] {
             frame.NotifyMove({1, 1}, {1, 2});
         },
         "x"},
        {"hex", [&] { frame.NotifyHexChanged(1, 1); }, "g"},
        {"exit objective", [&] { frame.NotifyObjectiveHex(1, 1); }, "b"},
        {"plain objective", [&] { frame.NotifyObjectiveHex(2, 2); }, ""},
        {"no objective", [&] { frame.NotifyObjectiveHex(3, 3); }, ""},
        {"placement", [&] { frame.NotifyPlacement(1, 2, 2); }, "rhv"},
        {"hex stack", [&] { frame.NotifyHexStack(2, 2); }, "h"},
        {"report", [&] { frame.NotifyReport("Fire!\n", 2, 2); }, "B"},
        {"command report", [&] { frame.SendCommandReport("Orders"); }, "n"},
    };
    std::string expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        // Only the letters past those already accounted for belong to this case. After "p" and
        // "hhl", for example, the stack case is compared from position 4.
        EXPECT_EQ(LoggedLetters().substr(expected.size()), c.letters);
        expected += c.letters;
    }
    // The messages are the builder's, whole.
    const std::vector<std::string> logged = ReadLogMessages(kMoveLogName);
    // One letter stands for one message, so equal sizes also make the indexing below valid.
    ASSERT_EQ(logged.size(), expected.size());
    // Index 0 is the phase message, so index 1 is the first of the two hexes. Building it again
    // now gives the same text because the hooks report the battle and leave that stack unchanged.
    EXPECT_EQ(logged[1], CMessageBuilder(battle).HexStack({1, 1}));
    EXPECT_EQ(logged.back(), CMessageBuilder::SideReport(0, "Orders"));
}

// A person's move answered by no automatic fire may still let the enemy around fire again: each
// hex whose marks the search cleared goes to the other copies as it now stands.
TEST_F(ModesCoreTest, AutomaticFireThatFindsNoShotSendsTheHexesItClearedTheMarksOf) {
    MakeFrameWithLog(kPlayByEmail, 0);
    CBattle& battle = Modes().GetBattle();
    battle.m_optionalRules &= ~kPhasedPlayRule;
    // Finds the first hex held by side 0. The lambda is called on the spot so that the result can
    // be const, with None when the side holds nothing.
    const CHexLocation mover = [&] {
        for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
            for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
                if (battle.GetOccupyingSide(column, row) == 0) {
                    return CHexLocation{column, row};
                }
            }
        }
        return CHexLocation::None();
    }();
    ASSERT_FALSE(mover.IsNone());
    // Every enemy unit has already fired by itself, and the enemy sees the mover.
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            if (battle.GetOccupyingSide(column, row) != 1) {
                continue;
            }
            // Walks the whole stack, since one unit left without the flag could still find a shot
            // and change the result.
            for (CStackEntry* entry = battle.GetStack(column, row); entry; entry = entry->m_next) {
                entry->SetFlags(kFiredAutomaticallyFlag);
            }
        }
    }
    // Index 1 is the enemy's view; without it the mover would be hidden, and the search would have
    // no reason to look at the enemy around it.
    battle.m_seen[1].At(mover.m_column, mover.m_row) = 1;
    // Messages logged so far, so that only those sent by the automatic fire are compared.
    const std::size_t before = ReadLogMessages(kMoveLogName).size();

    EXPECT_FALSE(Modes().AutomaticFireAt(mover.m_column, mover.m_row));
    const CHexList& cleared = battle.GetClearedMarks();
    // With nothing cleared, both lists below would be empty and the comparison would pass without
    // testing anything.
    ASSERT_FALSE(cleared.IsEmpty()) << "the fixture clears no marks";
    std::vector<std::string> expected;
    for (const CHexListNode& node : cleared) {
        // One changed hex may take more than one message, so the expected list is built flat, in
        // the order of the cleared hexes.
        for (const std::string& message : CMessageBuilder(battle).NotifyHexChanged(node.m_hex)) {
            expected.push_back(message);
        }
    }
    const std::vector<std::string> logged = ReadLogMessages(kMoveLogName);
    // Must hold before the slice is taken: a start beyond the end of the vector would be undefined
    // behaviour.
    ASSERT_GE(logged.size(), before);
    EXPECT_EQ(std::vector<std::string>(logged.begin() + static_cast<std::ptrdiff_t>(before),
                                       logged.end()),
              expected);
}

TEST_F(ModesCoreTest, NothingIsSentInNormalPlayNorAPhaseAdvanceDuringAReplay) {
    // The log is open although the mode is normal play, so an empty log shows that the mode held
    // the messages back and not that there was nowhere to write.
    MakeFrameWithLog(kNormalPlay, 0);
    CModesFrame& frame = Modes();
    CHexList hexes;
    hexes.Append(CHexLocation{1, 1});
    // Makes the hex one that would send a 'b' in a mode that sends, so the objective hook's
    // silence means something.
    frame.GetBattle().m_objectives.At(1, 1).m_value = -3;
    frame.NotifyPhaseAdvance();
    frame.NotifyHexes(hexes);
    frame.NotifyStackChanged(1, 1);
    frame.NotifyReinforcements({1});
    frame.NotifyReleases({1});
    frame.NotifyFire(1, OccupiedHex(), 1, {1, 1});
    frame.NotifyMelee(1, 1);
    frame.NotifyLosses();
    frame.NotifyMove({1, 1}, {1, 2});
    frame.NotifyHexChanged(1, 1);
    frame.NotifyObjectiveHex(1, 1);
    frame.NotifyPlacement(1, 1, 1);
    frame.NotifyHexStack(1, 1);
    frame.NotifyReport("Fire!", 1, 1);
    frame.SendCommandReport("Orders");
    EXPECT_EQ(LoggedLetters(), "");

    // The e-mail log carries no command reports; a replay logs no phase advance of its own.
    frame.SetMode(kPlayByEmail, 0);
    frame.SendCommandReport("Orders");
    std::ofstream("r.btr") << "p|\n";
    ASSERT_TRUE(frame.OpenReplay("r.btr"));
    frame.NotifyPhaseAdvance();
    // Shows that the log still takes messages during a replay. The single 'g' below therefore
    // proves that the command report and the phase advance were both left out.
    frame.NotifyHexChanged(1, 1);
    EXPECT_EQ(LoggedLetters(), "g");
    frame.OpenReplay("");
}

// The recorder keeps its script; the other masters send the state with the script emptied.
TEST_F(ModesCoreTest, FullStateLeavesOutTheScriptButOnlyTheRecorderKeepsIt) {
    MakeFrameWithLog(kRecordBattle, 1);
    CModesFrame& frame = Modes();
    CBattle& battle = frame.GetBattle();
    CAIScript& script = battle.GetCurrentScript();
    // Builds a new entry on each call and gives its ownership to the script, so the two entries
    // are separate objects that name the same node and hex.
    const auto addEntry = [&] {
        auto entry = std::make_unique<CAIScriptEntry>();
        entry->m_node = battle.m_oob.GetTopLevel().GetFirst();
        entry->m_hex = {2, 2};
        script.m_entries.Append(std::move(entry));
    };
    addEntry();
    addEntry();
    // The script is filled and emptied before the reference text is taken, so the text is the
    // state of an emptied script, just what the sending is expected to produce.
    script.m_entries.RemoveAll();
    const std::string empty = CMessageBuilder(battle).FullState(1);
    addEntry();
    addEntry();
    // If entries did not change the text, the comparison at the end could not tell whether the
    // script was left out.
    ASSERT_NE(CMessageBuilder(battle).FullState(1), empty);

    frame.SendFullState();
    // The recorder sent the state without the script, yet both entries must still be there; the
    // e-mail master below sends the same and loses them.
    EXPECT_EQ(script.m_entries.GetCount(), 2U);
    frame.SetMode(kPlayByEmail, 1);
    frame.SendFullState();
    EXPECT_EQ(script.m_entries.GetCount(), 0U);
    EXPECT_EQ(ReadLogMessages(kMoveLogName), (std::vector<std::string>{empty, empty}));
}

// A new battle sends the state and the changed hexes; the releases are in the state already.
TEST_F(ModesCoreTest, NewBattleSendsStateAndHexesButNoReleases) {
    MakeModesFrame(false);
    CModesFrame& frame = Modes();
    frame.GetBattle().SetDataFolder(SUITE_DATA_DIR);
    // Starting e-mail play is what opens the log here; the mode is then changed to recording,
    // which goes on writing to the same one.
    ASSERT_TRUE(frame.StartPlayByEmail());
    frame.SetMode(kRecordBattle, 0);
    // The demo scenario with its release due at the start, so that a 'w' would show.
    std::ifstream original(std::string(SUITE_DATA_DIR) + "/corran.scn");
    std::string text((std::istreambuf_iterator<char>(original)), std::istreambuf_iterator<char>());
    const std::string release = "4 1778 6 15 4 0 100 3.2.3.2";
    const std::size_t at = text.find(release);
    // The edit depends on this exact text being in the scenario. Without the check, a missing
    // match would make replace throw instead of failing with a clear message.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, release.size(), "4 1778 6 15 3 30 100 1.2.3");
    const std::string scenario = (Folder() / "released.scn").string();
    std::ofstream(scenario) << text;
    {
        // A separate battle starts from the same edited file and lists what falls due, so the
        // frame and its log stay untouched by the check.
        CBattle probe;
        probe.SetDataFolder(SUITE_DATA_DIR);
        std::ifstream in(scenario);
        CText report;
        CPositionList arrivals;
        CPositionList releases;
        CHexList hexes;
        ASSERT_TRUE(
            probe.StartFromScenario(in, {0, 0}, {false, false}, report, arrivals, releases, hexes));
        // Without a release due at the start, a log with no 'w' would prove nothing.
        ASSERT_FALSE(releases.empty());
    }
    ASSERT_TRUE(frame.OpenScenarioToPlay(scenario));
    const std::string letters = LoggedLetters();
    ASSERT_FALSE(letters.empty());
    EXPECT_EQ(letters.front(), 's');
    EXPECT_EQ(letters.find('w'), std::string::npos) << letters;
    EXPECT_EQ(letters.back(), 'l') << letters;
    // Between the first and the last letter there may only be 'h'. For "shhl" the search from 1
    // stops at 3, which is the size 4 less 1; a 'w' in the middle would stop it earlier.
    EXPECT_EQ(letters.find_first_not_of('h', 1), letters.size() - 1) << letters;
}

TEST_F(ModesCoreTest, FileModeStartsLeaveFirstAndTheirOwnCommandLeaves) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    const std::size_t unhandled = m_driver.GetUnhandled().size();
    // A log someone else left behind, readable by all: made anew, for its owner only.
    std::ofstream(kMoveLogName) << "old|\n";
    fs::permissions(kMoveLogName, fs::perms::owner_read | fs::perms::owner_write |
                                      fs::perms::group_read | fs::perms::others_read);
    // Side 1 is set on purpose, so that side 0 after the start shows that the start itself chose
    // the side.
    frame.SetMode(kNormalPlay, 1);
    frame.OnCommand(kCommandPlayByEmail, 0);
    EXPECT_EQ(frame.GetPlayMode(), kPlayByEmail);
    EXPECT_EQ(frame.GetLocalSide(), 0);
    // The old line is gone, so the log was not appended to.
    EXPECT_EQ(fs::file_size(kMoveLogName), 0U);
    // The mask leaves just the permission bits, and the equality demands that group and others
    // have none, though the old file let them read.
    EXPECT_EQ(fs::status(kMoveLogName).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Record refuses while another special mode is on.
    m_driver.AnswerMessageBox(platform::kIdOk);
    frame.OnCommand(kCommandRecordBattle, 0);
    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 1U);
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].text,
              "Must toggle special modes off before starting Record");
    EXPECT_EQ(m_driver.GetMessageBoxes()[0].caption, "Modem State Error");
    EXPECT_EQ(frame.GetPlayMode(), kPlayByEmail);

    // Hot seat leaves play by e-mail first; its own command then leaves it.
    frame.OnCommand(kCommandHotSeat, 0);
    EXPECT_EQ(frame.GetPlayMode(), kHotSeat);
    // The same command acts as a switch: it starts its mode from outside and leaves it from
    // inside, back to normal play.
    frame.OnCommand(kCommandHotSeat, 0);
    EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
    frame.OnCommand(kCommandPlayByEmail, 0);
    frame.OnCommand(kCommandPlayByEmail, 0);
    EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);

    // Leaving asks about a modified battle; Cancel keeps the mode.
    frame.OnCommand(kCommandPlayByEmail, 0);
    // Set past the modes layer, so that there is certainly something to ask about when the mode is
    // left.
    frame.CDocumentFrame::SetModified(true);
    m_driver.AnswerMessageBox(platform::kIdCancel);
    frame.OnCommand(kCommandPlayByEmail, 0);
    EXPECT_EQ(frame.GetPlayMode(), kPlayByEmail);
    EXPECT_EQ(m_driver.GetMessageBoxes().back().caption, "File Has Changed");
    // No dialog came up without a prepared answer during the whole sequence.
    EXPECT_EQ(m_driver.GetUnhandled().size(), unhandled);
}

TEST_F(ModesCoreTest, ALogThatCannotBeMadeKeepsModeAndSide) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    // A folder in the log's place can be neither removed nor replaced, not even by root; the
    // working folder is read-only besides.
    fs::create_directory(kMoveLogName);
    // The file inside keeps the folder from being empty, and removing a non-empty folder as if it
    // were a file fails.
    std::ofstream(fs::path(kMoveLogName) / "held") << "x";
    fs::permissions(Folder(), fs::perms::owner_read | fs::perms::owner_exec);
    // A side other than the 0 that a successful e-mail start sets, so a change made before the
    // failure would show.
    frame.SetMode(kNormalPlay, 1);
    frame.OnCommand(kCommandHotSeat, 0);
    EXPECT_FALSE(frame.StartPlayByEmail());
    // Restored before the first ASSERT, so that an early return cannot leave a folder behind that
    // the cleanup is unable to delete.
    fs::permissions(Folder(), fs::perms::owner_all);
    EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
    EXPECT_EQ(frame.GetLocalSide(), 1);
    // One box for each of the two failed starts, by command and by direct call; neither may stay
    // silent or ask twice.
    ASSERT_EQ(m_driver.GetMessageBoxes().size(), 2U);
    for (const auto& box : m_driver.GetMessageBoxes()) {
        EXPECT_EQ(box.text, "Error opening log file: pbemail.yyy");
        EXPECT_EQ(box.caption, "Modem Error");
    }
    EXPECT_TRUE(fs::exists(fs::path(kMoveLogName) / "held"));
}

TEST_F(ModesCoreTest, NoModeStartsInACampaignBattle) {
    MakeModesFrame(true, true);
    CModesFrame& frame = Modes();
    const std::size_t opened = m_driver.GetOpened().size();
    for (int id : {kCommandNetworkHost, kCommandNetworkCaller, kCommandPlayByEmail, kCommandHotSeat,
                   kCommandRecordBattle}) {
        SCOPED_TRACE(id);
        // The expected text is the same for all five commands, so a message left by the one before
        // would otherwise hide a command that says nothing.
        frame.GetGameStatusBar()->SetPaneText(0, "");
        // A refused command is still reported as handled.
        EXPECT_TRUE(frame.OnCommand(id, 0));
        EXPECT_EQ(Status(), "Special mode cannot be invoked during campaign battle");
        EXPECT_EQ(frame.GetPlayMode(), kNormalPlay);
    }
    // The refusal comes before any side effect: no start dialog is opened, no box is shown and no
    // log is made.
    EXPECT_EQ(m_driver.GetOpened().size(), opened);
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
    EXPECT_FALSE(fs::exists(kMoveLogName));
}

TEST_F(ModesCoreTest, MenuCommandsRefuseOutsideTheirModes) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    const std::size_t opened = m_driver.GetOpened().size();
    struct Case {
        int mode;
        int sideToMove;  // the local side is 0
        int command;
        const char* status;
    };
    // Each row breaks the condition that its command needs. The second resync row is in a mode
    // that allows it but has side 1 to move, so it meets the control check and not the mode check.
    const Case cases[] = {
        {kNormalPlay, 0, kCommandNewEncryptionKey,
         "Encryption keys are only used with modem callers"},
        {kNetworkHost, 0, kCommandNewEncryptionKey,
         "Encryption keys are only used with modem callers"},
        {kNormalPlay, 0, kCommandResync, "Resync only applies when using modem"},
        {kPlayByEmail, 1, kCommandResync, "Resync can only be performed under local control"},
        {kNormalPlay, 0, kCommandCommDialog, "Comm dialog only available when modem is being used"},
        {kNetworkHost, 0, kCommandMultiPlayerDialog,
         "Multi-Player dialog only available under network play"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        frame.SetMode(c.mode, 0);
        frame.GetBattle().m_clock.m_side = c.sideToMove;
        frame.GetGameStatusBar()->SetPaneText(0, "");
        EXPECT_TRUE(frame.OnCommand(c.command, 0));
        EXPECT_EQ(Status(), c.status);
    }
    // One comparison covers the whole table, since the count of opened dialogs never goes down.
    EXPECT_EQ(m_driver.GetOpened().size(), opened);
    // The bids are this menu's too; outside e-mail play they refuse without a dialog.
    EXPECT_TRUE(frame.OnCommand(kCommandPlaceBid, 0));
    EXPECT_TRUE(frame.OnCommand(kCommandRespondToBid, 0));
    EXPECT_EQ(m_driver.GetOpened().size(), opened);
}

TEST_F(ModesCoreTest, ResyncUnderLocalControlSendsTheWholeBattle) {
    MakeFrameWithLog(kPlayByEmail, 0);
    // The local side is 0, so this gives the local control that the resync command asks for.
    Modes().GetBattle().m_clock.m_side = 0;
    Modes().OnCommand(kCommandResync, 0);
    EXPECT_EQ(LoggedLetters(), "s");
}

TEST_F(ModesCoreTest, MenuChecksFollowTheMode) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    // Indexed by mode, so the order must follow the mode constants. Normal play has no command of
    // its own and holds a 0 that matches none of the ids.
    const int checkedFor[] = {0,
                              kCommandNetworkHost,
                              kCommandNetworkCaller,
                              kCommandPlayByEmail,
                              kCommandRecordBattle,
                              kCommandHotSeat};
    for (int mode = kNormalPlay; mode <= kHotSeat; ++mode) {
        frame.SetMode(mode, 0);
        for (int id = kCommandNetworkHost; id <= kCommandScrollToEnemyAction; ++id) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << ", command " << id);
            platform::CommandState state;
            state.id = id;
            // Both values start opposite to what most ids should get, so an update that leaves the
            // state alone is caught.
            state.enabled = false;
            state.checked = true;
            // The two bid commands lie inside the id range but do not follow the rule tested here,
            // so they are passed over.
            if (id == kCommandPlaceBid || id == kCommandRespondToBid) {
                continue;
            }
            EXPECT_TRUE(frame.OnUpdateCommand(state));
            EXPECT_TRUE(state.enabled);
            const bool checked =
                id == checkedFor[mode] || (id == kCommandScrollToEnemyAction && mode == 0);
            EXPECT_EQ(state.checked, checked);
        }
        // The scroll check follows its flag alone.
        if (mode == 0) {
            // Switched off once after the normal play pass. That is why the scroll command is
            // expected checked in mode 0 and unchecked in the later ones, although the mode has no
            // say in it.
            frame.OnCommand(kCommandScrollToEnemyAction, 0);
        }
    }
}

TEST_F(ModesCoreTest, EscStopsAReplayOnceAndEndsItInTheFileModes) {
    MakeModesFrame();
    CModesFrame& frame = Modes();
    std::ofstream("r.btr") << "p|\n";
    // The key goes to the focused window, so without this the frame would not see it.
    frame.SetFocus();
    struct Case {
        int mode;
        bool repeat;
        bool replaying;  // after the key
    };
    // A repeat of a held key changes nothing in either mode. A fresh press ends the replay in
    // e-mail and hot-seat play, but only pauses it in normal play, where IsReplaying stays true.
    const Case cases[] = {
        {kNormalPlay, true, true},
        {kNormalPlay, false, true},  // paused, the stream kept for
                                     // Restart
        {kPlayByEmail, true, true},
        {kPlayByEmail, false, false},
        {kHotSeat, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.repeat ? ", held" : ""));
        frame.SetMode(c.mode, 0);
        // Opened anew for each row, because a row may have ended the replay.
        ASSERT_TRUE(frame.OpenReplay("r.btr"));
        Backend().KeyDown(platform::Key::kEscape, 0, c.repeat);
        Pump();
        Backend().KeyUp(platform::Key::kEscape);
        Pump();
        EXPECT_EQ(frame.IsReplaying(), c.replaying);
    }
    frame.OpenReplay("");
}

// Every frame timer fires once and is killed before its handler runs; Esc stops the replay's.
TEST_F(ModesCoreTest, TimersAreKilledBeforeTheyAreHandled) {
    m_frame = std::make_unique<CTimerFrame>();
    ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 1024, 768}));
    App().SetMainWindow(m_frame.get());
    m_frame->Show(true);
    auto& frame = static_cast<CTimerFrame&>(*m_frame);
    ASSERT_TRUE(StartDemoBattle(frame.GetBattle()));
    Pump();
    const int other = 9;
    for (int id : {kReplayTimer, kTurnTimer, other}) {
        // An interval of 10 against steps of 20 makes each timer due in the first step; the five
        // steps would let one that was not killed fire again.
        frame.SetTimer(id, 10);
    }
    for (int tick = 0; tick < 5; ++tick) {
        Backend().AdvanceTime(20);
        Pump();
    }
    // Comparing the whole map demands one firing for each of the three and no other timer.
    EXPECT_EQ(frame.m_fired, (std::map<int, int>{{kReplayTimer, 1}, {kTurnTimer, 1}, {other, 1}}));

    std::ofstream("r.btr") << "p|\n";
    ASSERT_TRUE(frame.OpenReplay("r.btr"));
    // Started before the key and due only after it, so Esc has a running timer to stop.
    frame.SetTimer(kReplayTimer, 100);
    frame.SetFocus();
    Backend().PressKey(platform::Key::kEscape);
    Pump();
    // Far past the 100 of the timer, so a timer that survived the key would raise the count to 2.
    Backend().AdvanceTime(500);
    Pump();
    EXPECT_EQ(frame.m_fired[kReplayTimer], 1);
    // The replay is paused and not ended, as this frame was never taken out of normal play.
    EXPECT_TRUE(frame.IsReplaying());
    frame.OpenReplay("");
}

}  // namespace
