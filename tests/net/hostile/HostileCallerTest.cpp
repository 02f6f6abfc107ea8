// A hostile caller against a headless host on 127.0.0.1. The host is the game's own frame,
// hosting from its menu; the caller is the test's own program of raw frames. It does what a
// real attacker did: it asks for the session, greets, announces itself and sends its key as
// the game does, then sends what no copy of the game would. After every attack the host is
// still there, its battle's canonical dump is what it was, and it still serves whoever behaves.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ai/Battle.h"
#include "engine/HexDirection.h"
#include "engine/HexMath.h"
#include "engine/HexRecord.h"
#include "game/dialogs/PhaseDialog.h"
#include "game/modes/CommDialog.h"
#include "game/modes/MainFrameModes.h"
#include "game/modes/ModesDialogTemplates.h"
#include "game/modes/PlayerDialog.h"
#include "net/ChatAllowance.h"
#include "net/MessageBuilder.h"
#include "net/MessageSender.h"
#include "net/NetLink.h"
#include "net/SessionLog.h"
#include "platform/services/Profile.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Dialog.h"
#include "tests/game/MainFrameFixture.h"
#include "tests/net/CanonicalDump.h"
#include "tests/net/hostile/HostileCaller.h"

namespace {

using hostile::kEveryone;
using hostile::kHostId;

constexpr auto kPatience = std::chrono::milliseconds(20000);

std::string Guid(const platform::NetGuid& guid) {
    return std::string(reinterpret_cast<const char*>(guid.data()), guid.size());
}

// What the attacker's own copy makes of the host's battle, from the whole state it was sent.
std::unique_ptr<CBattle> ReadFullState(const std::string& message) {
    auto battle = std::make_unique<CBattle>();
    battle->SetDataFolder(SUITE_DATA_DIR);
    std::istringstream in(message.substr(message.find('\n') + 1));
    if (!battle->ReadBattle(in, true)) {
        return nullptr;
    }
    return battle;
}

// A hex of `side` whose neighbour in some direction is empty: where an order can go.
bool FindStackWithRoom(const CBattle& battle, int side, CHexLocation& stack, CHexLocation& room) {
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            if (battle.GetOccupyingSide(column, row) != side) {
                continue;
            }
            for (int bit = 1; bit <= CHexDirection::kUpperLeft; bit <<= 1) {
                const CHexLocation next = NeighbourOf(column, row, CHexDirection(bit));
                if (battle.m_map.IsOnMap(next) &&
                    battle.GetStack(next.m_column, next.m_row) == nullptr) {
                    stack = CHexLocation(column, row);
                    room = next;
                    return true;
                }
            }
        }
    }
    return false;
}

// The message with its first hex (the two numbers after the letter) replaced.
std::string WithFirstHex(const std::string& message, const std::string& hex) {
    const std::size_t end = message.find(' ', message.find(' ') + 1);
    return message.substr(0, 1) + hex + message.substr(end);
}

// The first entry of `side` on the map that `wanted` accepts, and its hex.
CStackEntry* FindEntry(CBattle& battle, int side, CHexLocation& hex,
                       const std::function<bool(const CStackEntry&)>& wanted) {
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            for (CStackEntry& entry : battle.m_stacks.At(column, row)) {
                if (entry.GetSide() == side && wanted(entry)) {
                    hex = CHexLocation(column, row);
                    return &entry;
                }
            }
        }
    }
    return nullptr;
}

// A hex of `side` with an empty neighbour that `wanted` accepts.
bool FindStackBeside(const CBattle& battle, int side, CHexLocation& stack, CHexLocation& next,
                     const std::function<bool(CHexLocation)>& wanted) {
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            if (battle.GetOccupyingSide(column, row) != side) {
                continue;
            }
            for (int bit = 1; bit <= CHexDirection::kUpperLeft; bit <<= 1) {
                const CHexLocation to = NeighbourOf(column, row, CHexDirection(bit));
                if (battle.m_map.IsOnMap(to) && battle.GetStack(to.m_column, to.m_row) == nullptr &&
                    wanted(to)) {
                    stack = CHexLocation(column, row);
                    next = to;
                    return true;
                }
            }
        }
    }
    return false;
}

// An empty hex at least `distance` hexes from `from`.
CHexLocation FindEmptyHexAway(const CBattle& battle, CHexLocation from, int distance) {
    for (int column = 0; column < battle.m_map.GetWidth(); ++column) {
        for (int row = 0; row < battle.m_map.GetHeight(); ++row) {
            const CHexLocation hex(column, row);
            if (HexDistance(hex, from) >= distance && battle.GetStack(column, row) == nullptr &&
                battle.m_map.GetTerrain(column, row) != kWater) {
                return hex;
            }
        }
    }
    return CHexLocation::None();
}

// One attack: what it is, the messages it sends (to everyone, as the game sends orders, or to
// the host alone), and why the host's log says it dropped each (none: it says nothing, for a
// message it could not read).
struct Attack {
    std::string what;
    std::vector<std::string> messages;
    std::uint32_t to = kEveryone;
    const char* dropped = nullptr;
};

class HostileCallerTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        RegisterModesDialogTemplates();
        m_driver = std::make_unique<platform::DialogDriver>();
        // A battle taken up shows the phase box (a click ends it); the host's start asks its
        // name and the connection.
        m_driver->OnDialog(CPhaseDialog::kTemplateName,
                           [](platform::Dialog& d) { d.EndDialog(platform::kIdOk); });
        m_driver->OnDialog(CPlayerDialog::kTemplate, [](platform::Dialog& d) {
            d.SetControlText(CPlayerDialog::kName, "Hanna");
            d.PressButton(platform::kIdOk);
        });
        m_driver->OnDialog("ConnectionDialog",
                           [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        // The host takes any free port.
        platform::Profile::Get().WriteInt("Network", "port", 0);
        SetSessionLogSink([this](std::string_view line) { m_log.emplace_back(line); });
        MakeFrame(false);
        if (HasFatalFailure()) {
            return;
        }
        Frame().OnDirectPlayHost();
        ASSERT_EQ(Frame().GetPlayMode(), kNetworkHost);
        ASSERT_NE(Frame().GetNetLink(), nullptr);
        m_port = Frame().GetNetLink()->GetLocalPort();
        // A session starts empty; the host then opens the battle it offers.
        ASSERT_TRUE(StartDemoBattle(Frame().GetBattle()));
        ASSERT_TRUE(Frame().OnBattleLoaded());
        Pump();
        ASSERT_GT(CountStackEntries(Frame().GetBattle()), 0);
    }

    void TearDown() override {
        m_caller.Disconnect();
        App().SetMainWindow(nullptr);
        m_frame.reset();
        m_driver.reset();
        SetSessionLogSink({});
        MainFrameTest::TearDown();
    }

    // Runs the host (its window messages and its link) and reads the caller's connection until
    // `done` holds; false when it did not in time.
    bool PumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            m_caller.Poll();
            if (done()) {
                return true;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            Pump();
            Frame().OnNetMessage();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // Asks the host, on a connection of its own, for its session; the session's instance, or
    // none when it did not answer.
    std::optional<std::string> Enumerate() {
        hostile::Caller asker(kPatience);
        if (!asker.Connect(m_port) || !asker.Send(hostile::kEnumRequest, Guid(kApplicationGuid))) {
            return std::nullopt;
        }
        std::optional<std::string> reply;
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!reply && !asker.IsClosed() && std::chrono::steady_clock::now() < deadline) {
            asker.Poll();
            reply = asker.Take(hostile::kEnumReply);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!reply || reply->size() < hostile::kGuidSize) {
            return std::nullopt;
        }
        return reply->substr(0, hostile::kGuidSize);
    }

    // A new connection that greets: the caller's id, or 0 when the host did not welcome it.
    std::uint32_t Greet(const std::string& instance, const std::string& name) {
        std::string hello = Guid(kApplicationGuid);
        hostile::AppendWord(hello, hostile::kProtocolVersion);
        hello += instance;
        hello += name;
        if (!m_caller.Connect(m_port) || !m_caller.Send(hostile::kHello, hello)) {
            return 0;
        }
        std::optional<std::string> welcome;
        if (!PumpUntil([&] { return (welcome = m_caller.Take(hostile::kWelcome)).has_value(); }) ||
            welcome->size() != 8 || hostile::WordAt(*welcome, 4) != kHostId) {
            return 0;
        }
        return hostile::WordAt(*welcome, 0);
    }

    // Everything a proper caller does: asks for the session, greets, waits for the battle,
    // says it joined on the side opposite the host (and so commands it) and sends its key; or
    // joins the host's own side, under the host's command.
    void JoinAsTheGameDoes(int side = 1) {
        const std::optional<std::string> instance = Enumerate();
        ASSERT_TRUE(instance.has_value()) << "the host did not answer the enumeration";
        m_id = Greet(*instance, "Mallory");
        ASSERT_GT(m_id, kHostId) << "the host did not welcome the caller";
        std::optional<std::string> state;
        ASSERT_TRUE(PumpUntil([&] { return (state = m_caller.TakeMessage('s')).has_value(); }))
            << "the host did not send its battle";
        m_state = *state;
        ASSERT_NE(ReadFullState(m_state), nullptr) << "the whole state does not read";
        ASSERT_TRUE(m_caller.SendData(
            kHostId, "e" + std::to_string(m_id) + ' ' + std::to_string(side) + " Mallory"));
        if (side == 1) {
            ASSERT_TRUE(m_caller.SendData(kHostId, "kmallory's key"));
        }
        ASSERT_TRUE(Settle("joined"));
        ASSERT_EQ(Players(), side == 1 ? "0: 1 Hanna | 1: " + std::to_string(m_id) + " Mallory"
                                       : "0: 1 Hanna, " + std::to_string(m_id) + " Mallory | 1:");
        m_before = fixture::CanonicalDump(Frame().GetBattle());
        m_sessionBefore = Session();
    }

    // A chat line from the caller has reached the host: everything sent before it was handled.
    // The clock moves on by the time a player earns one more line, so that no settling line is
    // passed over as a flood.
    bool Settle(const std::string& tag) {
        const std::string line = "[" + tag + " " + std::to_string(++m_settles) + "]";
        Backend().AdvanceTime(CChatAllowance::kRefillMs);
        if (!m_caller.SendData(kEveryone, "c00" + line)) {
            return false;
        }
        return PumpUntil(
            [&] { return Frame().GetCommDialog().GetHistory().find(line) != std::string::npos; });
    }

    // Each side's players as "side: id name, ...", the commander first.
    std::string Players() {
        std::string text;
        for (int side = 0; side < 2; ++side) {
            text += side == 0 ? "0:" : " | 1:";
            const CPlayerList& list = Frame().GetPlayers(side);
            for (int i = 0; i < list.GetCount(); ++i) {
                text += (i == 0 ? " " : ", ") + std::to_string(list.GetAt(i)->m_id) + ' ' +
                        list.GetAt(i)->m_name.str();
            }
        }
        return text;
    }

    // What the session's own letters set at the host besides the battle.
    std::string Session() {
        return Players() + "; local side " + std::to_string(Frame().GetLocalSide()) + "; timer " +
               std::to_string(Frame().GetTurnTimerMinutes()) + "; local control " +
               std::to_string(Frame().IsLocalControl());
    }

    // Sends each attack, waits until the host has handled it, and finds the host as it was.
    // `dropped` stands for the attacks that name no reason of their own.
    void ExpectNoneChangesTheHost(const std::vector<Attack>& attacks,
                                  const char* dropped = nullptr) {
        for (const Attack& attack : attacks) {
            SCOPED_TRACE(attack.what);
            m_log.clear();
            for (const std::string& message : attack.messages) {
                ASSERT_TRUE(m_caller.SendData(attack.to, message));
            }
            ASSERT_TRUE(Settle(attack.what)) << "the host did not hear the caller again";
            ExpectBattleAsBefore();
            EXPECT_EQ(Session(), m_sessionBefore);
            if (const char* why = attack.dropped != nullptr ? attack.dropped : dropped) {
                EXPECT_EQ(m_log.size(), attack.messages.size()) << Log();
                for (const std::string& line : m_log) {
                    EXPECT_NE(line.find(why), std::string::npos) << line;
                }
            }
        }
    }

    // The host's battle is byte for byte what it was; when not, the lines that differ are
    // shown, and the next attack is judged against what this one left.
    void ExpectBattleAsBefore() {
        const std::string now = fixture::CanonicalDump(Frame().GetBattle());
        if (now == m_before) {
            return;
        }
        std::istringstream was(m_before);
        std::istringstream is(now);
        std::string difference;
        std::string a;
        std::string b;
        for (int line = 1;; ++line) {
            a.clear();
            b.clear();
            const bool more = static_cast<bool>(std::getline(was, a));
            if (!std::getline(is, b) && !more) {
                break;
            }
            if (a != b) {
                difference += std::to_string(line) + ": \"" + a + "\" became \"" + b + "\"\n";
            }
        }
        ADD_FAILURE() << "the host's battle changed:\n"
                      << difference << "the host's log said:\n"
                      << Log();
        m_before = now;
    }

    std::string Log() const {
        std::string text;
        for (const std::string& line : m_log) {
            text += line + '\n';
        }
        return text;
    }

    // The caller's id as its messages write it.
    std::string Id() const { return std::to_string(m_id); }

    std::unique_ptr<platform::DialogDriver> m_driver;
    hostile::Caller m_caller{kPatience};
    std::uint16_t m_port = 0;
    std::uint32_t m_id = 0;
    std::string m_state;  // the whole state the host sent the caller
    std::string m_before;
    std::string m_sessionBefore;
    std::vector<std::string> m_log;
    int m_settles = 0;
};

// The attacker's copy, changed as a modified game would change it, and the messages that tell
// of it: the host's own units moved and turned.
struct ForgedOrders {
    std::string move;       // 'x': a host's stack into the empty hex beside it
    std::string turn;       // 'o': a host's stack turned
    std::string hexStack;   // 'h': the turned stack with its seen values
    std::string hexChange;  // 'g': the turned stack
    std::string fire;       // 'f': the host's unit fires at the hex beside it
    std::string fullState;  // 's': the battle with the host's stack moved
    std::string melee;      // 'a': a melee at the host's hex
    CHexLocation stack;
};

ForgedOrders ForgeHostOrders(const std::string& state, int senderSide) {
    ForgedOrders forged;
    std::unique_ptr<CBattle> moved = ReadFullState(state);
    std::unique_ptr<CBattle> turned = ReadFullState(state);
    CHexLocation room;
    if (!moved || !turned || !FindStackWithRoom(*moved, 0, forged.stack, room)) {
        ADD_FAILURE() << "no stack of the host's side with room beside it";
        return forged;
    }
    const CHexLocation at = forged.stack;
    forged.fire = CMessageBuilder(*moved).FireResult(1, at, CHexDirection(1), room);
    CSelection top = {1};
    moved->MoveEntries(at.m_column, at.m_row, room.m_column, room.m_row, top);
    forged.move = CMessageBuilder(*moved).Move(at, room);
    forged.fullState = CMessageBuilder(*moved).FullState(senderSide);
    turned->TurnClockwise(at.m_column, at.m_row, {1});
    forged.turn = CMessageBuilder(*turned).StackChange(at);
    forged.hexStack = CMessageBuilder(*turned).HexStack(at);
    forged.hexChange = CMessageBuilder(*turned).HexChange(at);
    forged.melee = CMessageBuilder::MeleeHex(at);
    return forged;
}

// The messages that once did harm: a unit path naming nothing (it replaced the host's stacks),
// a loss list naming a unit that does not exist, negative ammunition and tallies.
const std::string kNoSuchUnitMove =
    "x9 5 1 5.5.5.5 2 2 2 0 0 131072 0 0 -1 0 0 0 0 64 0 9 6 1 5.5.5.5 2 2 2 0 0 131072 0 0 -1 0 0 "
    "0 0 64 0";
const std::string kNoSuchUnitLoss = "l1\n99.99.99.99 2 2 2 0 0 131072 9 5 1 0";
const std::string kNegativeTotals = "v-5 -2147483648 -1 -1 -1 -1 -1 -1 -1 -1";

}  // namespace

// On the host's own turn the caller may give no order and no setting: the sender table turns
// every one away before a field is read.
TEST_F(HostileCallerTest, OnTheHostsTurnNothingTheCallerSendsChangesTheHost) {
    ASSERT_NO_FATAL_FAILURE(JoinAsTheGameDoes());
    ASSERT_EQ(Frame().GetBattle().m_clock.m_side, 0);
    ASSERT_TRUE(Frame().IsLocalControl());
    const ForgedOrders forged = ForgeHostOrders(m_state, 1);
    ASSERT_FALSE(HasFailure());
    ExpectNoneChangesTheHost(
        {
            // Three phase advances once took the host's clock into the next turn.
            {"three phase advances", {"p", "p", "p"}},
            {"a unit path naming nothing", {kNoSuchUnitMove}},
            {"a loss of a unit that does not exist", {kNoSuchUnitLoss}},
            {"negative ammunition and tallies", {kNegativeTotals}},
            {"the host's stack moved", {forged.move}},
            {"the host's stack turned", {forged.turn, forged.hexChange, forged.hexStack}},
            {"the host's unit fires", {forged.fire}},
            {"a melee at the host's hex", {forged.melee}},
            {"arrivals, releases and placements", {"i1", "i0", "w1", "w0", "r1", "r0"}},
            {"an exit objective",
             {"b" + std::to_string(forged.stack.m_column) + ' ' +
              std::to_string(forged.stack.m_row) + " -5"}},
            {"the host's command report", {"n0 All is lost"}},
            {"the whole state with the host's stack moved", {forged.fullState}},
            {"the whole state claiming the host's side", {ForgeHostOrders(m_state, 0).fullState}},
            // The session's settings are the host's.
            {"a turn timer", {"A5", "A0"}},
            {"the caller put on the host's side", {"d0 " + Id() + " Mallory"}},
            {"the host put on the caller's side", {"d1 1 Hanna", "u1 1 Hanna"}},
            {"the sides swapped", {"q"}},
            {"the caller moved to the host's side", {"u0 " + Id() + " Mallory"}},
            {"the caller promoted over the host", {"y1 0", "y2 0", "y0 1"}},
            // A caller announces himself once, in his own name.
            {"a second join in the host's name", {"e1 0 Hanna"}, kHostId},
            {"a second join in its own name", {"e" + Id() + " 0 Mallory"}, kHostId},
            {"a join in a stranger's name", {"e77 0 Trudy"}, kHostId},
            // The host's side is handed out by its commander, and done by its players.
            {"the host's side handed out", {"t0 " + Id() + " 0", "t0 1 0"}},
            {"done in the host's name", {"j1"}},
            {"the timer ran out for the host", {"z"}},
        },
        ("from player " + Id() + ": ").c_str());
    // Still the host's turn, under its control, as the dump says too.
    EXPECT_EQ(Frame().GetBattle().m_clock.m_side, 0);
    EXPECT_TRUE(Frame().IsLocalControl());
}

// On the caller's own turn the sender table lets its orders through: then every field is
// checked against the battle, and the host's units stay the host's.
TEST_F(HostileCallerTest, OnTheCallersTurnNoFieldTheBattleCannotHoldChangesTheHost) {
    ASSERT_NO_FATAL_FAILURE(JoinAsTheGameDoes());
    Frame().GetBattle().m_clock.m_side = 1;
    m_before = fixture::CanonicalDump(Frame().GetBattle());
    m_sessionBefore = Session();
    const ForgedOrders forged = ForgeHostOrders(m_state, 0);
    ASSERT_FALSE(HasFailure());
    const std::string truncated = "s1\n" + m_state.substr(3, m_state.size() / 2);
    ExpectNoneChangesTheHost({
        {"a unit path naming nothing", {kNoSuchUnitMove}},
        {"a loss of a unit that does not exist", {kNoSuchUnitLoss}},
        {"negative ammunition and tallies", {kNegativeTotals}},
        {"the host's stack moved", {forged.move}, kEveryone, "does not command"},
        {"the host's stack turned", {forged.turn}, kEveryone, "does not command"},
        {"the host's stack moved from a hex off the map", {WithFirstHex(forged.move, "1000 1000")}},
        {"the host's stack moved from no hex", {WithFirstHex(forged.move, "-1 -1")}},
        {"a stack of two thousand million entries",
         {"o" + std::to_string(forged.stack.m_column) + ' ' + std::to_string(forged.stack.m_row) +
          " 2147483647 1.1"}},
        {"a loss list of two thousand million entries", {"l2147483647\n1.1"}},
        {"a placement past the arrivals", {"r999", "r-1"}},
        {"a unit firing that does not exist",
         {"fnobody 1 1 " + std::to_string(forged.stack.m_column) + ' ' +
          std::to_string(forged.stack.m_row) + " 1 0 0"}},
        {"an exit objective of no value", {"b0 0 0", "b-1 -1 -5"}},
        {"the whole state claiming the host's side",
         {forged.fullState},
         kEveryone,
         "plays a side it does not"},
        {"the whole state cut in half", {truncated}},
    });
    EXPECT_EQ(Frame().GetBattle().m_clock.m_side, 1);
}

// On its own turn the caller commands its side, and its copy's orders go through the sender
// table; the host's copy still takes from them only what its own rules could have made: what the
// game's caller once forged there is dropped, and an honest move still plays.
TEST_F(HostileCallerTest, OnTheCallersTurnOnlyWhatTheRulesCouldMakeChangesTheHost) {
    ASSERT_NO_FATAL_FAILURE(JoinAsTheGameDoes());
    CBattle& host = Frame().GetBattle();
    host.m_clock.m_side = 1;
    // One of the caller's units has lost men, as both copies know.
    const auto wound = [](CBattle& battle, CHexLocation& hex) {
        CStackEntry* hurt = FindEntry(battle, 1, hex, [](const CStackEntry& e) {
            return e.IsCombatUnit() && e.m_strength > 20;
        });
        if (hurt != nullptr) {
            hurt->m_strength -= 9;
        }
        return hurt;
    };
    CHexLocation wounded;
    const CStackEntry* hurt = wound(host, wounded);
    ASSERT_NE(hurt, nullptr);
    m_before = fixture::CanonicalDump(host);
    m_sessionBefore = Session();

    // The caller's copy, at its own turn; each forgery starts from it.
    const auto copy = [this, &wound] {
        std::unique_ptr<CBattle> battle = ReadFullState(m_state);
        EXPECT_NE(battle, nullptr);
        battle->m_clock.m_side = 1;
        CHexLocation hex;
        wound(*battle, hex);
        return battle;
    };
    std::unique_ptr<CBattle> mine = copy();
    CHexLocation stack;
    CHexLocation room;
    ASSERT_TRUE(FindStackBeside(*mine, 1, stack, room, [](CHexLocation) { return true; }));
    // A stack carried eighteen hexes in one move.
    std::string far;
    {
        std::unique_ptr<CBattle> a = copy();
        const CHexLocation away = FindEmptyHexAway(*a, stack, 18);
        ASSERT_FALSE(away.IsNone());
        CSelection all;
        const std::size_t entries = a->GetStackList(stack.m_column, stack.m_row)->GetCount();
        for (std::size_t i = 1; i <= entries; ++i) {
            all.push_back(static_cast<int>(i));
        }
        a->MoveEntries(stack.m_column, stack.m_row, away.m_column, away.m_row, all);
        far = CMessageBuilder(*a).Move(stack, away);
    }
    // A unit walked into the river where there is no bridge or ford.
    std::string wade;
    {
        std::unique_ptr<CBattle> a = copy();
        CHexLocation bank;
        CHexLocation water;
        ASSERT_TRUE(FindStackBeside(*a, 1, bank, water, [&a](CHexLocation hex) {
            return a->m_map.GetTerrain(hex.m_column, hex.m_row) == kWater &&
                   !a->HasBridge(hex.m_column, hex.m_row) &&
                   !a->IsRoadOverWater(hex.m_column, hex.m_row);
        })) << "no stack of the caller's on a river bank";
        CSelection top = {1};
        a->MoveEntries(bank.m_column, bank.m_row, water.m_column, water.m_row, top);
        wade = CMessageBuilder(*a).Move(bank, water);
    }
    // A step that spends no points: the same stack could walk on for ever.
    std::string free;
    {
        std::unique_ptr<CBattle> a = copy();
        CSelection top = {1};
        a->MoveEntries(stack.m_column, stack.m_row, room.m_column, room.m_row, top);
        free = CMessageBuilder(*a).Move(stack, room);
    }
    // The wounded unit healed, and a leader raised to a strength no command gives.
    std::string heal;
    std::string giant;
    {
        std::unique_ptr<CBattle> a = copy();
        CHexLocation at;
        CStackEntry* healed = FindEntry(
            *a, 1, at, [](const CStackEntry& e) { return e.IsCombatUnit() && e.m_strength > 20; });
        ASSERT_TRUE(healed != nullptr && at == wounded);
        healed->m_strength += 9;
        heal = CMessageBuilder(*a).StackChange(at);
        CStackEntry* leader =
            FindEntry(*a, 1, at, [](const CStackEntry& e) { return e.IsLeader(); });
        ASSERT_NE(leader, nullptr);
        leader->m_strength = 1050;
        giant = CMessageBuilder(*a).StackChange(at);
    }
    // The host's units far from the caller's wiped out, set to strength 1 by a hex with its
    // seen values, and by a whole battle.
    std::string wipe;
    std::string weaken;
    std::string weakened;
    {
        std::unique_ptr<CBattle> a = copy();
        CHexLocation at;
        CStackEntry* victim =
            FindEntry(*a, 0, at, [](const CStackEntry& e) { return e.IsCombatUnit(); });
        ASSERT_NE(victim, nullptr);
        victim->m_strength = 1;
        weaken = CMessageBuilder(*a).HexStack(at);
        weakened = CMessageBuilder(*a).FullState(1);
        a->m_stacks.Clear(at.m_column, at.m_row);
        wipe = CMessageBuilder(*a).HexChange(at);
    }
    ExpectNoneChangesTheHost({
        {"a stack moved eighteen hexes in one message", {far}, kEveryone, "not neighbours"},
        {"a unit moved onto the water", {wade}, kEveryone, "water"},
        {"a move that spends no points", {free}, kEveryone, "as the move leaves them"},
        {"a wounded unit healed", {heal}, kEveryone, "raises a unit's strength"},
        {"a leader raised to strength 1050", {giant}, kEveryone, "raises a unit's strength"},
        {"the host's units wiped out with no fire near them", {wipe}, kEveryone, "off the map"},
        {"a host unit set to strength 1", {weaken}, kEveryone, "does not command"},
        {"a whole battle with a host unit at strength 1",
         {weakened},
         kEveryone,
         "does not command"},
    });

    // An honest move, made as the caller's copy makes it, plays; a second one after it too; the
    // first sent again would put the stack on the map twice. The walk is the first of the
    // caller's top units that can take two steps.
    std::string first;
    std::string second;
    std::string mover;
    CHexLocation beyond = CHexLocation::None();
    for (int column = 0; column < mine->m_map.GetWidth() && second.empty(); ++column) {
        for (int row = 0; row < mine->m_map.GetHeight() && second.empty(); ++row) {
            if (mine->GetOccupyingSide(column, row) != 1) {
                continue;
            }
            const CHexLocation from(column, row);
            for (int bit = 1; bit <= CHexDirection::kUpperLeft && second.empty(); bit <<= 1) {
                const CHexLocation via = NeighbourOf(from, CHexDirection(bit));
                std::unique_ptr<CBattle> walk = copy();
                CSelection top = {1};
                CText capture;
                if (!walk->m_map.IsOnMap(via) || walk->GetStack(via.m_column, via.m_row) ||
                    !walk->TryMoveUnits(column, row, via.m_column, via.m_row, top, capture)) {
                    continue;
                }
                for (int on = 1; on <= CHexDirection::kUpperLeft; on <<= 1) {
                    const CHexLocation to = NeighbourOf(via, CHexDirection(on));
                    CSelection moved = {1};
                    if (to != from && walk->m_map.IsOnMap(to) &&
                        walk->GetStack(to.m_column, to.m_row) == nullptr &&
                        walk->TryMoveUnits(via.m_column, via.m_row, to.m_column, to.m_row, moved,
                                           capture)) {
                        std::unique_ptr<CBattle> once = copy();
                        once->TryMoveUnits(column, row, via.m_column, via.m_row, top, capture);
                        first = CMessageBuilder(*once).Move(from, via);
                        second = CMessageBuilder(*walk).Move(via, to);
                        mover = walk->m_oob.GetPath(walk->GetStack(to.m_column, to.m_row)->m_unit)
                                    .str();
                        beyond = to;
                        break;
                    }
                }
            }
        }
    }
    ASSERT_FALSE(second.empty()) << "no unit of the caller's can take two steps";
    m_log.clear();
    ASSERT_TRUE(m_caller.SendData(kEveryone, first));
    ASSERT_TRUE(m_caller.SendData(kEveryone, second));
    ASSERT_TRUE(Settle("honest moves"));
    EXPECT_TRUE(m_log.empty()) << Log();
    ASSERT_NE(host.GetStack(beyond.m_column, beyond.m_row), nullptr);
    EXPECT_EQ(host.m_oob.GetPath(host.GetStack(beyond.m_column, beyond.m_row)->m_unit).str(),
              mover);
    m_before = fixture::CanonicalDump(host);
    ExpectNoneChangesTheHost({{"a move sent again", {first}, kEveryone, "not there"}});
    EXPECT_EQ(host.m_clock.m_side, 1);
}

// A caller who joins the host's own side plays under the host's command: during the host's turn
// the sender table lets its hexes and whole battles through, and the host's copy still keeps its
// units as they are.
TEST_F(HostileCallerTest, OnTheHostsSideACallerChangesNoneOfTheHostsUnits) {
    ASSERT_NO_FATAL_FAILURE(JoinAsTheGameDoes(0));
    ASSERT_EQ(Frame().GetBattle().m_clock.m_side, 0);
    std::unique_ptr<CBattle> a = ReadFullState(m_state);
    ASSERT_NE(a, nullptr);
    CHexLocation at;
    CStackEntry* victim =
        FindEntry(*a, 0, at, [](const CStackEntry& e) { return e.IsCombatUnit(); });
    ASSERT_NE(victim, nullptr);
    victim->m_strength = 1;
    const std::string weaken = CMessageBuilder(*a).HexStack(at);
    const std::string weakened = CMessageBuilder(*a).FullState(0);
    a->m_stacks.Clear(at.m_column, at.m_row);
    const std::string wipe = CMessageBuilder(*a).HexChange(at);
    const ForgedOrders forged = ForgeHostOrders(m_state, 0);
    ASSERT_FALSE(HasFailure());
    ExpectNoneChangesTheHost({
        {"a host unit set to strength 1", {weaken}, kEveryone, "does not command"},
        {"the host's units wiped out", {wipe}},
        {"a whole battle with a host unit at strength 1",
         {weakened},
         kEveryone,
         "does not command"},
        {"the host's stack moved", {forged.move}, kEveryone, "does not command"},
        {"the host's stack turned", {forged.turn}, kEveryone, "does not command"},
    });
    EXPECT_EQ(Players(), "0: 1 Hanna, " + Id() + " Mallory | 1:");
}

// Frames that are not a caller's message cost the connection that sent them, and only that:
// the host lives, its battle is as it was, and it answers and welcomes the next caller.
TEST_F(HostileCallerTest, BrokenFramesCostTheirConnectionAndTheHostServesTheNextCaller) {
    ASSERT_NO_FATAL_FAILURE(JoinAsTheGameDoes());
    // Messages the host cannot make sense of, on frames it can: the connection stays.
    ExpectNoneChangesTheHost({
        {"an empty message", {""}},
        {"bytes that name no letter", {std::string("\xff\xfe\x00junk", 7), "Z", "#p"}},
        {"a phase advance with fields", {"p p p", "p\n", std::string("p\0", 2)}},
        {"a megabyte of a move", {"x" + std::string(1 << 20, '9')}},
        {"nothing but blanks and line ends", {std::string(4096, ' '), std::string(4096, '\n')}},
    });
    // To nobody: the host neither takes it nor passes it on.
    ExpectNoneChangesTheHost({{"a phase advance for a player who is not there", {"p"}, 99}});

    const std::optional<std::string> instance = Enumerate();
    ASSERT_TRUE(instance.has_value());
    // The caller's departures, as the host tells of them.
    auto departures = [this] {
        int count = 0;
        for (const auto& box : m_driver->GetMessageBoxes()) {
            count += box.text == "Player 'Mallory' has left the game";
        }
        return count;
    };
    m_caller.Disconnect();
    ASSERT_TRUE(PumpUntil([&] { return departures() == 1; }));
    int departed = 1;
    struct Broken {
        const char* what;
        bool greets;  // sent after a greeting, or by a stranger
        std::string bytes;
    };
    const Broken broken[] = {
        {"a DATA frame longer than any message", true, hostile::Header(hostile::kData, 0xFFFFFFFF)},
        {"a kind byte that names no frame", true, hostile::Frame(0x42, "abc")},
        {"a DATA frame too short for its header", true, hostile::Frame(hostile::kData, "abc")},
        {"a system event from a caller", true,
         hostile::Frame(hostile::kSystem, std::string(8, '\0'))},
        {"a greeting longer than any greeting", false, hostile::Header(hostile::kHello, 2000)},
        {"DATA before any greeting", false,
         hostile::Frame(hostile::kData, hostile::DataPayload(kHostId, kHostId, "p"))},
        {"a greeting cut short", false, hostile::Frame(hostile::kHello, "short")},
    };
    for (const Broken& b : broken) {
        SCOPED_TRACE(b.what);
        if (b.greets) {
            m_id = Greet(*instance, "Mallory");
            ASSERT_GT(m_id, kHostId);
            ASSERT_TRUE(m_caller.SendData(kHostId, "e" + Id() + " 1 Mallory"));
            ASSERT_TRUE(Settle("greeted again"));
        } else {
            ASSERT_TRUE(m_caller.Connect(m_port));
        }
        ASSERT_TRUE(m_caller.Write(b.bytes));
        ASSERT_TRUE(PumpUntil([&] { return m_caller.IsClosed(); }))
            << "the host kept the connection";
        if (b.greets) {
            ++departed;
            ASSERT_TRUE(PumpUntil([&] { return departures() == departed; }))
                << "the host did not see the caller go";
        }
        ExpectBattleAsBefore();
        EXPECT_EQ(Players(), "0: 1 Hanna | 1:");
    }

    // The host lives: it answers the next caller, welcomes it, and hears it.
    EXPECT_EQ(Enumerate(), instance);
    m_id = Greet(*instance, "Nadia");
    ASSERT_GT(m_id, kHostId);
    ASSERT_TRUE(m_caller.SendData(kHostId, "e" + Id() + " 1 Nadia"));
    ASSERT_TRUE(Settle("welcome"));
    EXPECT_EQ(Players(), "0: 1 Hanna | 1: " + Id() + " Nadia");
    ExpectBattleAsBefore();
    EXPECT_TRUE(Frame().GetNetLink()->IsHost());
}
