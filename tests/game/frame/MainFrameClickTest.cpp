// The most derived frame: which order a click on the map means, the accelerators, the icons and
// the Help menu.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/GameClock.h"
#include "engine/HexMath.h"
#include "game/app/GameApp.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/FindDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "tests/game/OrderFrameFixture.h"

namespace {

using platform::Key;

// A frame whose local control and order dialog the test sets, and which records the orders its
// clicks chose; they are carried out only when asked.
class CClickTestFrame : public CCountingMainFrame {
public:
    bool IsLocalControl() const override { return m_local; }
    bool SetOrderDialogTarget(int column, int row) override {
        (void)column, (void)row;
        return m_orderDialog;
    }
    // The orders are looked at without the enemy's answering fire, which could remove the unit
    // a check looks at.
    bool AutomaticFireAt(int column, int row) override {
        (void)column, (void)row;
        return false;
    }

    bool m_local = true;
    bool m_orderDialog = false;
    bool m_carry = false;
    std::vector<MapOrder> m_orders;

protected:
    void CarryOut(MapOrder order, CHexLocation hex) override {
        m_orders.push_back(order);
        if (m_carry) {
            CCountingMainFrame::CarryOut(order, hex);
        }
    }
};

class MainFrameClickTest : public OrderFrameTest {
protected:
    void MakeClickFrame(const char* scenario) {
        auto frame = std::make_unique<CClickTestFrame>();
        m_click = frame.get();
        MakeFrameOn(scenario, std::move(frame));
    }

    CClickTestFrame& Click() { return *m_click; }

    // Where the hex's centre lies on the screen; the map scrolled to keep it in view.
    platform::Point ScreenPoint(CHexLocation hex) {
        CMapWindow& map = Frame().GetMapWindow();
        const platform::Point centre = map.GetHexCenter(hex.m_column, hex.m_row);
        const platform::Point offset = map.GetScrollOffset();
        return map.ClientToScreen({centre.x - offset.x, centre.y - offset.y});
    }

    // The side to move's first hex with every unit selected, a hex of the other side next to
    // it and an empty hex two or three hexes away, all in view.
    void SetUpContact() {
        const int side = Battle().m_clock.m_side;
        m_own = FirstHexOf(side);
        ASSERT_TRUE(Battle().m_map.IsOnMap(m_own));
        m_enemy = BringEnemyNextTo(m_own);
        ASSERT_TRUE(Battle().m_map.IsOnMap(m_enemy));
        m_empty = {};
        const CHexMap& map = Battle().m_map;
        for (int row = 0; row < map.GetHeight() && !map.IsOnMap(m_empty); ++row) {
            for (int column = 0; column < map.GetWidth(); ++column) {
                const int distance = HexDistance(m_own.m_column, m_own.m_row, column, row);
                if ((distance == 2 || distance == 3) && StackCount({column, row}) == 0) {
                    m_empty = {column, row};
                    break;
                }
            }
        }
        ASSERT_TRUE(map.IsOnMap(m_empty));
        Select(m_own, AllPositions(m_own));
        Frame().GetMapWindow().ScrollToHex(m_own.m_column, m_own.m_row, true);
        Pump();
    }

    // The artillery dialog shown with its first gun current, moved off the map's middle.
    void ShowArtillery() {
        Frame().ExecuteCommand(kCommandArtillery);
        CArtDialog* dialog = Frame().GetArtDialog();
        ASSERT_TRUE(dialog->IsShowing()) << Status();
        ASSERT_NE(dialog->GetCurrentEntry(), nullptr);
        dialog->MoveTo({0, 768 - dialog->GetRect().Height()});
        Pump();
    }

    void RightClick(CHexLocation hex, platform::Modifiers modifiers) {
        Backend().Click(ScreenPoint(hex), platform::MouseButton::kRight, modifiers);
        Pump();
    }

    CClickTestFrame* m_click = nullptr;
    CHexLocation m_own;
    CHexLocation m_enemy;
    CHexLocation m_empty;
};

// The conditions a click is decided by, and the order it must give.
struct ClickCase {
    const char* name;
    bool local;
    bool orderDialog;
    bool artillery;
    bool fireMode;
    bool ctrl;
    bool meleePhase;
    bool meleeTarget;
    MapOrder right;
    MapOrder altRight;
};

TEST_F(MainFrameClickTest, RightClickPrecedenceWithAndWithoutAlt) {
    MakeClickFrame(kUnphased);
    SetUpContact();
    const MapOrder kRefused = MapOrder::kRemoteRefusal;
    // Each row turns on every condition below the rule it tests, so that the rule is seen to
    // win over all of them.
    const ClickCase cases[] = {
        {"remote", false, true, true, true, true, true, true, kRefused, kRefused},
        {"order dialog", true, true, true, true, true, true, true, MapOrder::kOrderTarget,
         MapOrder::kArtilleryFire},
        {"artillery entry", true, false, true, true, true, true, true, MapOrder::kArtilleryFire,
         MapOrder::kArtilleryFire},
        {"fire mode", true, false, false, true, false, true, true, MapOrder::kFire,
         MapOrder::kFire},
        {"Ctrl in move mode", true, false, false, false, true, true, true, MapOrder::kFire,
         MapOrder::kFire},
        {"Ctrl in fire mode", true, false, false, true, true, false, false, MapOrder::kMove,
         MapOrder::kPathMove},
        {"melee phase", true, false, false, false, false, true, true, MapOrder::kBeginMelee,
         MapOrder::kMelee},
        {"melee phase, no target", true, false, false, false, false, true, false,
         MapOrder::kBeginMelee, MapOrder::kPathMove},
        {"melee target", true, false, false, false, false, false, true, MapOrder::kMelee,
         MapOrder::kMelee},
        {"plain", true, false, false, false, false, false, false, MapOrder::kMove,
         MapOrder::kPathMove},
    };
    const int movementPhase = Battle().m_clock.m_phase;
    ASSERT_NE(movementPhase, kMeleePhase);
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        Click().HideToolDialogs();
        Click().m_local = true;
        if (c.artillery) {
            ShowArtillery();
        }
        Click().SetMoveMode(!c.fireMode);
        Click().m_local = c.local;
        Click().m_orderDialog = c.orderDialog;
        Battle().m_clock.m_phase = c.meleePhase ? kMeleePhase : movementPhase;
        const CHexLocation hex = c.meleeTarget ? m_enemy : m_empty;
        const platform::Modifiers ctrl = c.ctrl ? platform::Modifiers{platform::kModCtrl} : 0u;
        for (const auto& [alt, expected] :
             {std::pair{0u, c.right}, std::pair{unsigned{platform::kModAlt}, c.altRight}}) {
            Click().m_orders.clear();
            RightClick(hex, ctrl | alt);
            EXPECT_EQ(Click().m_orders, std::vector<MapOrder>{expected}) << "Alt " << alt;
            // A right click never moves the hot spot.
            EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), m_own);
        }
    }
    Battle().m_clock.m_phase = movementPhase;
}

TEST_F(MainFrameClickTest, DragEndPrecedence) {
    MakeClickFrame(kUnphased);
    SetUpContact();
    struct DragCase {
        const char* name;
        bool local;
        bool selected;
        bool fireMode;
        bool meleeTarget;
        MapOrder expected;
    };
    const DragCase cases[] = {
        {"remote", false, true, true, true, MapOrder::kRemoteRefusal},
        {"nothing selected", true, false, true, true, MapOrder::kHotSpotOnly},
        {"fire mode", true, true, true, true, MapOrder::kFire},
        {"melee target", true, true, false, true, MapOrder::kMelee},
        {"plain", true, true, false, false, MapOrder::kPathMove},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(m_own, AllPositions(m_own));
        if (!c.selected) {
            Frame().GetInfoArea().SelectNone();
        }
        Click().SetMoveMode(!c.fireMode);
        Click().m_local = c.local;
        Click().m_orders.clear();
        Backend().AdvanceTime(1000);  // so that the press is no double click
        Backend().MouseDown(ScreenPoint(m_own));
        Backend().MouseUp(ScreenPoint(c.meleeTarget ? m_enemy : m_empty));
        Pump();
        EXPECT_EQ(Click().m_orders, std::vector<MapOrder>{c.expected});
    }
    // A release on the hot spot after the press orders nothing.
    Select(m_own, {0});
    Click().m_orders.clear();
    Backend().AdvanceTime(1000);
    Backend().MouseDown(ScreenPoint(m_own));
    Backend().MouseUp(ScreenPoint(m_own));
    Pump();
    EXPECT_TRUE(Click().m_orders.empty());
}

TEST_F(MainFrameClickTest, OrdersAreCarriedOutOnTheBattle) {
    MakeClickFrame(kUnphased);
    SetUpContact();
    Click().m_carry = true;
    Click().SetMoveMode(true);

    // Without local control every order is refused and the battle is unchanged, while a plain
    // left click still moves the hot spot.
    Click().m_local = false;
    const int before = StackCount(m_own);
    RightClick(m_empty, 0);
    EXPECT_EQ(Status(), "Invalid command while under Remote Control");
    EXPECT_EQ(StackCount(m_own), before);
    Backend().Click(ScreenPoint(m_empty));
    Pump();
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), m_empty);
    Frame().GetInfoArea().SelectAll();
    Backend().AdvanceTime(1000);
    Backend().MouseDown(ScreenPoint(m_empty));
    Backend().MouseUp(ScreenPoint(m_own));
    Pump();
    EXPECT_EQ(Status(), "Invalid command while under Remote Control");
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), m_empty);
    Frame().OnMapDoubleClick();
    EXPECT_EQ(Status(), "Cannot select units while under Remote Control");

    // A drag with nothing selected only moves the hot spot.
    Click().m_local = true;
    Select(m_own, {});
    Frame().GetInfoArea().SelectNone();
    Backend().AdvanceTime(1000);
    Backend().MouseDown(ScreenPoint(m_own));
    Backend().MouseUp(ScreenPoint(m_empty));
    Pump();
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), m_empty);
    EXPECT_EQ(StackCount(m_own), before);
    EXPECT_FALSE(Frame().IsModified());

    // The order dialog's target: the hot spot goes to the clicked hex.
    Select(m_own, {0});
    Click().m_orderDialog = true;
    RightClick(m_empty, 0);
    EXPECT_EQ(Frame().GetMapWindow().GetHotSpot(), m_empty);
    Click().m_orderDialog = false;

    // A double click selects the whole hex; a plain right click next door moves the selection.
    Select(m_own, {});
    Frame().OnMapDoubleClick();
    EXPECT_EQ(Frame().GetInfoArea().GetSelectionList().GetSelCount(), before);
    // The first empty neighbour the unit may enter (water refuses it).
    CHexLocation next;
    for (const int d : {1, 2, 4, 8, 16, 32}) {
        CHexLocation n;
        if (!Battle().m_map.GetNeighbour(CHexDirection(d), m_own.m_column, m_own.m_row, n) ||
            StackCount(n) != 0) {
            continue;
        }
        Select(m_own, {0});
        RightClick(n, 0);
        if (StackCount(n) != 0) {
            next = n;
            break;
        }
        EXPECT_FALSE(Frame().IsModified()) << Status();
    }
    ASSERT_TRUE(Battle().m_map.IsOnMap(next));
    EXPECT_EQ(StackCount(next), 1) << Status();
    EXPECT_EQ(StackCount(m_own), before - 1);
    EXPECT_TRUE(Frame().IsModified());
}

TEST_F(MainFrameClickTest, ARightClickInTheMeleePhaseDeclaresTheDefendingHex) {
    MakeClickFrame(kPhased);
    SetUpContact();
    Click().m_carry = true;
    Battle().m_clock.m_phase = kMeleePhase;
    RightClick(m_enemy, 0);
    EXPECT_EQ(Click().m_orders, std::vector<MapOrder>{MapOrder::kBeginMelee});
    EXPECT_EQ(Battle().m_defendingHex, m_enemy) << Status();
}

// The keys of "ProgramAccel", each with its command; keypad digits are the keypad's own keys.
std::map<std::pair<Key, platform::Modifiers>, int> ExpectedAccelerators() {
    const auto letter = [](char c) { return static_cast<Key>(c); };
    const auto keypad = [](int d) { return static_cast<Key>(static_cast<int>(Key::kNumpad0) + d); };
    const auto function = [](int n) {
        return static_cast<Key>(static_cast<int>(Key::kF1) + n - 1);
    };
    return {
        {{letter('N'), 0}, 1503},
        {{letter('N'), platform::kModCtrl}, 1503},
        {{letter('U'), 0}, 311},
        {{keypad(0), 0}, 307},
        {{keypad(1), 0}, 1601},
        {{keypad(2), 0}, 1602},
        {{keypad(3), 0}, 1603},
        {{keypad(4), 0}, 305},
        {{Key::kDelete, 0}, 305},
        {{letter('L'), 0}, 305},
        {{keypad(5), 0}, 306},
        {{keypad(6), 0}, 304},
        {{Key::kPageDown, 0}, 304},
        {{letter('R'), 0}, 304},
        {{keypad(7), 0}, 1604},
        {{keypad(8), 0}, 1605},
        {{keypad(9), 0}, 1606},
        {{function(1), 0}, 1401},
        {{function(2), 0}, 1402},
        {{Key::kHome, 0}, 1607},
        {{letter('F'), 0}, 1607},
        {{Key::kEnd, 0}, 1608},
        {{letter('B'), 0}, 1608},
        {{letter('C'), 0}, 1504},
        {{letter('J'), 0}, 713},
        {{letter('X'), 0}, 309},
        {{letter('Z'), 0}, 1505},
        {{function(8), 0}, 1609},
        {{function(7), 0}, 1610},
        {{function(6), 0}, 1611},
        {{function(5), 0}, 1612},
        {{letter('1'), 0}, 716},
        {{letter('2'), 0}, 717},
        {{letter('3'), 0}, 719},
        {{letter('4'), 0}, 718},
        {{Key::kSpace, 0}, 1613},
        // With Alt the keypad moves are moves by column.
        {{keypad(1), platform::kModAlt}, 1601},
        {{keypad(2), platform::kModAlt}, 1602},
        {{keypad(3), platform::kModAlt}, 1603},
        {{keypad(7), platform::kModAlt}, 1604},
        {{keypad(8), platform::kModAlt}, 1605},
        {{keypad(9), platform::kModAlt}, 1606},
    };
}

TEST(GameAcceleratorsTest, TheTableIsExactlyTheGamesKeysWithNoKeyTwice) {
    RegisterMainFrameResources();
    const platform::AcceleratorTable* table =
        platform::Resources::Get().FindAccelerators("ProgramAccel");
    ASSERT_NE(table, nullptr);
    std::map<std::pair<Key, platform::Modifiers>, int> found;
    for (const platform::Accelerator& a : table->entries) {
        const bool fresh = found.emplace(std::pair{a.key, a.modifiers}, a.command).second;
        EXPECT_TRUE(fresh) << "key " << static_cast<int>(a.key) << " twice";
    }
    EXPECT_EQ(found, ExpectedAccelerators());
}

TEST_F(MainFrameClickTest, KeysReachTheirCommandsThroughTheFrame) {
    MakeClickFrame(kUnphased);
    // The view keys: "3" is the 3D zoom-out view, "4" the 3D normal view.
    Backend().PressKey(static_cast<Key>('3'));
    Pump();
    EXPECT_EQ(Frame().GetShownView(), 3);
    Backend().PressKey(static_cast<Key>('4'));
    Pump();
    EXPECT_EQ(Frame().GetShownView(), 0);

    // Keypad 4 turns the selected unit counterclockwise, Delete too, keypad 6 back.
    SetUpContact();
    Select(m_own, {0});
    const auto facing = [&] {
        return Battle().GetStackList(m_own.m_column, m_own.m_row)->GetFirst()->GetFacing();
    };
    const auto start = facing();
    Backend().PressKey(static_cast<Key>(static_cast<int>(Key::kNumpad0) + 4));
    Pump();
    EXPECT_NE(facing(), start) << Status();
    Select(m_own, {0});
    Backend().PressKey(static_cast<Key>(static_cast<int>(Key::kNumpad0) + 6));
    Pump();
    EXPECT_EQ(facing(), start) << Status();
}

TEST_F(MainFrameClickTest, KeysTypedIntoAModelessDialogGiveNoOrders) {
    MakeClickFrame(kUnphased);
    Click().m_carry = true;
    SetUpContact();
    CFindDialog::RegisterTemplate();
    CFindDialog find(&Frame(), Battle());
    ASSERT_TRUE(find.CreateModeless(&Frame()));
    find.GetEdit(CFindDialog::kText)->SetFocus();
    const int view = Frame().GetShownView();
    const CStackList* stack = Battle().GetStackList(m_own.m_column, m_own.m_row);
    const CHexDirection facing = stack->GetFirst()->GetFacing();
    const bool continuous = Frame().IsContinuousMode();
    const int units = StackCount(m_own);
    const std::string status = Status();
    platform::DialogDriver driver;
    // C continuous mode, 2 a view, L and R turns, X removal, space the selection dialog, U undo,
    // keypad moves.
    const std::string typed = "C2 lrx 1 3 4 uzfbjn";
    Backend().TypeKeys(typed);
    Backend().PressKey(static_cast<Key>(static_cast<int>(Key::kNumpad0) + 8));
    Pump();
    EXPECT_EQ(find.GetControlText(CFindDialog::kText), typed);
    EXPECT_TRUE(driver.GetOpened().empty());
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
    EXPECT_EQ(Frame().GetShownView(), view);
    EXPECT_EQ(Frame().IsContinuousMode(), continuous);
    EXPECT_EQ(stack->GetFirst()->GetFacing(), facing);
    EXPECT_EQ(StackCount(m_own), units);
    EXPECT_FALSE(Frame().IsModified());
    EXPECT_EQ(Status(), status);
    find.Destroy();
}

TEST_F(MainFrameClickTest, TheHelpMenuAndTheIcons) {
    MakeClickFrame(kUnphased);
    // The icons: keyed in their corner, 32 and 16 pixels square, drawn.
    for (const auto& [icon, side] :
         {std::pair{Frame().GetLargeIcon(), 32}, std::pair{Frame().GetSmallIcon(), 16}}) {
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetSize(), (platform::Size{side, side}));
        const platform::Color key = icon->GetPixel(0, 0) & platform::kRgbMask;
        int drawn = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                drawn += (icon->GetPixel(x, y) & platform::kRgbMask) != key;
            }
        }
        EXPECT_GT(drawn, side * side / 4);
        EXPECT_LT(drawn, side * side * 3 / 4);
    }
    // Four times their size, to look at.
    platform::Surface both(216, 128, platform::Rgb(212, 208, 200));
    platform::DrawContext(both).StretchBlt({0, 0, 128, 128}, *Frame().GetLargeIcon(),
                                           {0, 0, 32, 32});
    platform::DrawContext(both).StretchBlt({152, 0, 216, 64}, *Frame().GetSmallIcon(),
                                           {0, 0, 16, 16});
    EXPECT_TRUE(platform::WritePng(both, ScreenshotPath("game-icons.png")));
    EXPECT_TRUE(platform::SaveScreenshot(App(), ScreenshotPath("game-frame-icon.png")));

    // About: the product's text in its box.
    platform::DialogDriver driver;
    driver.AnswerMessageBox(platform::kIdOk);
    Frame().ExecuteCommand(kCommandAbout);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "About Farrowmark");
    EXPECT_EQ(driver.GetMessageBoxes()[0].text, AboutText());
    EXPECT_EQ(AboutText().rfind("Farrowmark, Version 1.04\n", 0), 0u);

    // F2: the parameter listing, modal over the frame.
    bool listed = false;
    driver.OnceDialog("ParameterDialog", [&](platform::Dialog& dialog) {
        listed = true;
        dialog.EndDialog(platform::kIdOk);
    });
    Backend().PressKey(static_cast<Key>(static_cast<int>(Key::kF1) + 1));
    Pump();
    EXPECT_TRUE(listed);

    // F1: the help file at its contents.
    platform::HelpViewer::Get().SetHelpFile(std::string(SUITE_DATA_DIR) + "/vondra.hlp");
    Backend().PressKey(Key::kF1);
    Pump();
    EXPECT_EQ(platform::HelpViewer::Get().GetTopic(), "Contents");
    platform::HelpViewer::Get().Close();
    EXPECT_TRUE(driver.GetUnhandled().empty());
}

}  // namespace
