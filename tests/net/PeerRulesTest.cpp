// What a copy takes from a peer on the peer's own turn: only what its own rules could have made
// of the battle. The results of fire and melee stay where they struck, a computer's walk told by
// its end is followed step by step, the totals and lists only grow, a leader's strength rises
// only to a command value in the checks of the phase, and no unit stands twice on the map.
#include "net/PeerRules.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "engine/HexDirection.h"
#include "engine/SupplyWagon.h"
#include "net/MessageBuilder.h"
#include "tests/net/SessionBattle.h"

namespace {

const CHexLocation kRiverbank(13, 5);  // British: a leader (strength 1) and his battalion
const CHexLocation kFacing(12, 4);     // beside it: the American brigade the fixture puts there
const CHexLocation kBehind(11, 4);     // next to that, American too
const CHexLocation kFarther(10, 4);    // empty, two hexes from kFacing

class PeerRulesTest : public fixture::CSessionBattleTest {
protected:
    void SetUp() override {
        CSessionBattleTest::SetUp();
        // A leader and two battalions within a musket's reach of the riverbank.
        CSelection brigade = {1, 2, 3};
        m_battle.MoveEntries(10, 5, kFacing.m_column, kFacing.m_row, brigade);
    }

    // A step of a case: the message and what becomes of it; `why` is part of the refusal.
    struct Step {
        std::string message;
        MessageOutcome outcome = MessageOutcome::kApplied;
        const char* why = nullptr;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };

    // Each case from a fresh battle that `prepare` changed, every step from Carl on the British
    // turn.
    void Play(const std::vector<Case>& cases, const std::function<void()>& prepare = {}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            Reset();
            SetUp();
            if (prepare) {
                prepare();
            }
            for (const Step& step : c.steps) {
                const CMessageResult result = Result(step.message, From(kCarl, 1));
                EXPECT_EQ(result.m_outcome, step.outcome)
                    << step.message << "\n"
                    << (result.m_refusal != nullptr ? result.m_refusal : "");
                if (step.why != nullptr && result.m_refusal != nullptr) {
                    EXPECT_NE(std::string(result.m_refusal).find(step.why), std::string::npos)
                        << result.m_refusal;
                }
            }
        }
    }

    // The hex as a 'g' after `change` changed the stack there.
    template <class Change>
    std::string HexAfter(CHexLocation hex, Change change) {
        return Made([&](CBattle& a, const CMessageBuilder& b) {
            change(a, a.m_stacks.At(hex.m_column, hex.m_row));
            return b.HexChange(hex);
        });
    }
    // Moves the entry at `position` of one hex into another, as a retreat or an advance does.
    static void Carry(CBattle& a, CHexLocation from, int position, CHexLocation to) {
        CSelection one = {position};
        a.MoveEntries(from.m_column, from.m_row, to.m_column, to.m_row, one);
    }

    // The British battalion attacks the American train, which holds `wagons` wagons, and takes
    // them; the melee's messages apply, and the wagons taken whole are refused.
    void CaptureWagons(int wagons);

    // The battalion on the riverbank fires at the hex.
    std::string FireAt(CHexLocation target) {
        return Made([target](CBattle& a, const CMessageBuilder& b) {
            a.m_targetPosition = 2;
            return b.NotifyFire(2, kRiverbank, target).front();
        });
    }
};

TEST_F(PeerRulesTest, FireAndMeleeResultsStayWhereTheyStruck) {
    const std::string fire = FireAt(kFacing);
    const auto halve = [](CBattle&, const CStackList& stack) {
        for (CStackEntry& entry : stack) {
            entry.m_strength = (entry.m_strength + 1) / 2;
        }
    };
    const auto emptied = [](CBattle& a, const CStackList&) {
        a.m_stacks.Clear(kFacing.m_column, kFacing.m_row);
    };
    // The second battalion, and then the first, gone from the hex fired at.
    const std::string oneGone = HexAfter(kFacing, [](CBattle& a, const CStackList&) {
        a.RemoveEntries(kFacing.m_column, kFacing.m_row, {3});
    });
    const std::string melee = CMessageBuilder::MeleeHex(kFacing);
    // A battalion of the defenders one hex back, and two.
    const std::string retreat =
        HexAfter(kBehind, [](CBattle& a, const CStackList&) { Carry(a, kFacing, 2, kBehind); });
    const std::string rout =
        HexAfter(kFarther, [](CBattle& a, const CStackList&) { Carry(a, kFacing, 2, kFarther); });
    using O = MessageOutcome;
    Play({
        {"losses at the hex fired at", {{fire}, {HexAfter(kFacing, halve)}}},
        {"losses with no fire told", {{HexAfter(kFacing, halve), O::kRefused, "does not command"}}},
        {"losses at a hex the fire did not touch",
         {{fire}, {HexAfter(kBehind, halve), O::kRefused, "does not command"}}},
        {"a fire takes one unit away", {{fire}, {oneGone}}},
        {"a fire takes no more than one",
         {{fire}, {HexAfter(kFacing, emptied), O::kRefused, "off the map"}}},
        {"fire at a hex out of reach", {{FireAt(CHexLocation(2, 5)), O::kRefused, "cannot fire"}}},
        {"a fire refused begins nothing",
         {{FireAt(CHexLocation(2, 5)), O::kRefused},
          {HexAfter(CHexLocation(2, 5), halve), O::kRefused}}},
        {"a defender retreats one hex", {{melee}, {retreat}}},
        {"a defender retreats two hexes", {{melee}, {rout, O::kRefused, "another hex"}}},
        {"a retreat with no melee", {{retreat, O::kRefused, "another hex"}}},
    });
}

TEST_F(PeerRulesTest, ARetreatTakesTheUnitOutOfTheHexItLeft) {
    ASSERT_EQ(Apply(CMessageBuilder::MeleeHex(kFacing), From(kCarl, 1)), MessageOutcome::kApplied);
    const std::string retreat = Made([](CBattle& a, const CMessageBuilder& b) {
        CSelection one = {2};
        a.MoveEntries(kFacing.m_column, kFacing.m_row, kBehind.m_column, kBehind.m_row, one);
        return b.HexChange(kBehind);
    });
    const int facing = m_battle.GetStackList(kFacing.m_column, kFacing.m_row)->GetCount();
    ASSERT_EQ(Apply(retreat, From(kCarl, 1)), MessageOutcome::kApplied);
    // The defender's hex learns of it only later: the retreat took the unit out of it at once.
    EXPECT_EQ(m_battle.GetStackList(kFacing.m_column, kFacing.m_row)->GetCount(), facing - 1);
    EXPECT_EQ(CPeerRules::JudgeUnitsOnce(m_battle), nullptr);
}

// The computer tells each step of a walk with both hexes as the whole walk left them.
TEST_F(PeerRulesTest, AWalkToldByItsEndIsFollowedStepByStep) {
    m_battle.m_clock.m_side = 1;
    // The first British unit that can take two steps on its own.
    CHexLocation from;
    CHexLocation via;
    CHexLocation to;
    bool found = false;
    for (int column = 0; column < m_battle.m_map.GetWidth() && !found; ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight() && !found; ++row) {
            if (m_battle.GetOccupyingSide(column, row) != 1 ||
                m_battle.GetStackList(column, row)->GetCount() != 1) {
                continue;
            }
            for (int first = 1; first <= CHexDirection::kUpperLeft && !found; first <<= 1) {
                for (int second = 1; second <= CHexDirection::kUpperLeft && !found; second <<= 1) {
                    CBattle walk;
                    ASSERT_TRUE(fixture::CopyBattle(m_battle, walk));
                    from = CHexLocation(column, row);
                    via = NeighbourOf(from, CHexDirection(first));
                    to = NeighbourOf(via, CHexDirection(second));
                    CSelection one = {1};
                    CText capture;
                    found = to != from && walk.m_map.IsOnMap(via) && walk.m_map.IsOnMap(to) &&
                            walk.GetStack(via.m_column, via.m_row) == nullptr &&
                            walk.GetStack(to.m_column, to.m_row) == nullptr &&
                            walk.TryMoveUnits(column, row, via.m_column, via.m_row, one, capture) &&
                            walk.TryMoveUnits(via.m_column, via.m_row, to.m_column, to.m_row, one,
                                              capture);
                }
            }
        }
    }
    ASSERT_TRUE(found) << "no British unit can take two steps";
    // Both moves built after the walk; the second as if the walk had cost nothing.
    std::vector<std::string> walked;
    std::vector<std::string> free;
    Made([&](CBattle& a, const CMessageBuilder& b) {
        CSelection one = {1};
        CText capture;
        a.TryMoveUnits(from.m_column, from.m_row, via.m_column, via.m_row, one, capture);
        a.TryMoveUnits(via.m_column, via.m_row, to.m_column, to.m_row, one, capture);
        walked = {b.Move(from, via), b.Move(via, to)};
        a.m_stacks.At(to.m_column, to.m_row).GetFirst()->m_movementUsed = 0;
        free = {b.Move(from, via), b.Move(via, to)};
        return std::string();
    });
    // Told anywhere but by the walk's next step, the walker comes from nowhere.
    const std::string appears = Made([&](CBattle& a, const CMessageBuilder& b) {
        CSelection one = {1};
        a.MoveEntries(from.m_column, from.m_row, to.m_column, to.m_row, one);
        return b.HexChange(to);
    });
    // The first step shows the unit nowhere: it walks on.
    ASSERT_EQ(Apply(walked[0], From(kCarl, 1)), MessageOutcome::kApplied);
    EXPECT_EQ(m_battle.GetStack(via.m_column, via.m_row), nullptr);
    EXPECT_EQ(m_battle.GetStack(from.m_column, from.m_row), nullptr);
    EXPECT_EQ(Apply(appears, From(kCarl, 1)), MessageOutcome::kRefused);
    EXPECT_EQ(Apply(free[1], From(kCarl, 1)), MessageOutcome::kRefused);
    ASSERT_EQ(Apply(walked[1], From(kCarl, 1)), MessageOutcome::kApplied);
    ASSERT_NE(m_battle.GetStack(to.m_column, to.m_row), nullptr);
    EXPECT_EQ(CPeerRules::JudgeUnitsOnce(m_battle), nullptr);
}

TEST_F(PeerRulesTest, TotalsListsAndArrivalsOnlyGoForward) {
    // A loss the battle has already counted.
    const auto counted = [this] {
        const CStackEntry& fallen = *m_battle.GetStack(kBehind.m_column, kBehind.m_row);
        m_battle.AppendLossRecord(fallen, kBehind.m_column, kBehind.m_row, 0, false);
        m_battle.m_lossTallies[0] = 50;
    };
    counted();
    const std::string forgotten = Made([](CBattle& a, const CMessageBuilder& b) {
        a.m_losses.RemoveAll();
        return b.LossRecords();
    });
    const std::string added = Made([](CBattle& a, const CMessageBuilder& b) {
        const CStackEntry& more = *a.GetStack(kRiverbank.m_column, kRiverbank.m_row);
        a.AppendLossRecord(more, kRiverbank.m_column, kRiverbank.m_row, 0, false);
        return b.LossRecords();
    });
    const std::string fewer = Made([](CBattle& a, const CMessageBuilder& b) {
        a.m_lossTallies[0] = 10;
        return b.BattleTotals();
    });
    const std::string supplied = Made([](CBattle& a, const CMessageBuilder& b) {
        a.m_artilleryAmmunition[1] += 10;
        return b.BattleTotals();
    });
    using O = MessageOutcome;
    Play(
        {
            {"a loss taken off the list", {{forgotten, O::kRefused, "off the loss list"}}},
            {"a loss added", {{added}}},
            {"the losses lowered", {{fewer, O::kRefused, "lowers the losses"}}},
            {"ammunition with no placement", {{supplied, O::kRefused, "ammunition"}}},
            {"a group that is not due", {{"i1", O::kRefused, "not due"}}},
            {"an exit objective no unit left by", {{"b0 5 -5", O::kRefused, "no exit gave"}}},
        },
        counted);
}

// The command rolls of the phase's checks set a leader's strength to his command value, at most
// six; nothing else raises it.
TEST_F(PeerRulesTest, ALeaderRisesOnlyToACommandValueInThePhasesChecks) {
    const auto leaderAt = [this](int strength) {
        return Made([strength](CBattle& a, const CMessageBuilder& b) {
            a.m_stacks.At(kRiverbank.m_column, kRiverbank.m_row).GetFirst()->m_strength = strength;
            return b.HexStack(kRiverbank);
        });
    };
    // An order: the battalion on the riverbank about faces.
    const std::string order = Made([](CBattle& a, const CMessageBuilder& b) {
        a.m_clock.m_side = 1;
        a.AboutFace(kRiverbank.m_column, kRiverbank.m_row, {2});
        return b.StackChange(kRiverbank);
    });
    using O = MessageOutcome;
    Play({
        {"a command value", {{leaderAt(6)}}},
        {"more than any command", {{leaderAt(7), O::kRefused, "raises a unit's strength"}}},
        {"a command value after an order",
         {{order}, {leaderAt(6), O::kRefused, "raises a unit's strength"}}},
    });
}

TEST_F(PeerRulesTest, NoUnitStandsTwiceOnTheMap) {
    // The host's whole battle with the battalion of the riverbank in a second hex too.
    std::string state = CMessageBuilder(m_battle).FullState(0);
    const std::size_t line = state.find("\n1 3.2.3.2 ");
    ASSERT_NE(line, std::string::npos);
    const std::size_t end = state.find('\n', line + 1);
    std::string twin = state.substr(line, end - line);
    twin = twin.substr(0, twin.rfind(' ', twin.rfind(' ') - 1)) + " 20 10";
    state.insert(end, twin);
    EXPECT_EQ(Apply(state, From(kHost, 0)), MessageOutcome::kRefused);
}

// A melee that takes the enemy's wagons gives them to the winner's own train, whose wagon may
// stand anywhere else on the map: the captured wagon is no unit taken out of another hex. Two
// wagons taken in one hex become two of the winner's train there.
TEST_F(PeerRulesTest, WagonsCapturedInAMeleeJoinTheWinnersTrain) {
    for (int wagons : {1, 2}) {
        SCOPED_TRACE(wagons);
        Reset();
        SetUp();
        CaptureWagons(wagons);
    }
}

void PeerRulesTest::CaptureWagons(int wagons) {
    const CHexLocation train(8, 5);  // American: Tate's Train, alone
    ASSERT_TRUE(m_battle.GetStack(train.m_column, train.m_row)->IsSupplyWagon());
    if (wagons == 2) {
        const CStackEntry other = *m_battle.GetStack(train.m_column, train.m_row);
        m_battle.m_stacks.Append(train.m_column, train.m_row, other);
    }
    const std::string report =
        "Defending hex overrun\n" + std::to_string(wagons) + " supply units captured\n";
    const COobNode* british = m_battle.m_oob.GetSupplyWagon(1);
    ASSERT_NE(british, nullptr);
    // The British battalion of the riverbank beside the wagon, facing it, where the rules let
    // it attack.
    m_battle.m_clock.m_side = 1;
    const auto besideTrain = [train](CBattle& a, CHexLocation beside) {
        Carry(a, kRiverbank, 2, beside);
        a.m_stacks.At(beside.m_column, beside.m_row).GetFirst()->m_facing =
            CHexDirection::Between(beside, train);
    };
    std::vector<std::string> melee;
    CHexLocation beside;
    for (int d = 1; d <= CHexDirection::kUpperLeft && melee.empty(); d <<= 1) {
        beside = NeighbourOf(train, CHexDirection(d));
        if (!m_battle.m_map.IsOnMap(beside) ||
            m_battle.GetStack(beside.m_column, beside.m_row) != nullptr) {
            continue;
        }
        Made([&](CBattle& a, const CMessageBuilder& b) {
            besideTrain(a, beside);
            a.SetDefenderHex(train.m_column, train.m_row);
            if (a.AddAttacker(beside.m_column, beside.m_row, {1}).IsEmpty() &&
                a.ResolveMelee().str() == report) {
                melee = b.NotifyMelee(train);
            }
            return std::string();
        });
    }
    ASSERT_FALSE(melee.empty()) << "no hex beside the wagon to attack it from";
    besideTrain(m_battle, beside);
    // The winner's train has a wagon of its own elsewhere.
    CHexLocation own = CHexLocation::None();
    for (int column = 0; column < m_battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            for (const CStackEntry& e : *m_battle.GetStackList(column, row)) {
                own = e.m_unit == british ? CHexLocation(column, row) : own;
            }
        }
    }
    ASSERT_FALSE(own.IsNone());
    // The defender's hex comes last; taken whole, the wagon would be more than the melee gave.
    std::string whole = melee[melee.size() - 3];
    const std::string halved = " 5 2 2 1 0 0 131072 ";
    ASSERT_NE(whole.find(halved), std::string::npos) << whole;
    whole.replace(whole.find(halved), halved.size(), " 5 2 2 3 0 0 131072 ");
    for (const std::string& message : melee) {
        if (message == melee[melee.size() - 3]) {
            EXPECT_EQ(Apply(whole, From(kCarl, 1)), MessageOutcome::kRefused);
        }
        const CMessageResult result = Result(message, From(kCarl, 1));
        EXPECT_EQ(result.m_outcome, MessageOutcome::kApplied)
            << message << "\n"
            << (result.m_refusal != nullptr ? result.m_refusal : "");
    }
    const CStackEntry* taken = m_battle.GetStack(train.m_column, train.m_row);
    ASSERT_NE(taken, nullptr);
    const auto wagonOf = [](const CStackEntry* e) {
        for (; e != nullptr && !e->IsSupplyWagon(); e = e->m_next) {
        }
        return e;
    };
    ASSERT_NE(wagonOf(taken), nullptr);
    EXPECT_EQ(wagonOf(taken)->m_unit, british);
    if (wagons == 2) {
        ASSERT_NE(wagonOf(wagonOf(taken)->m_next), nullptr);
        EXPECT_EQ(wagonOf(wagonOf(taken)->m_next)->m_unit, british);
    }
    EXPECT_EQ(wagonOf(m_battle.GetStack(own.m_column, own.m_row))->m_unit, british);
    EXPECT_EQ(CPeerRules::JudgeUnitsOnce(m_battle), nullptr);
}

// A side's wagons all stand for its one train, so a hex may hold several entries of one unit:
// each is judged for itself, and none may be raised, doubled or brought from nowhere.
TEST_F(PeerRulesTest, WagonsOfOneTrainInAHexAreJudgedOneByOne) {
    const COobNode* british = m_battle.m_oob.GetSupplyWagon(1);
    ASSERT_NE(british, nullptr);
    CHexLocation own = CHexLocation::None();
    for (int column = 0; column < m_battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < m_battle.m_map.GetHeight(); ++row) {
            for (const CStackEntry& e : *m_battle.GetStackList(column, row)) {
                own = e.m_unit == british ? CHexLocation(column, row) : own;
            }
        }
    }
    ASSERT_FALSE(own.IsNone());
    // The wagon's place in its stack, and the place a second one takes below the stack.
    int place = 1;
    for (const CStackEntry* e = m_battle.GetStack(own.m_column, own.m_row); e->m_unit != british;
         e = e->m_next) {
        ++place;
    }
    const int below = m_battle.GetStackList(own.m_column, own.m_row)->GetCount() + 1;
    m_battle.m_clock.m_side = 1;
    // An empty hex beside the wagon that it can move into.
    CHexLocation next = CHexLocation::None();
    for (int d = 1; d <= CHexDirection::kUpperLeft && next.IsNone(); d <<= 1) {
        const CHexLocation hex = NeighbourOf(own, CHexDirection(d));
        if (!m_battle.m_map.IsOnMap(hex) || m_battle.GetStack(hex.m_column, hex.m_row)) {
            continue;
        }
        Made([&](CBattle& a, const CMessageBuilder&) {
            CSelection one = {place};
            CText capture;
            if (a.TryMoveUnits(own.m_column, own.m_row, hex.m_column, hex.m_row, one, capture)) {
                next = hex;
            }
            return std::string();
        });
    }
    ASSERT_FALSE(next.IsNone()) << "no hex beside the wagon to move it into";
    // A second wagon of the train, weaker, in `at`. A reset battle has its order of battle anew.
    const auto second = [own](CBattle& a, CHexLocation at) {
        CStackEntry wagon;
        for (const CStackEntry& e : a.m_stacks.At(own.m_column, own.m_row)) {
            wagon = e.m_unit == a.m_oob.GetSupplyWagon(1) ? e : wagon;
        }
        wagon.m_next = nullptr;
        wagon.m_strength = 1;
        a.m_stacks.Append(at.m_column, at.m_row, wagon);
    };
    // The move as the rules make it; or, `forced`, as they refuse it.
    const auto move = [&](const CSelection& which, const std::function<void(CBattle&)>& after = {},
                          bool forced = false) {
        return Made([&](CBattle& a, const CMessageBuilder& b) {
            CSelection selection = which;
            CText capture;
            if (forced) {
                a.MoveEntries(own.m_column, own.m_row, next.m_column, next.m_row, selection);
            } else {
                EXPECT_TRUE(a.TryMoveUnits(own.m_column, own.m_row, next.m_column, next.m_row,
                                           selection, capture));
            }
            if (after) {
                after(a);
            }
            return b.Move(own, next);
        });
    };
    const auto strongest = [next](CBattle& a) {
        for (CStackEntry& e : a.m_stacks.At(next.m_column, next.m_row)) {
            e.m_strength = 9;
        }
    };
    const auto twin = [&](CBattle& a) { second(a, own); };
    // The hex of the two wagons as an order in place left it.
    const auto order = [&](const std::function<void(CBattle&)>& change) {
        return Made([&](CBattle& a, const CMessageBuilder& b) {
            change(a);
            return b.StackChange(own);
        });
    };
    const auto swap = [&](CBattle& a) { a.MoveEntriesToTop(own.m_column, own.m_row, {below}); };
    using O = MessageOutcome;
    // Both wagons in the hex they move from; the messages are made on the battle so prepared.
    const auto bothHere = [&] { second(m_battle, own); };
    bothHere();
    Play(
        {
            {"one of two moves, the other stays", {{move({below})}}},
            {"the other of two moves", {{move({place})}}},
            {"a wagon raised on the way", {{move({place}, strongest), O::kRefused}}},
            {"a wagon doubled by the move", {{move({below}, twin), O::kRefused}}},
            {"the wagons change places in the stack", {{order(swap)}}},
            {"a wagon appears in the stack", {{order(twin), O::kRefused, "was not there"}}},
        },
        bothHere);
    // No wagon moves into a hex that holds one: the train's other wagon stands there.
    Reset();
    SetUp();
    const auto oneThere = [&] { second(m_battle, next); };
    oneThere();
    Play({{"a wagon joins another of its train",
           {{move({place}, {}, true), O::kRefused, "another supply unit"}}}},
         oneThere);
}

}  // namespace
