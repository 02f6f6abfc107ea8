// The players of network play on one headless frame: lists, ownership, assignments,
// promotions, side switches, readiness and chat. A stand-in takes the link's place, so the
// messages the frame would send are read back in order.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ai/Battle.h"
#include "display/windows/HighlightWindow.h"
#include "engine/OrderOfBattle.h"
#include "engine/StackEntry.h"
#include "game/frame/GameStatusBar.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/TimerDialog.h"
#include "net/AdminMessage.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "tests/game/modes/ModesFixture.h"

namespace {

using platform::DialogDriver;

// Ids as the link would hand them out. None is 0, because Sent() reads a receiver of 0 as a
// message to everybody.
constexpr std::uint32_t kHost = 1;
constexpr std::uint32_t kMe = 2;
constexpr std::uint32_t kOther = 3;

class PlayersTest : public ModesTest {
protected:
    void SetUp() override {
        ModesTest::SetUp();
        RegisterModesDialogTemplates();
        MakeModesFrame();
        // The local id differs from the host's id, so by default the frame stands for a caller.
        // Tests of host actions switch the mode to kNetworkHost themselves.
        m_standIn.m_localId = kMe;
        m_standIn.m_hostId = kHost;
        m_standIn.m_localName = "Me";
        Frame().SetPlayersLinkStandIn(&m_standIn);
    }

    void TearDown() override {
        // The frame was given the address of a member of this fixture. Derived members are
        // destroyed before those of the base class, so the pointer is taken back before the base
        // tears down.
        Frame().SetPlayersLinkStandIn(nullptr);
        ModesTest::TearDown();
    }

    // The top-level organisation of side 0 and the organisations below it by their names.
    COobNode* Node(const std::string& name) {
        CUnitList found;
        // All top-level organisations are searched, whichever side they belong to, and the matches
        // gather in one list. If a name occurs twice, the first match is returned.
        for (COobNode& top : Frame().GetBattle().m_oob.GetTopLevel()) {
            top.FindByName(CText(name), found);
        }
        // A name that is not found marks the test as failed but does not stop it; the caller then
        // gets null.
        EXPECT_FALSE(found.IsEmpty()) << name;
        return found.IsEmpty() ? nullptr : found.GetFirst()->m_item;
    }

    // The first hex whose top entry lies under the organisation.
    CHexLocation HexUnder(const COobNode* organisation) {
        CBattle& battle = Frame().GetBattle();
        // Columns are walked first and rows within them, so the same battle gives the same hex
        // each time. An entry deeper in a stack does not count. The organisation must not be null.
        for (int c = 0; c < battle.m_map.GetWidth(); ++c) {
            for (int r = 0; r < battle.m_map.GetHeight(); ++r) {
                const CStackEntry* top = battle.GetStack(c, r);
                if (top != nullptr && organisation->IsSuperiorOf(top->GetOrganisation())) {
                    return {c, r};
                }
            }
        }
        ADD_FAILURE() << "no entry under " << organisation->m_name.str();
        return {-1, -1};
    }

    // "letter side id" of each message sent, with its receiver when it went to one player.
    std::vector<std::string> Sent() {
        // Each message is parsed back from its wire text, so the tests check what a receiver would
        // read and not the frame's intentions. An assignment of one organisation to player 2 of
        // side 0 reads "t 0 2 paths 1".
        std::vector<std::string> lines;
        for (const auto& [to, text] : m_standIn.m_sent) {
            CAdminMessage m;
            std::string line =
                ParseAdminMessage(text, m) ? std::string(1, ToChar(m.m_letter)) : "?";
            switch (m.m_letter) {
                case MessageLetter::kSideAssignment:
                case MessageLetter::kSideChange:
                    line += " " + std::to_string(m.m_side) + " " + std::to_string(m.m_playerId) +
                            " " + m.m_name;
                    break;
                case MessageLetter::kAssignments:
                    // The number of paths is the size of the whole holding after the change, not
                    // of what was added or taken away.
                    line += " " + std::to_string(m.m_side) + " " + std::to_string(m.m_playerId) +
                            " paths " + std::to_string(m.m_paths.size());
                    break;
                case MessageLetter::kPromotion:
                    line += " " + std::to_string(m.m_position) + " " + std::to_string(m.m_side);
                    break;
                case MessageLetter::kReady:
                    line += " " + std::to_string(m.m_playerId);
                    break;
                case MessageLetter::kEncryptionKey:
                case MessageLetter::kChat:
                    // The text follows one blank even when it is empty, so an empty key sent to
                    // player 1 reads "k  to 1" with two blanks.
                    line += " " + m.m_text;
                    break;
                default:
                    break;
            }
            // A receiver of 0 means everybody and adds nothing to the line.
            if (to != 0) {
                line += " to " + std::to_string(to);
            }
            lines.push_back(line);
        }
        // Reading empties the record, so the next call shows only what was sent since. Calling it
        // for this effect alone discards messages a test does not care about.
        m_standIn.m_sent.clear();
        return lines;
    }

    std::vector<std::uint32_t> Ids(int side) {
        // The ids come in list order, which is also the order of succession: the first commands,
        // and the next takes over when he goes.
        std::vector<std::uint32_t> ids;
        for (const auto& record : Frame().GetPlayers(side)) {
            ids.push_back(record->m_id);
        }
        return ids;
    }

    const CUnitList& Holdings(int side, int index) {
        // This is the record's own list, not a copy, so it shows later changes. The index is the
        // row in the side's list, 0 being the commander, and that row must exist.
        return Frame().GetPlayers(side).GetAt(index)->m_organisations;
    }

    // How many top-level organisations the side has.
    std::size_t TopLevel(int side) {
        std::size_t count = 0;
        // The top level holds the organisations of both sides together, so they are told apart by
        // m_side.
        for (const COobNode& node : Frame().GetBattle().m_oob.GetTopLevel()) {
            count += node.m_side == side ? 1 : 0;
        }
        return count;
    }

    std::string StatusText() { return Frame().GetGameStatusBar()->GetPaneText(0); }

    // Side 0: the host (commander) and this player; side 1: one other player.
    void JoinThree() {
        // The host joins first and so holds all of side 0's top level, while this player holds
        // nothing; the other player commands side 1. As this player is not the first of his side,
        // no commander box or key dialog opens, and tests without a dialog driver can use this.
        Frame().AddPlayer("Host", 0, kHost);
        Frame().AddPlayer("Me", 0, kMe);
        Frame().AddPlayer("Other", 1, kOther);
        Sent();
    }

    CMainFrameModes::CPlayersLinkStandIn m_standIn;
};

TEST_F(PlayersTest, TheFirstOfASideCommandsItAndHoldsItsTopLevel) {
    DialogDriver driver;
    Frame().AddPlayer("Host", 0, kHost);
    Frame().AddPlayer("Me", 0, kMe);
    ASSERT_EQ(Ids(0), (std::vector<std::uint32_t>{kHost, kMe}));
    ASSERT_EQ(Holdings(0, 0).GetCount(), TopLevel(0));
    // Being first brings the whole top level of the side at once; the second player to join starts
    // with an empty holding.
    EXPECT_EQ(Holdings(0, 0).GetFirst()->m_item, Node("Army of the Corran"));
    EXPECT_TRUE(Holdings(0, 1).IsEmpty());
    EXPECT_FALSE(Frame().IsLocalCommander(0));
    EXPECT_TRUE(Frame().IsScrollToEnemyAction());
    EXPECT_TRUE(driver.GetMessageBoxes().empty()) << "not alone on the side: no commander box";

    // A second player on the other side stops the view following that side's actions.
    Frame().AddPlayer("Other", 1, kOther);
    EXPECT_TRUE(Frame().IsScrollToEnemyAction());
    Frame().AddPlayer("Fourth", 1, 4);
    EXPECT_FALSE(Frame().IsScrollToEnemyAction());

    // A player who joins again moves: he is in one list only, at its end.
    Frame().AddPlayer("Other", 0, kOther);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kHost, kMe, kOther}));
    EXPECT_EQ(Ids(1), (std::vector<std::uint32_t>{4}));
    EXPECT_TRUE(Sent().empty()) << "only the host announces players";

    // The commander's record goes: the next in line commands. Telling him is the departure's
    // business, so that he is not told twice.
    Frame().RemovePlayer(kHost);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kMe, kOther}));
    EXPECT_TRUE(Frame().IsLocalCommander(0));
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
}

TEST_F(PlayersTest, ACallerAloneOnItsSideCommandsItAndSendsItsKeyToTheHost) {
    struct Case {
        bool ok;
        std::string sent;
    };
    // Cancelling the key dialog still sends a key message, with empty text, so the host gets an
    // answer either way.
    for (const Case& c : {Case{true, "k secret to 1"}, Case{false, "k  to 1"}}) {
        // A new driver for each case starts with no boxes and no opened dialogs, which the counts
        // below rely on. The answer is set up before the players join because the dialog opens
        // inside AddPlayer.
        DialogDriver driver;
        driver.OnceDialog(CKeyDialog::kTemplate, [&](platform::Dialog& d) {
            d.SetControlText(CKeyDialog::kKey, "secret");
            d.PressButton(c.ok ? platform::kIdOk : platform::kIdCancel);
        });
        // The lists are emptied so that in the second case, too, this player finds his side empty
        // and becomes its commander.
        Frame().ResetPlayers();
        Frame().AddPlayer("Host", 0, kHost);
        Frame().AddPlayer("Me", 1, kMe);
        ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
        EXPECT_EQ(driver.GetMessageBoxes()[0].text, "You are the Commander for your side");
        EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Multi-Player Message");
        EXPECT_EQ(driver.GetOpened(), (std::vector<std::string>{CKeyDialog::kTemplate}));
        EXPECT_EQ(Sent(), (std::vector<std::string>{c.sent}));
        EXPECT_TRUE(Frame().IsLocalCommander(1));
    }
}

TEST_F(PlayersTest, TheDeeperHoldingOwnsTheUnit) {
    JoinThree();
    COobNode* brigade = Node("Tate's Brigade");
    const CHexLocation mine = HexUnder(brigade);
    // Both brigades are on side 0, the second under what the host holds. The refusals below
    // therefore come from who commands the unit, not from its side.
    const CHexLocation theirs = HexUnder(Node("Dunmore's Brigade"));
    // Appending directly leaves the host's holding as it was: he still has the army above this
    // brigade. Both players now hold something over the same unit, and the nearer holding must
    // win.
    Frame().GetPlayers(0).GetAt(1)->m_organisations.Append(brigade);

    const CStackEntry& top = *Frame().GetBattle().GetStack(mine.m_column, mine.m_row);
    EXPECT_EQ(Frame().GetCommandingPlayer(top.GetOrganisation()), kMe);
    EXPECT_EQ(Frame().GetCommandingPlayer(Node("Dunmore's Brigade")), kHost);
    EXPECT_TRUE(Frame().IsEntryOwned(top));
    const int first[] = {1};
    EXPECT_TRUE(Frame().AreSelectedUnitsOwned(first, mine.m_column, mine.m_row));
    EXPECT_TRUE(Frame().HexHasOwnUnit(mine.m_column, mine.m_row));
    EXPECT_FALSE(Frame().AreSelectedUnitsOwned(first, theirs.m_column, theirs.m_row));
    EXPECT_FALSE(Frame().HexHasOwnUnit(theirs.m_column, theirs.m_row));

    // The lists the map shows as "Commanded Units": mine, and the rest of my side.
    CUnitList own;
    CUnitList others;
    Frame().CollectPlayerUnits(own, others);
    // The brigade is listed as mine although the army above it stays among the others' units; the
    // army is not split up to leave it out.
    EXPECT_EQ(own.GetCount(), 1u);
    EXPECT_TRUE(others.Contains(Node("Army of the Corran")));
    EXPECT_FALSE(others.Contains(brigade));

    // Without a link everything is this player's.
    Frame().SetPlayersLinkStandIn(nullptr);
    EXPECT_TRUE(Frame().AreSelectedUnitsOwned(first, theirs.m_column, theirs.m_row));
    EXPECT_TRUE(Frame().HexHasOwnUnit(theirs.m_column, theirs.m_row));
    Frame().SetPlayersLinkStandIn(&m_standIn);
}

TEST_F(PlayersTest, AssignmentRefusalsSendNothing) {
    JoinThree();
    COobNode* ours = Node("Tate's Brigade");
    const COobNode* theirs = Frame().GetBattle().m_oob.GetTopLevel().GetLast();
    // The cases below need an organisation of the other side, and this makes sure the last
    // top-level one is.
    ASSERT_EQ(theirs->m_side, 1);
    struct Case {
        const COobNode* organisation;
        int side;
        const char* error;
    };
    // The first two cases lack a side or an organisation. The third names side 1 consistently, but
    // this player is on side 0; the fourth puts a side 1 organisation on a side 0 row. Side 1 has
    // no row 1, yet the third case still reports the side.
    for (const Case& c : {Case{ours, -1, "No selections have been made for assignment"},
                          Case{nullptr, 0, "No selections have been made for assignment"},
                          Case{theirs, 1, "Cannot make assignments for other side"},
                          Case{theirs, 0, "Cannot make assignments across sides"}}) {
        Frame().AssignOrganisation(c.organisation, 1, c.side);
        EXPECT_EQ(StatusText(), c.error);
        EXPECT_TRUE(Sent().empty()) << c.error;
    }
    EXPECT_TRUE(Holdings(0, 1).IsEmpty());
}

TEST_F(PlayersTest, AssigningMovesAnOrganisationAndTellsTheFormerHolderFirst) {
    JoinThree();
    // Only a host hands out what another player commands, promotes and switches players.
    Modes().SetMode(kNetworkHost);
    COobNode* brigade = Node("Tate's Brigade");
    // Row -1: the side's last record (me). Nobody held the brigade itself: one 't'.
    Frame().AssignOrganisation(brigade, -1, 0);
    // The host holds the army above the brigade but not the brigade itself, so he loses nothing
    // and no message about him goes out.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"t 0 2 paths 1"}));
    EXPECT_TRUE(Holdings(0, 1).Contains(brigade));

    // To the commander: I lose it first, and that goes out first.
    Frame().AssignOrganisation(brigade, 0, 0);
    // The commander can hold the brigade beside the army that contains it, so his count rises by
    // one over the side's top level. Taking the brigade away brings it back to the plain top-level
    // count.
    const std::string all = "t 0 1 paths " + std::to_string(TopLevel(0));
    const std::string more = "t 0 1 paths " + std::to_string(TopLevel(0) + 1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"t 0 2 paths 0", more}));
    EXPECT_TRUE(Holdings(0, 1).IsEmpty());
    EXPECT_TRUE(Holdings(0, 0).Contains(brigade));

    // Deassigning takes it from whoever of my side holds it; an organisation nobody holds
    // sends nothing.
    Frame().DeassignOrganisation(brigade);
    EXPECT_EQ(Sent(), (std::vector<std::string>{all}));
    Frame().DeassignOrganisation(brigade);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayersTest, PromotionNeedsARowBelowTheCommander) {
    DialogDriver driver;
    JoinThree();
    // Only a host hands out what another player commands, promotes and switches players.
    Modes().SetMode(kNetworkHost);
    // The commander's own row, no row and no side are each refused without a message or a change
    // of order.
    Frame().PromoteRow(0, 0);
    Frame().PromoteRow(-1, 0);
    Frame().PromoteRow(1, -1);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kHost, kMe}));

    Frame().PromoteRow(1, 0);
    // Row 1 of side 0 goes out as position 2. The promoted record moves to the front and the
    // former commander follows it.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"y 2 0"}));
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kMe, kHost}));
    EXPECT_TRUE(Frame().IsLocalCommander(0));
    // Organisations stay where they were; the host promoting is told nothing.
    EXPECT_TRUE(Holdings(0, 0).IsEmpty());
    EXPECT_TRUE(driver.GetMessageBoxes().empty());

    // A caller receiving 'y' with position 0, the last record: I am demoted, then promoted.
    Modes().SetMode(kNetworkCaller);
    // The last record is the host's at this point, so the first call demotes this player; then his
    // own record is last, and the second call promotes him again.
    Frame().PromoteToCommander(0, 0);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kHost, kMe}));
    Frame().PromoteToCommander(0, 0);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kMe, kHost}));
    ASSERT_EQ(driver.GetMessageBoxes().size(), 2u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "You have been demoted from Commander of your side");
    EXPECT_EQ(driver.GetMessageBoxes()[1].text, "You have been promoted to Commander of your side");
    // Position 5 lies beyond the two records, so nothing moves.
    Frame().PromoteToCommander(5, 0);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kMe, kHost}));
}

TEST_F(PlayersTest, SwitchMovesAnotherPlayerButNeverOneself) {
    JoinThree();
    // Only a host hands out what another player commands, promotes and switches players.
    Modes().SetMode(kNetworkHost);
    Frame().SwitchRow(1, 0);  // my own record
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kHost, kMe}));

    // The host moves the record ('d') and tells the players ('u').
    Frame().SwitchRow(0, 1);
    // Both messages carry the new side, 0, and not the side the player left. His record goes to
    // the end of the new list, so the commander stays the same.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"d 0 3 Other", "u 0 3 Other"}));
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kHost, kMe, kOther}));
    EXPECT_TRUE(Ids(1).empty());
}

TEST_F(PlayersTest, ASideChangeMovesThisPlayerOrOnlyTellsOfAnother) {
    DialogDriver driver;
    JoinThree();
    CBattle& battle = Frame().GetBattle();
    // The flags start out different so that an exchange can be told from flags left alone or
    // copied.
    battle.SetAIFogOfWar(0, false);
    battle.SetAIFogOfWar(1, true);

    // The name is the peer's text, shown as it came.
    Frame().ApplySideChange(0, kOther, "Ney %s%n");
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Player 'Ney %s%n' has changed sides");
    EXPECT_EQ(Frame().GetLocalSide(), 0);

    Frame().ApplySideChange(1, kMe, "Me");
    EXPECT_EQ(Frame().GetLocalSide(), 1);
    EXPECT_FALSE(battle.IsFogOfWar(1));
    EXPECT_TRUE(battle.IsFogOfWar(0)) << "the other side takes the new side's former flag";
    ASSERT_EQ(driver.GetMessageBoxes().size(), 2u);
    EXPECT_EQ(driver.GetMessageBoxes()[1].text, "You have been switched to the other side");
    EXPECT_EQ(driver.GetMessageBoxes()[1].caption, "Multi-Player Message");
}

TEST_F(PlayersTest, ReceivedAssignmentsReplaceEveryRecordOfTheId) {
    DialogDriver driver;
    JoinThree();
    CUnitList sent;
    sent.Append(Node("Tate's Brigade"));
    sent.Append(nullptr);  // a path that named nothing
    // The received list replaces the host's holding, including the entry that is null. The host
    // then holds nothing above Dunmore's Brigade, which leaves it without a commanding player. No
    // box appears, since the change is not this player's.
    Frame().ApplyAssignments(kHost, 0, sent);
    ASSERT_EQ(Holdings(0, 0).GetCount(), 2u);
    EXPECT_EQ(Holdings(0, 0).GetLast()->m_item, nullptr);
    EXPECT_EQ(Frame().GetCommandingPlayer(Node("Dunmore's Brigade")), -1)
        << "the null entry holds nothing";
    EXPECT_TRUE(driver.GetMessageBoxes().empty());

    // An unknown id, or a known id with the wrong side, changes no record and shows no box.
    Frame().ApplyAssignments(99, 0, sent);   // nobody has the id
    Frame().ApplyAssignments(kMe, 1, sent);  // not on that side
    EXPECT_TRUE(Holdings(0, 1).IsEmpty());
    EXPECT_TRUE(driver.GetMessageBoxes().empty());

    Frame().ApplyAssignments(kMe, 0, sent);
    EXPECT_EQ(Holdings(0, 1).GetCount(), 2u);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, "Your org assignments have been changed");
}

TEST_F(PlayersTest, ABattleLoadedGivesEverythingBackToTheCommanders) {
    JoinThree();
    Frame().GetPlayers(0).GetAt(1)->m_organisations.Append(Node("Tate's Brigade"));
    // The brigade appended above is dropped, and each side's first record gets its full top level
    // again.
    Frame().OnBattleLoaded();
    EXPECT_TRUE(Holdings(0, 1).IsEmpty());
    EXPECT_EQ(Holdings(0, 0).GetCount(), TopLevel(0));
    EXPECT_EQ(Holdings(1, 0).GetCount(), TopLevel(1));
}

TEST_F(PlayersTest, ReadinessIsMarkedInBothListsAndClearedForTheSideToMove) {
    JoinThree();
    Frame().SendPlayerReady();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"j 2"}));
    EXPECT_EQ(Frame().GetPlayers(0).GetAt(1)->m_flags, CPlayerRecord::kDone);

    // The side passed is 0 although the player is on side 1; the id is still found.
    Frame().MarkPlayerReady(kOther, 0);  // found in the other list
    EXPECT_EQ(Frame().GetPlayers(1).GetAt(0)->m_flags, CPlayerRecord::kDone);

    // The side is read before the advance, which may change it. The qualified call below runs this
    // class's own step even if the frame overrides it.
    const int moving = Frame().GetBattle().m_clock.m_side;
    Frame().CMainFrameModes::AdvancePhase(true);
    for (int side = 0; side < 2; ++side) {
        for (const auto& record : Frame().GetPlayers(side)) {
            // The host was not marked ready, so his flag stays 0. If side 0 was moving, this
            // player's mark is cleared and the other player's stays; if side 1 was, it is the
            // reverse.
            const bool done = record->m_id != kHost && side != moving;
            EXPECT_EQ(record->m_flags, done ? CPlayerRecord::kDone : 0)
                << "side " << side << " id " << record->m_id;
        }
    }
}

TEST_F(PlayersTest, ANewLocalSideSwapsTheListsOnlyWithALink) {
    JoinThree();
    // Setting the side he already has sends nothing; a real change sends one 'q' and exchanges the
    // two lists.
    Frame().SetLocalSide(0);
    EXPECT_TRUE(Sent().empty());
    Frame().SetLocalSide(1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"q"}));
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kOther}));

    Frame().SetPlayersLinkStandIn(nullptr);
    Frame().SetLocalSide(0);
    EXPECT_EQ(Ids(0), (std::vector<std::uint32_t>{kOther}));
    Frame().SetPlayersLinkStandIn(&m_standIn);
}

TEST_F(PlayersTest, ANewcomerGetsEveryRecordWithItsAssignments) {
    JoinThree();
    // Each record goes out before its assignments, because assignments for an id that is in no
    // list are ignored. The list order is kept, so the newcomer sees each commander first.
    Frame().SendPlayerListsTo(7);
    const std::string side0 = std::to_string(TopLevel(0));
    const std::string side1 = std::to_string(TopLevel(1));
    EXPECT_EQ(Sent(),
              (std::vector<std::string>{"d 0 1 Host to 7", "t 0 1 paths " + side0 + " to 7",
                                        "d 0 2 Me to 7", "t 0 2 paths 0 to 7", "d 1 3 Other to 7",
                                        "t 1 3 paths " + side1 + " to 7"}));
}

// The clock's phase, side and turn, to see whether the phase moved on.
std::tuple<int, int, int> PhaseOf(const CBattle& battle) {
    // All three are compared together, because the phase number alone can be the same before and
    // after an advance.
    return {battle.m_clock.m_phase, battle.m_clock.m_side, battle.m_clock.m_turn};
}

TEST_F(PlayersTest, TheTurnTimerRunsOnlyUnderLocalControlInASpecialMode) {
    DialogDriver driver;
    const platform::TimerTable& timers = App().GetTimers();
    const int moving = Frame().GetBattle().m_clock.m_side;
    struct Case {
        int mode;
        int localSide;
        int icon;
        bool runs;
    };
    for (const Case& c :
         {Case{kNormalPlay, moving, 0, false}, Case{kHotSeat, moving, 1, true},
          Case{kHotSeat, 1 - moving, 4, false}, Case{kNetworkCaller, 1 - moving, 4, false}}) {
        // The side to move must be the local one for the timer to run. The third case follows one
        // in which it ran, so the timer must also stop when control is remote.
        Modes().SetMode(c.mode, c.localSide);
        Frame().ApplyTimer(10);
        EXPECT_EQ(Frame().GetGameStatusBar()->GetControlIcon(), c.icon) << c.mode;
        EXPECT_EQ(timers.Has(Frame().GetHandle(), kTurnTimer), c.runs) << c.mode;
    }
    Frame().ApplyTimer(0);
    EXPECT_FALSE(timers.Has(Frame().GetHandle(), kTurnTimer));
}

TEST_F(PlayersTest, AOneMinuteTimerWarnsAtOnceAndAdvancesAMinuteLater) {
    DialogDriver driver;
    JoinThree();
    const auto before = PhaseOf(Frame().GetBattle());
    Modes().SetMode(kHotSeat, Frame().GetBattle().m_clock.m_side);
    Frame().ApplyTimer(1);
    // The warning comes on the first tick, and the last minute counts from there: the phase still
    // stands at 60000 milliseconds and moves on at 60001.
    Backend().AdvanceTime(1);
    Pump();
    EXPECT_EQ(Frame().GetGameStatusBar()->GetControlIcon(), 2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"z"}));
    Backend().AdvanceTime(59999);
    Pump();
    EXPECT_EQ(PhaseOf(Frame().GetBattle()), before);
    Backend().AdvanceTime(1);
    Pump();
    EXPECT_NE(PhaseOf(Frame().GetBattle()), before);
}

TEST_F(PlayersTest, TheForcedAdvanceWaitsWhileADialogIsOpen) {
    DialogDriver driver;
    JoinThree();
    const auto before = PhaseOf(Frame().GetBattle());
    Modes().SetMode(kHotSeat, Frame().GetBattle().m_clock.m_side);
    Frame().ApplyTimer(1);
    Backend().AdvanceTime(1);
    Pump();
    ASSERT_EQ(Frame().GetGameStatusBar()->GetControlIcon(), 2);

    // The last minute ends under the timer dialog: the phase stays until it closes.
    driver.OnceDialog(CTimerDialog::kTemplate, [&](platform::Dialog& d) {
        // This runs inside DoModal, so the minute expires while the dialog is open. Cancelling
        // leaves the one-minute timer as it was.
        Backend().AdvanceTime(60000);
        Pump();
        EXPECT_EQ(PhaseOf(Frame().GetBattle()), before);
        d.PressButton(platform::kIdCancel);
    });
    CTimerDialog dialog(5);
    dialog.DoModal(&Frame());
    EXPECT_EQ(PhaseOf(Frame().GetBattle()), before);
    // The advance that was held back is tried again a second later, so closing the dialog does not
    // move the phase by itself: 999 milliseconds are too few, and one more is enough.
    Backend().AdvanceTime(999);
    Pump();
    EXPECT_EQ(PhaseOf(Frame().GetBattle()), before);
    Backend().AdvanceTime(1);
    Pump();
    EXPECT_NE(PhaseOf(Frame().GetBattle()), before);
}

TEST_F(PlayersTest, OnlyTheHostSetsTheTimerAndEveryReceiverIsTold) {
    DialogDriver driver;
    Frame().OnSetMultiPlayerTimer();
    EXPECT_EQ(StatusText(), "Only the modem host can establish timer");
    Frame().SetPlayersLinkStandIn(nullptr);
    Frame().OnSetMultiPlayerTimer();
    EXPECT_EQ(StatusText(), "Timer can only be established under network play");
    Frame().SetPlayersLinkStandIn(&m_standIn);
    // Both refusals come before the timer dialog would open.
    EXPECT_TRUE(driver.GetOpened().empty());

    struct Case {
        int minutes;
        const char* box;
    };
    for (const Case& c :
         {Case{15, "Timer has been set to 15 minutes"}, Case{0, "Timer has been canceled"}}) {
        // This is the receiving end: the minutes are stored and the player is told, but nothing is
        // sent on. Zero minutes cancels the timer.
        Frame().ApplyTimer(c.minutes);
        EXPECT_EQ(Frame().GetTurnTimerMinutes(), c.minutes);
        ASSERT_FALSE(driver.GetMessageBoxes().empty());
        EXPECT_EQ(driver.GetMessageBoxes().back().text, c.box);
        EXPECT_EQ(driver.GetMessageBoxes().back().caption, "Timer Message");
    }
    EXPECT_TRUE(Sent().empty());
}

TEST_F(PlayersTest, ChatGoesToAllOrToTheOwnSideOnlyAndIsCut) {
    JoinThree();
    Frame().AddPlayer("Fourth", 0, 4);
    Sent();
    Frame().SendChatText("Me: hold", false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"c Me: hold"}));
    Frame().SendChatText("(Me): flank", true);
    // A message to the own side goes out once for each of its other members, in list order. This
    // player and the one on side 1 get none.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"c (Me): flank to 1", "c (Me): flank to 4"}));

    const std::string longText(1500, 'x');
    Frame().SendChatText(longText, false);
    ASSERT_EQ(m_standIn.m_sent.size(), 1u);
    CAdminMessage m;
    ASSERT_TRUE(ParseAdminMessage(m_standIn.m_sent[0].second, m));
    EXPECT_EQ(m.m_text, std::string(1023, 'x'));
    EXPECT_FALSE(m.m_sideOnly);
}

}  // namespace
