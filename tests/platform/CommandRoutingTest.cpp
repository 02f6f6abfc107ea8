/*
 * Sends commands into a frame made of three derived layers and reads from a shared log which layer
 * took them. The commands come by direct call, posted message, menu, accelerator key, context menu
 * and toolbar button, and other tests cover menu editing and status bar panes. Keys and clicks go
 * to the headless backend and take effect when Pump runs the loop. A step queued with AddStep runs
 * while a menu or dialog holds its own modal loop, so it has to be queued before the call that
 * opens it. SetUp registers the resources first, since the frame, its menu and its accelerators
 * are then loaded by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "SampleApp.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"

using namespace platform;

namespace {

// The layers below append "layer id" here when they take a command, so the order of entries is the
// order of handling. It is global and outlives a test, which is why SetUp clears it.
std::vector<std::string> g_log;

// A frame of three layers, each deriving from the one before, as the programs' frames do.
class LayerBase : public Frame {
public:
    bool OnCommand(int id, int code) override {
        if (id == 1 || id == 2) {
            g_log.push_back("base " + std::to_string(id));
            return true;
        }
        // Other numbers go on to Frame, which declines 4 in the first test and so makes
        // ExecuteCommand return false.
        return Frame::OnCommand(id, code);
    }
};

// Overlaps LayerBase at 2, which hides the base's handling of that number, and adds 3 and 5.
// Command 5 is also the one with an update handler.
class LayerMiddle : public LayerBase {
public:
    // The tests flip these two between openings; OnUpdateCommand copies them into the state it is
    // given, so a change shows at the next update and not at once.
    bool checked = true;
    bool enabled = true;
    bool OnCommand(int id, int code) override {
        if (id == 2 || id == 3 || id == 5) {
            g_log.push_back("middle " + std::to_string(id));
            return true;
        }
        return LayerBase::OnCommand(id, code);
    }
    // Returning true means the state was answered for; other commands pass down the chain just as
    // in OnCommand.
    bool OnUpdateCommand(CommandState& state) override {
        if (state.id == 5) {
            state.checked = checked;
            state.enabled = enabled;
            return true;
        }
        return LayerBase::OnUpdateCommand(state);
    }
};

// Takes 1 before LayerBase can see it and lets 2 fall through to LayerMiddle.
class LayerTop : public LayerMiddle {
public:
    bool OnCommand(int id, int code) override {
        if (id == 1) {
            g_log.push_back("top 1");
            return true;
        }
        return LayerMiddle::OnCommand(id, code);
    }
};

}  // namespace

class CommandRoutingTest : public HeadlessTest {
protected:
    Size ScreenSize() const override { return {800, 600}; }
    void SetUp() override {
        HeadlessTest::SetUp();
        g_log.clear();
        RegisterSampleResources();
        // One popup with Move (5), a separator (the empty entry) and Fire (3). The tests' pixel
        // offsets and arrow key counts depend on this order.
        Resources::Get().AddMenu(
            {"Chain", {{"&Orders", 0, {{"&Move", 5, {}}, {}, {"&Fire", 3, {}}}}}});
        // A plain M runs 5 and Shift+F1 runs 1. The modifiers are part of the match, so F1 alone
        // finds no entry.
        Resources::Get().AddAccelerators(
            {"ChainAccel", {{KeyFromChar('M'), 0, 5}, {Key::kF1, kModShift, 1}}});
        ASSERT_TRUE(m_frame.CreateFrame("Chain", {0, 0, 640, 480}));
        m_frame.SetMenu(Menu::Load("Chain"));
        ASSERT_TRUE(m_frame.LoadAccelerators("ChainAccel"));
        m_frame.Show(true);
        App().SetMainWindow(&m_frame);
        Pump();
    }
    // A point 12 right and 8 down inside the bar, over its first title. It is worked out afresh
    // from the bar's screen rectangle, because Click takes screen coordinates.
    Point OrdersTitle() {
        Rect bar = m_frame.GetMenuBarScreenRect();
        return {bar.left + 12, bar.top + 8};
    }
    LayerTop m_frame;
};

// 1 stops at the top layer; 2 passes the top and stops at the middle, never reaching the base; 3
// is the middle's own; 4 passes all three and logs nothing. Four calls therefore leave three
// entries.
TEST_F(CommandRoutingTest, TheMostDerivedLayerThatHandlesACommandWins) {
    EXPECT_TRUE(m_frame.ExecuteCommand(1));
    EXPECT_TRUE(m_frame.ExecuteCommand(2));
    EXPECT_TRUE(m_frame.ExecuteCommand(3));
    EXPECT_FALSE(m_frame.ExecuteCommand(4));
    EXPECT_EQ(g_log, (std::vector<std::string>{"top 1", "middle 2", "middle 3"}));
    // A posted command takes the same road.
    m_frame.Post(Message{kMessageCommand, 2, 0});
    // The posted command waits in the queue until this call. The log ended with "middle 3", so
    // "middle 2" at the back can only be the new entry.
    Pump();
    EXPECT_EQ(g_log.back(), "middle 2");
}

TEST_F(CommandRoutingTest, UpdateHandlersSetChecksBeforeAPopupOpens) {
    Menu* orders = m_frame.GetMenu()->GetSubMenu(0);
    ASSERT_NE(orders, nullptr);
    // The frame's checked flag is already true, but the menu item has not been told: the update
    // handler is asked when the popup opens.
    EXPECT_FALSE(orders->IsChecked(5));
    bool sawOpen = false;
    // Expectations inside a step would pass unnoticed if the step did not run, so sawOpen records
    // that it ran and that the open menu held the key grab.
    Backend().AddStep([&] {
        sawOpen = App().GetWindowManager().GetKeyGrab() != nullptr;
        EXPECT_TRUE(orders->IsChecked(5));
        Backend().PressKey(Key::kEscape);
    });
    Backend().Click(OrdersTitle());
    Pump();
    EXPECT_TRUE(sawOpen);
    EXPECT_TRUE(g_log.empty());
    // Disabled by its handler, the item cannot be chosen; enabled, a click runs it.
    m_frame.checked = false;
    m_frame.enabled = false;
    // Set by the first step below and used again by the later click, so it has to live outside the
    // lambdas, which capture it by reference.
    Point item;
    Backend().AddStep([&] {
        EXPECT_FALSE(orders->IsChecked(5));
        EXPECT_FALSE(orders->Find(5)->enabled);
        // Ten pixels below the bar lies in the popup's first line, Move.
        item = {OrdersTitle().x + 10, m_frame.GetMenuBarScreenRect().bottom + 10};
        Backend().Click(item);
    });
    Backend().AddStep([&] { Backend().PressKey(Key::kEscape); });
    Backend().Click(OrdersTitle());
    Pump();
    EXPECT_TRUE(g_log.empty());
    m_frame.enabled = true;
    Backend().AddStep([&] { Backend().Click(item); });
    Backend().Click(OrdersTitle());
    Pump();
    // One single entry also proves that the earlier click on the disabled item at the same point
    // ran nothing.
    EXPECT_EQ(g_log, (std::vector<std::string>{"middle 5"}));
    // From the keyboard: Alt and the title's letter, then Down to Fire (the separator is
    // skipped) and Enter.
    Backend().AddStep([&] {
        // Opened by key, the popup already stands on Move, so one Down reaches Fire. A popup
        // opened by a click needs two, as a later test shows.
        Backend().PressKey(Key::kDown);
        Backend().PressKey(Key::kReturn);
    });
    Backend().PressKey(KeyFromChar('O'), kModAlt);
    Pump();
    EXPECT_EQ(g_log.back(), "middle 3");
}

TEST_F(CommandRoutingTest, AcceleratorsRunInTheMainLoopButNotInModalLoops) {
    Backend().PressKey(KeyFromChar('M'));
    Backend().PressKey(Key::kF1, kModShift);
    Backend().PressKey(Key::kF1);  // not in the table
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"middle 5", "top 1"}));
    g_log.clear();
    SampleDialog dialog;
    Backend().AddStep([&] { Backend().PressKey(KeyFromChar('M')); });
    Backend().AddStep([&] { Backend().PressKey(Key::kEscape); });
    // DoModal runs its own loop and returns after the queued Escape. The M pressed in that loop is
    // not turned into command 5.
    EXPECT_EQ(dialog.DoModal(&m_frame), kIdCancel);
    EXPECT_TRUE(g_log.empty());
    // A command its update handler disables does not run from its key.
    m_frame.enabled = false;
    Backend().PressKey(KeyFromChar('M'));
    Pump();
    EXPECT_TRUE(g_log.empty());
}

TEST_F(CommandRoutingTest, KeysTypedIntoAModelessDialogReachItsEditBoxAndRunNoAccelerator) {
    SampleDialog dialog;
    ASSERT_TRUE(dialog.CreateModeless(&m_frame));
    dialog.GetControl(kSampleName)->SetFocus();
    Backend().PressKey(KeyFromChar('M'));
    // PressKey sends the key and Type the character, so the box ends with one "m" although both
    // were sent.
    Backend().Type("m");
    Backend().PressKey(Key::kF1, kModShift);
    Backend().PressKey(KeyFromChar('O'), kModAlt);  // the frame's menu title
    Pump();
    EXPECT_TRUE(g_log.empty());
    EXPECT_EQ(dialog.GetControlText(kSampleName), "m");
    // An open menu holds the key grab, so a null grab shows that Alt+O did not reach the frame's
    // bar.
    EXPECT_EQ(App().GetWindowManager().GetKeyGrab(), nullptr);  // no menu opened
    // Back in the frame the same key is the frame's again.
    m_frame.SetFocus();
    Backend().PressKey(KeyFromChar('M'));
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"middle 5"}));
    dialog.Destroy();
}

TEST_F(CommandRoutingTest, ContextMenusRunTheChosenCommand) {
    Menu* orders = m_frame.GetMenu()->GetSubMenu(0);
    // The popup's top is at 200 and the click at 237: past 18 pixels for Move and 9 for the
    // separator, ten pixels into Fire.
    Backend().AddStep([&] { Backend().Click({305, 205 + 18 + 9 + 5}); });  // the third line: Fire
    // The call returns after the menu has closed. It both runs the chosen command, as the log
    // shows, and returns its number; 0 means that nothing was chosen.
    EXPECT_EQ(m_frame.TrackPopupMenu(*orders, {300, 200}), 3);
    EXPECT_EQ(g_log, (std::vector<std::string>{"middle 3"}));
    Backend().AddStep([&] { Backend().Click({10, 400}); });  // outside: nothing chosen
    EXPECT_EQ(m_frame.TrackPopupMenu(*orders, {300, 200}), 0);
}

TEST_F(CommandRoutingTest, AModalBoxOpenedWhileAMenuIsOpenGetsTheInputAndClosesTheMenu) {
    // A message arriving while a menu is open (a network notice, say) shows a message box.
    struct Notifier : public Window {
        int answer = 0;
        // The box's modal loop runs inside this handler, which itself runs inside the menu's loop,
        // so answer is set once the box has closed.
        std::int64_t OnMessage(const Message& message) override {
            if (message.id == kMessageUser) {
                answer =
                    ShowMessageBox(nullptr, "The other side has left.", "Notice", kMessageOkCancel);
            }
            return 0;
        }
    } notifier;
    ASSERT_TRUE(notifier.Create({"", {0, 0, 10, 10}, 0}));
    Backend().AddStep([&] { notifier.Post(Message{kMessageUser, 0, 0}); });
    // Return goes to the box and gives kIdOk. Had the menu still been taking keys, it would have
    // received this one.
    Backend().AddStep([&] { Backend().PressKey(Key::kReturn); });
    EXPECT_EQ(m_frame.TrackPopupMenu(*m_frame.GetMenu()->GetSubMenu(0), {300, 200}), 0);
    EXPECT_EQ(notifier.answer, kIdOk);
    // A key grab or mouse capture left behind would keep taking input meant for other windows.
    EXPECT_EQ(App().GetWindowManager().GetKeyGrab(), nullptr);
    EXPECT_EQ(App().GetWindowManager().GetCapture(), nullptr);
}

// TrackPopupMenu holds a reference into the menu that SetMenu replaces, so the old menu has to
// outlive the open popup. The mouse moves and keys after the replacement make the popup read its
// items again.
TEST_F(CommandRoutingTest, AMenuReplacedWhileOneOfItsPopupsIsOpenStaysUntilItCloses) {
    // A notice handled while the menu is open gives the frame a new menu bar.
    Backend().AddStep([&] { m_frame.SetMenu(Menu::Load("Chain")); });
    Backend().AddStep([&] {
        Backend().MouseMove({310, 205});  // over the open popup's first item
        Backend().MouseMove({310, 205 + 18 + 9 + 5});
    });
    Backend().AddStep([&] { Backend().Click({10, 400}); });
    EXPECT_EQ(m_frame.TrackPopupMenu(*m_frame.GetMenu()->GetSubMenu(0), {300, 200}), 0);
    // Now the popup is opened from the bar instead of by TrackPopupMenu, and choosing Fire after
    // the replacement must still run 3.
    Backend().AddStep([&] { m_frame.SetMenu(Menu::Load("Chain")); });
    Backend().AddStep([&] {
        Backend().PressKey(Key::kDown);  // Move, then over the separator to Fire
        Backend().PressKey(Key::kDown);
    });
    Backend().AddStep([&] { Backend().PressKey(Key::kReturn); });
    Backend().Click(OrdersTitle());
    Pump();
    EXPECT_EQ(g_log, (std::vector<std::string>{"middle 3"}));
}

TEST_F(CommandRoutingTest, MenuItemsCheckEnableRenameRemoveAndRenumber) {
    std::unique_ptr<Menu> menu = Menu::Load("SampleMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Menu::Load("NoSuchMenu"), nullptr);
    EXPECT_TRUE(menu->Check(311, true));  // inside a submenu of a submenu
    EXPECT_TRUE(menu->IsChecked(311));
    EXPECT_TRUE(menu->Enable(202, false));
    EXPECT_FALSE(menu->Find(202)->enabled);
    EXPECT_FALSE(menu->Find(402)->enabled);  // disabled by its template
    EXPECT_TRUE(menu->SetText(301, "&Fire Mode"));
    EXPECT_EQ(menu->Find(301)->text, "&Fire Mode");
    // The item keeps its place and text but answers to 309 from here on, so a search for 301 finds
    // nothing.
    EXPECT_TRUE(menu->Renumber(301, 309));
    EXPECT_EQ(menu->Find(301), nullptr);
    EXPECT_NE(menu->Find(309), nullptr);
    EXPECT_TRUE(menu->Remove(203));
    // A number that is no longer in the menu gives false, as does Check on the unknown 999 below.
    EXPECT_FALSE(menu->Remove(203));
    EXPECT_EQ(menu->GetSubMenu(0)->GetItemCount(), 3);
    EXPECT_TRUE(menu->SetTextAt(1, "&Phase"));
    EXPECT_EQ(menu->GetItem(1)->text, "&Phase");
    EXPECT_FALSE(menu->Check(999, true));
    // The tab parts the label from the shortcut. The mnemonic is the letter after the ampersand,
    // given in lower case: 'a' for "&As".
    EXPECT_EQ(MenuLabel("&Open...\tCtrl+O"), "&Open...");
    EXPECT_EQ(MenuShortcut("&Open...\tCtrl+O"), "Ctrl+O");
    EXPECT_EQ(MenuMnemonic("Save &As"), 'a');
}

TEST_F(CommandRoutingTest, ToolbarButtonsRunCommandsAndIdleSetsTheirChecks) {
    SampleAppFrame app;
    ASSERT_TRUE(app.Make({0, 0, 800, 600}));
    app.Show(true);
    App().SetMainWindow(&app);
    app.Post(Message{kMessageUser, 0, 0});  // any message brings an idle round after it
    Pump();
    Toolbar& bar = *app.GetToolbar();
    int move = bar.CommandToIndex(301);
    // A missing command would give no usable index, and the lines below index buttons with it, so
    // the test stops here.
    ASSERT_GE(move, 0);
    EXPECT_TRUE(bar.GetButton(move)->checked);  // set at idle by the update handler
    app.movesMode = false;
    app.Post(Message{kMessageUser, 0, 0});
    Pump();
    EXPECT_FALSE(bar.GetButton(move)->checked);
    // Button rectangles are in the bar's client coordinates; adding the client's top left corner
    // on the screen gives the point that Click needs.
    Rect r = bar.GetButtonRect(move).Offset(bar.GetClientScreenRect().TopLeft());
    Point middle{r.left + r.Width() / 2, r.top + r.Height() / 2};
    Backend().Click(middle);
    Pump();
    EXPECT_EQ(app.lastCommand, 301);
    EXPECT_TRUE(app.movesMode);
    // Resting over a button: the status bar shows its prompt at once, the tooltip later.
    Backend().MouseMove(middle);
    Pump();
    EXPECT_EQ(app.GetStatusBar()->GetPaneText(0), "Switch between move and fire mode");
    // The clock moves in two steps with a Pump after each, so what falls due in the first 600 ms
    // is handled before the next 100 pass.
    Backend().AdvanceTime(600);
    Pump();
    Backend().AdvanceTime(100);
    Pump();
    // The strip starts 20 below the pointer, so its pixel (2, 2) is the screen point 2 right of
    // and 22 below the pointer, inside the tooltip.
    Surface shot = App().GetScreen().Crop(Rect::FromSize(middle.x, middle.y + 20, 40, 10));
    EXPECT_EQ(shot.GetPixel(2, 2), GetSystemColor(SystemColor::kInfoBackground));
    Backend().MouseMove({400, 400});
    Backend().AdvanceTime(100);
    Pump();
    EXPECT_EQ(app.GetStatusBar()->GetPaneText(0), "Ready");
    // Rebuilt on demand, with a wrap and a new command for a button.
    bar.SetWrap(2, true);
    EXPECT_EQ(bar.GetButtonRect(3).top, bar.GetButtonRect(0).bottom);
    EXPECT_TRUE(bar.SetCommand(move, 309));
    EXPECT_EQ(bar.CommandToIndex(309), move);
    // The whole set is replaced by one button, so index 3, valid a moment ago, now gives null.
    bar.SetButtons({{201, 0}});
    EXPECT_EQ(bar.GetButtonCount(), 1);
    EXPECT_EQ(bar.GetButton(3), nullptr);
}

// A button whose command opens a window over the bar leaves no hint behind over that window,
// whether the hint was due after the click or had shown before it.
TEST_F(CommandRoutingTest, NoToolbarHintOverTheWindowItsCommandOpened) {
    class CoveringFrame : public SampleAppFrame {
    public:
        Window cover;

    protected:
        bool OnCommand(int id, int code) override {
            // The cover takes the frame's whole rectangle and so lies over the bar. The IsCreated
            // check keeps a repeated command from creating it twice, and the command still goes on
            // to the sample frame.
            if (id == 301 && !cover.IsCreated()) {
                cover.Create({"Cover", GetWindowRect(), kStyleCaption | kStyleVisible});
            }
            return SampleAppFrame::OnCommand(id, code);
        }
    };
    CoveringFrame app;
    ASSERT_TRUE(app.Make({0, 0, 800, 600}));
    app.Show(true);
    App().SetMainWindow(&app);
    Pump();
    Toolbar& bar = *app.GetToolbar();
    const Rect r =
        bar.GetButtonRect(bar.CommandToIndex(301)).Offset(bar.GetClientScreenRect().TopLeft());
    const Point middle{r.left + r.Width() / 2, r.top + r.Height() / 2};
    // Reads the screen when called, at the spot below the pointer where the tooltip's background
    // would be.
    const auto hintShown = [&] {
        return App().GetScreen().GetPixel(middle.x + 2, middle.y + 22) ==
               GetSystemColor(SystemColor::kInfoBackground);
    };
    for (const bool restFirst : {false, true}) {
        SCOPED_TRACE(restFirst ? "hint shown before the click" : "hint due after the click");
        Backend().MouseMove(middle);
        Pump();
        // With the rest, the hint is on the screen when the click comes; without it, the click
        // comes at once and the hint's delay would run out under the cover.
        if (restFirst) {
            Backend().AdvanceTime(600);
            Pump();
            ASSERT_TRUE(hintShown());
        }
        Backend().Click(middle);
        Pump();
        ASSERT_TRUE(app.cover.IsCreated());
        // Four times 300 is 1200 ms, twice the 600 that brings the hint up in the other round.
        for (int tick = 0; tick < 4; ++tick) {
            Backend().AdvanceTime(300);
            Pump();
        }
        EXPECT_FALSE(hintShown());
        // Destroying the cover lets the command create it again, and moving the pointer away makes
        // the second round start as a new visit.
        app.cover.Destroy();
        Backend().MouseMove({400, 400});
        Backend().AdvanceTime(100);
        Pump();
    }
}

TEST_F(CommandRoutingTest, StatusBarPanes) {
    StatusBar status;
    ASSERT_TRUE(status.CreateBar(m_frame));
    // Two widths make three panes: pane 0 takes the room left over, and panes 1 and 2 are 50 and
    // 80 wide. Text for pane 5 is dropped and reads back empty.
    status.SetPanes({50, 80});
    status.SetPaneText(0, "12:00N  May 3 1777");
    status.SetPaneText(1, "(12, 7)");
    status.SetPaneText(5, "nowhere");
    EXPECT_EQ(status.GetText(), "12:00N  May 3 1777");
    EXPECT_EQ(status.GetPaneText(1), "(12, 7)");
    EXPECT_EQ(status.GetPaneText(5), "");
    Rect client = status.GetClientRect();
    EXPECT_EQ(status.GetPaneRect(2).right, client.right - 3);
    // Two pixels of the given width go to the gap, leaving 48.
    EXPECT_EQ(status.GetPaneRect(1).Width(), 50 - 2);
    EXPECT_GT(status.GetPaneRect(0).Width(), client.Width() - 50 - 80 - 20);
    EXPECT_TRUE(status.GetPaneRect(3).IsEmpty());
}
