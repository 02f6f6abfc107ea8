/*
 * Drives list boxes, edit boxes, combo boxes, sliders, trees and image lists through both their
 * own calls and injected mouse and keyboard input. The controls are children of a host window that
 * records their notices, which lets the tests tell a person's action from a program's change.
 * Input waits until Pump handles it, and pixels are read from the screen after a Pump has painted.
 * Most expected numbers follow from the control's size, its two-pixel border and its line height.
 */
#include <gtest/gtest.h>

#include <climits>

#include <functional>
#include <string>
#include <vector>

#include "HeadlessFixture.h"
#include "platform/core/ScrollBar.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TreeControl.h"

using namespace platform;

namespace {

// A parent that writes down its controls' notices.
class Host : public Window {
public:
    // Pairs of control id and notice code in order of arrival, so a test can compare the whole
    // sequence and also catch a notice too many.
    std::vector<std::pair<int, int>> notices;

    bool OnCommand(int id, int code) override {
        notices.emplace_back(id, code);
        return true;
    }
};

using Notices = std::vector<std::pair<int, int>>;

// A list box that takes scroll codes as its bar would send them.
class ScrolledList : public ListBox {
public:
    using ListBox::OnVScroll;
};

}  // namespace

class ControlsTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_host.Create({"Host", {0, 0, 640, 480}, kStyleVisible}));
        Pump();
    }
    // A fixture member, so it outlives the controls that the tests create in it as locals.
    Host m_host;
};

TEST_F(ControlsTest, ListSelectionSingleAndMultipleAndNoticesOnlyFromThePerson) {
    ListBox single;
    ASSERT_TRUE(single.CreateControl(m_host, 1, {0, 0, 200, 100}, "", kControlTabStop));
    for (const char* s : {"Alpha", "Bravo", "Charlie"}) {
        single.AddString(s, s[0]);
    }
    single.SetCurSel(1);
    EXPECT_EQ(single.GetCurSel(), 1);
    EXPECT_EQ(single.GetItemData(1), 'B');
    EXPECT_EQ(single.GetItemData(7), 0);
    // The search takes the beginning of a line and ignores case: "ch" finds Charlie.
    EXPECT_EQ(single.FindString("ch"), 2);
    EXPECT_TRUE(m_host.notices.empty());
    int line = single.GetItemHeight();
    // Just inside the third line, Charlie. The first click changes the selection from 1 to 2, the
    // second comes within the double click time and sends that notice instead, and Up goes back to
    // 1.
    Backend().Click(single.ClientToScreen({5, 2 * line + 1}));
    Backend().Click(single.ClientToScreen({5, 2 * line + 1}));  // a double click
    Backend().PressKey(Key::kUp);
    Pump();
    EXPECT_EQ(single.GetCurSel(), 1);
    EXPECT_EQ(m_host.notices, (Notices{{1, kNoticeSelectionChanged},
                                       {1, kNoticeDoubleClicked},
                                       {1, kNoticeSelectionChanged}}));
    // Multiple selection: each press toggles its line; the list works without being shown.
    ListBox multi;
    ASSERT_TRUE(multi.CreateControl(m_host, 2, {300, 0, 500, 100}, "",
                                    kControlMultiSelect | kControlHidden));
    for (int i = 0; i < 5; ++i) {
        multi.AddString("Unit " + std::to_string(i));
    }
    multi.SetSelected(1, true);
    multi.SetSelected(3, true);
    // Index 9 is outside the five lines and is ignored.
    multi.SetSelected(9, true);
    EXPECT_EQ(multi.GetSelectedItems(), (std::vector<int>{1, 3}));
    // The argument caps how many indexes are returned, here the first of two.
    EXPECT_EQ(multi.GetSelectedItems(1), (std::vector<int>{1}));
    multi.SelectAll(true);
    EXPECT_EQ(multi.GetSelCount(), 5);
    multi.DeleteString(0);
    EXPECT_EQ(multi.GetCount(), 4);
    multi.SelectAll(false);
    EXPECT_EQ(multi.GetCurSel(), ListBox::kNone);
    multi.Show(true);
    m_host.notices.clear();
    Backend().Click(multi.ClientToScreen({5, 1}));
    Backend().AdvanceTime(1000);
    Backend().Click(multi.ClientToScreen({5, line + 1}));
    Backend().AdvanceTime(1000);
    Backend().Click(multi.ClientToScreen({5, 1}));
    Pump();
    EXPECT_EQ(multi.GetSelectedItems(), (std::vector<int>{1}));
    EXPECT_EQ(m_host.notices.size(), 3u);
}

TEST_F(ControlsTest, ListIndexesAndLineHeightsAtTheEndsOfInt) {
    ListBox list;
    ASSERT_TRUE(list.CreateControl(m_host, 1, {0, 0, 200, 100}, "", kControlVScroll));
    for (const char* s : {"Alpha", "Bravo", "Charlie"}) {
        list.AddString(s);
    }
    // A start past the last line finds nothing, and one far below zero searches from the top and
    // finds Bravo at 1. Neither may overflow when the index is stepped.
    EXPECT_EQ(list.FindString("", INT_MAX), ListBox::kNone);
    EXPECT_EQ(list.FindString("b", INT_MIN), 1);
    list.SetItemHeight(INT_MAX);
    Pump();
    EXPECT_EQ(list.GetItemRect(1), (Rect{0, INT_MAX, list.GetClientRect().Width(), INT_MAX}));
    EXPECT_EQ(list.GetItemRect(INT_MIN).top, INT_MIN);
    EXPECT_EQ(list.ItemAt({5, 50}), 0);
}

TEST_F(ControlsTest, OwnerDrawnLinesOfFixedHeight) {
    ListBox list;
    ASSERT_TRUE(
        list.CreateControl(m_host, 1, {0, 0, 200, 100}, "", kControlOwnerDraw | kControlTabStop));
    list.SetItemHeight(14);
    std::vector<ListDrawItem> drawn;
    // Copies each item as it is drawn, which gives the test the order and state of the painted
    // lines. The dark blue marks the selected line for the pixel check below.
    list.SetDrawCallback([&](DrawContext& dc, const ListDrawItem& item) {
        drawn.push_back(item);
        dc.FillRect(item.rect, item.selected ? Rgb(0, 0, 128) : Rgb(200, 200, 200));
    });
    for (int i = 0; i < 10; ++i) {
        list.AddString("", 100 + i);
    }
    list.SetCurSel(2);
    list.SetFocus();
    Pump();
    // Only the lines that fit are drawn, each 14 pixels high with its state and data.
    ASSERT_EQ(drawn.size(), 7u);  // 96 pixels of client area: 6 whole lines and a part
    EXPECT_EQ(drawn[2].rect, (Rect{0, 28, 196, 42}));
    EXPECT_TRUE(drawn[2].selected);
    EXPECT_TRUE(drawn[2].focused);
    EXPECT_FALSE(drawn[1].selected);
    EXPECT_EQ(drawn[3].data, 103);
    EXPECT_EQ(list.ItemAt({5, 30}), 2);
    EXPECT_EQ(
        App().GetScreen().GetPixel(list.ClientToScreen({5, 30}).x, list.ClientToScreen({5, 30}).y),
        Rgb(0, 0, 128));
    // Cleared so that the first entry afterwards is the top line of the new painting.
    drawn.clear();
    // Ten lines less six whole ones gives 4, so the request for 5 is held there.
    list.SetTopIndex(5);  // six whole lines fit: the top can be line 4 at most
    Pump();
    EXPECT_EQ(drawn.front().index, 4);
}

TEST_F(ControlsTest, EachScrollCodeMovesTheListsTopLine) {
    ScrolledList list;
    ASSERT_TRUE(list.CreateControl(m_host, 1, {0, 0, 200, 100}, "", kControlVScroll));
    list.SetItemHeight(14);  // six whole lines of 20: the top runs from 0 to 14
    for (int i = 0; i < 20; ++i) {
        list.AddString("line");
    }
    // The top line expected after a code, starting from 5. A page is six lines: up gives -1, held
    // at 0, and down gives 11. The thumb codes take their position, 99 being held at 14, while
    // kEndScroll ignores its 12 and leaves 5.
    struct Case {
        ScrollCode code;
        int pos;
        int top;
    } cases[] = {
        {ScrollCode::kLineUp, 0, 4},     {ScrollCode::kLineDown, 0, 6},
        {ScrollCode::kPageUp, 0, 0},     {ScrollCode::kPageDown, 0, 11},
        {ScrollCode::kThumbTrack, 9, 9}, {ScrollCode::kThumbPosition, 99, 14},
        {ScrollCode::kTop, 0, 0},        {ScrollCode::kBottom, 0, 14},
        {ScrollCode::kEndScroll, 12, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        list.SetTopIndex(5);
        list.OnVScroll(c.code, c.pos);
        EXPECT_EQ(list.GetTopIndex(), c.top);
    }
}

TEST_F(ControlsTest, AListChangedWithRedrawingOffCatchesUpWhenItIsOn) {
    ListBox list;
    ASSERT_TRUE(list.CreateControl(m_host, 1, {0, 0, 200, 100}, "", kControlVScroll));
    list.SetItemHeight(14);  // six whole lines
    Pump();
    const ScrollBar& bar = list.GetScrollBar(ScrollBarKind::kVertical);
    // Until redrawing is on again, lines are stored but neither the bar's range nor the update
    // region follows.
    list.SetRedraw(false);
    for (int i = 0; i < 20; ++i) {
        list.AddString("line " + std::to_string(i));
    }
    EXPECT_EQ(list.GetCount(), 20);
    EXPECT_EQ(bar.GetMax(), 0);
    EXPECT_TRUE(list.GetUpdateRegion().IsEmpty());
    list.SetRedraw(true);
    // Twenty lines less the six that fit.
    EXPECT_EQ(bar.GetMax(), 14);
    EXPECT_FALSE(list.GetUpdateRegion().IsEmpty());
    // Lines taken away from under the top line: it comes back within the lines.
    list.SetTopIndex(14);
    Pump();
    list.SetRedraw(false);
    for (int i = 0; i < 16; ++i) {
        list.DeleteString(0);
    }
    EXPECT_EQ(bar.GetMax(), 14);
    list.SetRedraw(true);
    EXPECT_EQ(bar.GetMax(), 0);
    EXPECT_EQ(list.GetTopIndex(), 0);
    EXPECT_EQ(list.GetString(0), "line 16");
}

TEST_F(ControlsTest, EditBoxCapFilterReadOnlyAndLines) {
    EditBox edit;
    ASSERT_TRUE(edit.CreateControl(m_host, 3, {0, 0, 200, 20}, "", kControlTabStop));
    edit.SetLimit(5);
    edit.SetCharFilter([](char32_t c) { return c >= '0' && c <= '9'; });
    edit.SetFocus();
    // The filter refuses the letter, 1 to 5 fill the limit, and 6 to 8 no longer fit. Left puts
    // the caret before the 5 and Back removes the 4, leaving 1235.
    Backend().Type("12a345678");
    Backend().PressKey(Key::kLeft);
    Backend().PressKey(Key::kBack);
    Pump();
    EXPECT_EQ(edit.GetText(), "1235");
    // Five accepted characters and one deletion make six notices; refused characters and caret
    // moves send none.
    EXPECT_EQ(m_host.notices, (Notices(6, {3, kNoticeChanged})));
    // A program's change does not notify; read-only refuses typing.
    m_host.notices.clear();
    edit.SetText("42");
    edit.SetReadOnly(true);
    Backend().Type("7");
    Backend().PressKey(Key::kBack);
    Pump();
    EXPECT_EQ(edit.GetText(), "42");
    EXPECT_TRUE(m_host.notices.empty());
    // Multi-line: lines end with CR LF, long lines wrap, Enter starts a line when wanted.
    EditBox memo;
    ASSERT_TRUE(memo.CreateControl(
        m_host, 4, {0, 30, 120, 100}, "",
        kControlMultiLine | kControlVScroll | kControlWantReturn | kControlTabStop));
    memo.SetText("first\r\nsecond line that is far too long to fit\r\nthird");
    // Three lines are given and the middle one wraps, so there are at least four.
    EXPECT_GE(memo.GetLineCount(), 4);
    memo.SetFocus();
    // The caret goes right after "first". Enter and x then land before the line end that was
    // there, so the first ten characters are "first", CR LF, "x", CR LF.
    memo.SetSelection(5, 5);
    Backend().PressKey(Key::kReturn);
    Backend().Type("x");
    Pump();
    EXPECT_EQ(memo.GetText().substr(0, 10), "first\r\nx\r\n");
    // Tab stops given in dialog units: a tab moves to the next stop.
    EditBox tabs;
    ASSERT_TRUE(tabs.CreateControl(m_host, 5, {0, 140, 300, 160}, "", 0));
    // A horizontal dialog unit is a quarter of the base width: 40 x 6 / 4 = 60 pixels.
    tabs.SetBaseUnits({6, 13});
    tabs.SetTabStops({40});  // every 40 units: 60 pixels
    tabs.SetText("a\tb");
    Pump();
    int firstInkAfterA = -1;
    Rect client = tabs.GetClientScreenRect();
    // Starts 12 pixels in, past the "a", and goes column by column. The break leaves the inner
    // loop alone; the outer one ends because its condition sees the column found.
    for (int x = client.left + 12; x < client.right && firstInkAfterA < 0; ++x) {
        for (int y = client.top; y < client.bottom; ++y) {
            if (App().GetScreen().GetPixel(x, y) != kWhite) {
                firstInkAfterA = x - client.left;
                break;
            }
        }
    }
    // The text begins 2 pixels in, so the "b" starts at 62; the 3 pixels of play allow for blank
    // space at the left of the letter.
    EXPECT_GE(firstInkAfterA, 2 + 60);
    EXPECT_LE(firstInkAfterA, 2 + 60 + 3);
    // Narrower than its scroll bar, a wrapping box settles: its bar leaves no room for text,
    // and the text still breaks rather than standing on one line that would hide the bar.
    EditBox narrow;
    ASSERT_TRUE(narrow.CreateControl(m_host, 6, {0, 170, 22, 200}, "Hale and Ward",
                                     kControlMultiLine | kControlVScroll));
    Pump();
    EXPECT_GT(narrow.GetLineCount(), 1);
}

TEST_F(ControlsTest, DropDownListOpensChoosesAndCloses) {
    ComboBox combo;
    ASSERT_TRUE(combo.CreateControl(m_host, 6, {10, 10, 150, 30}, "", kControlTabStop));
    for (const char* s : {"May", "June", "July"}) {
        combo.AddString(s);
    }
    combo.SetCurSel(0);
    Backend().Click(combo.ClientToScreen({5, 5}));
    Pump();
    ASSERT_TRUE(combo.IsDroppedDown());
    // The list lies under the field: the third line is July.
    Rect field = combo.GetWindowRect();
    // A line of the open list is the font's height and 2 pixels. Two lines and 4 pixels below the
    // field is therefore inside the third line.
    int line = combo.GetFont().Metrics().height + 2;
    Backend().MouseMove({field.left + 10, field.bottom + 2 * line + 4});
    Backend().MouseDown({field.left + 10, field.bottom + 2 * line + 4});
    Backend().MouseUp({field.left + 10, field.bottom + 2 * line + 4});
    Pump();
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(m_host.notices, (Notices{{6, kNoticeSelectionChanged}}));
    // Keys move the choice; Escape in the open list keeps it; a press outside closes it.
    Backend().PressKey(Key::kUp);
    Backend().PressKey(Key::kF4);
    Backend().PressKey(Key::kDown);
    Backend().PressKey(Key::kEscape);
    Pump();
    EXPECT_EQ(combo.GetCurSel(), 1);
    combo.ShowDropDown(true);
    Backend().Click({600, 400});
    Pump();
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.FindStringExact("July"), 2);
    // The whole text has to match, so the beginning of July is not enough.
    EXPECT_EQ(combo.FindStringExact("Jul"), ComboBox::kNone);
    // An index outside the three lines clears the choice instead of keeping the old one.
    combo.SetCurSel(17);
    EXPECT_EQ(combo.GetCurSel(), ComboBox::kNone);
}

// A list longer than the eight lines shown scrolls by the wheel and by its scroll bar, and
// stays open while it does.
TEST_F(ControlsTest, LongDropDownListScrollsByWheelAndScrollBar) {
    ComboBox combo;
    ASSERT_TRUE(combo.CreateControl(m_host, 6, {10, 10, 150, 30}, "", kControlTabStop));
    for (int day = 1; day <= 31; ++day) {
        combo.AddString(std::to_string(day));
    }
    combo.SetCurSel(0);
    const Rect field = combo.GetWindowRect();
    const int line = combo.GetFont().Metrics().height + 2;
    const Point firstLine{field.left + 10, field.bottom + line / 2};
    // The list's bar lies inside its one-pixel border, at the right.
    const int barX = field.right - 1 - ScrollBar::kThickness / 2;
    // The middle of the arrow button at the foot of the list: eight lines below the field, one
    // pixel for the border, then half a bar's thickness back up.
    const Point downArrow{
        barX, field.bottom + ComboBox::kDropLines * line + 1 - ScrollBar::kThickness / 2};
    // Moves first, so the pointer is over the line before the button goes down, then pumps once
    // for the whole gesture.
    const auto choose = [&](Point p) {
        Backend().MouseMove(p);
        Backend().MouseDown(p);
        Backend().MouseUp(p);
        Pump();
    };

    Backend().Click(combo.ClientToScreen({5, 5}));
    Pump();
    ASSERT_TRUE(combo.IsDroppedDown());
    // The bar is drawn: its arrow button is no part of the list's white.
    EXPECT_NE(App().GetScreen().GetPixel(barX, downArrow.y) & kRgbMask,
              GetSystemColor(SystemColor::kWindow) & kRgbMask);
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::kMouseWheel;
    wheel.point = firstLine;
    // One notch towards the person scrolls three lines, so the first line shown becomes index 3,
    // the text "4".
    wheel.wheel = -1;
    Backend().Inject(wheel);
    Pump();
    choose(firstLine);
    EXPECT_FALSE(combo.IsDroppedDown());
    EXPECT_EQ(combo.GetString(combo.GetCurSel()), "4");

    combo.SetCurSel(0);
    combo.ShowDropDown(true);
    // An arrow click moves one line and must not close the list. Two of them bring index 2, the
    // text "3", to the first line.
    Backend().Click(downArrow);
    Backend().Click(downArrow);
    Pump();
    ASSERT_TRUE(combo.IsDroppedDown());
    choose(firstLine);
    EXPECT_EQ(combo.GetString(combo.GetCurSel()), "3");

    // The last day is reached with the wheel alone, and the list ends there.
    combo.ShowDropDown(true);
    // Far more than needed: the top is held at 31 - 8 = 23, and the eighth line shown is then
    // index 30, the text "31".
    wheel.wheel = -20;
    Backend().Inject(wheel);
    Pump();
    choose({firstLine.x, firstLine.y + (ComboBox::kDropLines - 1) * line});
    EXPECT_EQ(combo.GetString(combo.GetCurSel()), "31");
}

TEST_F(ControlsTest, SliderRangeTicksAndPosition) {
    Slider slider;
    ASSERT_TRUE(slider.CreateControl(m_host, 7, {0, 0, 210, 30}, "", kControlTabStop));
    slider.SetRange(0, 200);
    slider.SetTickFrequency(10);
    slider.SetPos(100);
    slider.SetFocus();
    // Right, PageUp and the first End move the slider and send a notice apiece. The SetPos call
    // above is the program's own and sends none.
    Backend().PressKey(Key::kRight);
    Backend().PressKey(Key::kPageUp);
    Backend().PressKey(Key::kEnd);
    Backend().PressKey(Key::kEnd);  // no move, no notice
    Pump();
    EXPECT_EQ(slider.GetPos(), 200);
    EXPECT_EQ(m_host.notices, (Notices(3, {7, kNoticePositionChanged})));
    // The ends come in the wrong order: the maximum is raised to the minimum, 50, and the
    // position, 200 before, is brought to it.
    slider.SetRange(50, 20);
    EXPECT_EQ(slider.GetMax(), 50);
    EXPECT_EQ(slider.GetPos(), 50);
}

TEST_F(ControlsTest, TreeOfTenThousandItems) {
    TreeControl tree;
    ASSERT_TRUE(
        tree.CreateControl(m_host, 8, {0, 0, 300, 400}, "", kControlVScroll | kControlTabStop));
    TreeItem* root = tree.InsertItem(nullptr, "Organizations");
    std::vector<TreeItem*> brigades;
    // One root, 100 brigades and 100 x 99 regiments make 10001 items. A regiment's data is its
    // brigade's number times 1000 plus its own, so 42098 names regiment 98 of brigade 42.
    for (int i = 0; i < 100; ++i) {
        TreeItem* b = tree.InsertItem(root, "Brigade " + std::to_string(i), i);
        for (int k = 0; k < 99; ++k) {
            tree.InsertItem(b, "Regiment", i * 1000 + k);
        }
        brigades.push_back(b);
    }
    EXPECT_EQ(tree.GetCount(), 10001u);
    tree.Expand(root, true);
    Pump();
    // Rows: the root and its 100 brigades; expanding one adds its regiments.
    tree.EnsureVisible(brigades[42]->GetChildren()[98].get());
    EXPECT_TRUE(brigades[42]->IsExpanded());
    tree.SelectItem(brigades[42]->GetChildren()[98].get());
    EXPECT_EQ(tree.GetSelection()->GetData(), 42098);
    // Unlike a list box, a tree also sends this notice when the program selects.
    EXPECT_EQ(m_host.notices.back(), (std::pair<int, int>{8, kNoticeSelectionChanged}));
    Pump();
    // Collapsing an ancestor of the selection selects the ancestor.
    tree.Expand(brigades[42], false);
    EXPECT_EQ(tree.GetSelection(), brigades[42]);
    EXPECT_EQ(tree.GetNextSibling(brigades[42]), brigades[43]);
    EXPECT_EQ(tree.GetNextSibling(brigades[99]), nullptr);
    // A click on a row selects it; on its box, expands it.
    tree.SelectItem(root);
    // Scrolls back to the top, so that the root is at row 0 again and the click below can count
    // rows from there.
    tree.EnsureVisible(root);
    Pump();
    int row = tree.GetFont().Metrics().height + 2;
    // Row 1 is brigade 0, and one and a half indents in is the box of an item one level down. The
    // click expands the brigade and leaves the root selected.
    Backend().Click(
        tree.ClientToScreen({TreeControl::kIndent + TreeControl::kIndent / 2, row + row / 2}));
    Pump();
    EXPECT_TRUE(brigades[0]->IsExpanded());
    EXPECT_EQ(tree.GetSelection(), root);
    tree.DeleteItem(brigades[0]);
    // The brigade goes with its 99 regiments.
    EXPECT_EQ(tree.GetCount(), 10001u - 100u);
    tree.DeleteAllItems();
    EXPECT_EQ(tree.GetCount(), 0u);
    EXPECT_EQ(tree.GetSelection(), nullptr);
}

// Rows wider than the tree bring a horizontal scroll bar: its arrow moves the picture sideways
// by a step, and the clickable box moves with it.
TEST_F(ControlsTest, WideTreeRowsScrollSideways) {
    TreeControl tree;
    ASSERT_TRUE(tree.CreateControl(m_host, 8, {0, 0, 120, 200}, "",
                                   kControlVScroll | kControlHScroll | kControlTabStop));
    TreeItem* root = tree.InsertItem(nullptr, "Available Organizations");
    TreeItem* brigade = tree.InsertItem(root, "Brigade of the Northern Field Force");
    tree.InsertItem(brigade, "1st Battalion, 10th Regiment of Foot");
    tree.Expand(root, true);
    Pump();
    const ScrollBar& bar = tree.GetScrollBar(ScrollBarKind::kHorizontal);
    ASSERT_TRUE(bar.IsVisible());
    EXPECT_GT(bar.GetMax(), 0);
    const Rect client = tree.GetClientScreenRect();
    const Surface before = App().GetScreen().Crop(client);
    const Rect outer = tree.GetWindowRect();
    // The bar lies below the client area, so its y is outside the client rectangle. The arrow is
    // the last button at the right end.
    const Point rightArrow{client.right - ScrollBar::kThickness / 2 - 1,
                           client.bottom + ScrollBar::kThickness / 2};
    ASSERT_LT(rightArrow.y, outer.bottom);
    Backend().Click(rightArrow);
    Pump();
    // The position counts steps, not pixels; one step moves the picture by kHorizontalStep pixels.
    EXPECT_EQ(bar.GetPos(), 1);
    const Surface after = App().GetScreen().Crop(client);
    const int step = TreeControl::kHorizontalStep;
    int differ = 0;
    for (int y = 0; y < client.Height(); ++y) {
        for (int x = 0; x + step < client.Width(); ++x) {
            // A pixel now at x was at x + step before. The loop stops a step short of the right
            // edge, since the strip uncovered there has nothing to compare with.
            differ += after.GetPixel(x, y) != before.GetPixel(x + step, y) ? 1 : 0;
        }
    }
    EXPECT_EQ(differ, 0);
    // The brigade's box now lies a step further left.
    const int row = tree.GetFont().Metrics().height + 2;
    Backend().Click(tree.ClientToScreen(
        {TreeControl::kIndent + TreeControl::kIndent / 2 - step, row + row / 2}));
    Pump();
    EXPECT_TRUE(brigade->IsExpanded());
    // Narrow rows need no bar.
    TreeControl narrow;
    ASSERT_TRUE(narrow.CreateControl(m_host, 9, {200, 0, 400, 200}, "", kControlHScroll));
    narrow.InsertItem(nullptr, "Root");
    Pump();
    EXPECT_FALSE(narrow.GetScrollBar(ScrollBarKind::kHorizontal).IsVisible());
}

TEST_F(ControlsTest, TreeItemsGoFirstOrAfterASibling) {
    TreeControl tree;
    ASSERT_TRUE(tree.CreateControl(m_host, 8, {0, 0, 300, 400}, "", kControlVScroll));
    TreeItem* root = tree.InsertItem(nullptr, "Root");
    TreeItem* b = tree.InsertItem(root, "B");
    // A null sibling puts the item first. C and then B2 both go right after B, so the later one
    // pushes C along and the order becomes A, B, B2, C.
    tree.InsertItemAfter(root, nullptr, "A");
    tree.InsertItemAfter(root, b, "C");
    tree.InsertItemAfter(root, b, "B2");
    TreeItem* top = tree.InsertItemAfter(nullptr, nullptr, "Top");
    std::vector<std::string> texts;
    for (const auto& child : root->GetChildren()) {
        texts.push_back(child->GetText());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"A", "B", "B2", "C"}));
    EXPECT_EQ(tree.GetRoots().front().get(), top);
    EXPECT_EQ(tree.GetCount(), 6u);
    // A sibling of another parent is refused.
    EXPECT_EQ(tree.InsertItemAfter(b, root, "X"), nullptr);
    EXPECT_EQ(tree.GetCount(), 6u);
    tree.Expand(root, true);
    tree.SelectItem(root->GetChildren()[2].get());
    EXPECT_EQ(tree.GetSelection()->GetText(), "B2");
    EXPECT_EQ(tree.GetPrevSibling(tree.GetSelection()), b);
}

TEST_F(ControlsTest, ATreeEmptiedByItsOwnSelectionNoticeIsNotReadAgain) {
    // The parent rebuilds the tree whenever the selection changes, from inside the notice.
    struct Rebuilder : public Window {
        TreeControl* tree = nullptr;
        bool OnCommand(int id, int code) override {
            (void)id;
            // The count check keeps an already empty tree from being emptied again, and a null
            // pointer switches the rebuilding off.
            if (code == kNoticeSelectionChanged && tree != nullptr && tree->GetCount() > 0) {
                tree->DeleteAllItems();
            }
            return true;
        }
    } parent;
    ASSERT_TRUE(parent.Create({"Parent", {0, 0, 300, 300}, kStyleVisible}));
    TreeControl tree;
    parent.tree = &tree;
    ASSERT_TRUE(tree.CreateControl(parent, 1, {0, 0, 200, 200}, "", kControlTabStop));
    int row = tree.GetFont().Metrics().height + 2;
    // Leaves Army expanded with Corps in row 1 and Division hidden below it. The returned pointer
    // is dead once the tree has been emptied.
    auto fill = [&] {
        TreeItem* army = tree.InsertItem(nullptr, "Army");
        TreeItem* corps = tree.InsertItem(army, "Corps");
        tree.InsertItem(corps, "Division");
        tree.Expand(army, true);
        Pump();
        return corps;
    };
    // Four roads to a selection notice: the program selects a hidden child, the selected item is
    // deleted, Down is pressed, and a row is clicked. In all of them the items vanish while the
    // tree is still at work on them.
    const std::function<void(TreeItem*)> ways[] = {
        [&](TreeItem* corps) { tree.SelectItem(corps->GetChildren().front().get()); },
        [&](TreeItem* corps) {
            parent.tree = nullptr;  // select without rebuilding, then delete the selection
            tree.SelectItem(corps);
            parent.tree = &tree;
            tree.DeleteItem(corps);
        },
        [&](TreeItem*) {
            tree.SetFocus();
            Backend().PressKey(Key::kDown);
            Pump();
        },
        [&](TreeItem*) {
            // Row 1 is Corps. The first click empties the tree, and the second lands where nothing
            // is left.
            Backend().Click(tree.ClientToScreen({60, row + row / 2}));
            Backend().Click(tree.ClientToScreen({60, row + row / 2}));
            Pump();
        },
    };
    for (const auto& way : ways) {
        TreeItem* corps = fill();
        parent.tree = &tree;
        way(corps);
        EXPECT_EQ(tree.GetCount(), 0u);
        EXPECT_EQ(tree.GetSelection(), nullptr);
    }
    // An item of another tree is not this tree's to delete.
    TreeControl other;
    ASSERT_TRUE(other.CreateControl(parent, 2, {0, 0, 10, 10}, "", 0));
    // Points the parent at the other tree, so that a notice from this one no longer empties it and
    // its three items stay to be counted.
    parent.tree = &other;
    fill();
    TreeItem* foreign = other.InsertItem(nullptr, "Foreign");
    tree.DeleteItem(foreign);
    EXPECT_EQ(tree.GetCount(), 3u);
    EXPECT_EQ(other.GetCount(), 1u);
}

TEST_F(ControlsTest, ImageListCellsWithATransparentColour) {
    Surface strip(6, 2, Rgb(255, 0, 255));
    strip.SetPixel(1, 0, Rgb(1, 2, 3));  // cell 0
    strip.SetPixel(4, 1, Rgb(9, 9, 9));  // cell 1
    // Six pixels in cells of three give two cells. Cell 1 begins at column 3, so its mark at (4,
    // 1) is at (1, 1) within the cell.
    ImageList images(strip, 3, Rgb(255, 0, 255));
    EXPECT_EQ(images.GetCount(), 2);
    Surface target(8, 4, Rgb(0, 128, 0));
    DrawContext dc(target);
    images.Draw(dc, 1, {2, 1});
    images.Draw(dc, 2, {0, 0});  // no such cell
    images.Draw(dc, -1, {0, 0});
    // The cell is drawn at (2, 1), which puts its mark at (3, 2). Its corner is transparent and
    // keeps the green, and the cells 2 and -1 drew nothing at (0, 0).
    EXPECT_EQ(target.GetPixel(3, 2), Rgb(9, 9, 9));
    EXPECT_EQ(target.GetPixel(2, 1), Rgb(0, 128, 0));
    EXPECT_EQ(target.GetPixel(0, 0), Rgb(0, 128, 0));
}

TEST_F(ControlsTest, ImageListKeyedCellsGiveThePixelsOfTheTwoCopyMethod) {
    // Cells with the transparent colour, black and other colours, drawn at every offset
    // around a target (partly outside it too), through an origin and a clip, onto pixels of
    // every colour: the same as the mask ANDed and the picture (black where transparent) ORed.
    const Color key = Rgb(255, 0, 255);
    // Includes a colour one step of red away from the key, which must be drawn, and the key with
    // its top byte set, which must count as transparent because the comparison masks that byte
    // away.
    const Color colours[] = {key,          kBlack,           kWhite,
                             Rgb(1, 2, 3), Rgb(254, 0, 255), key | 0xFF000000u};
    Surface strip(12, 5);
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            // Mixes the six colours unevenly over rows and columns, so that a picture shifted by a
            // pixel would not look the same.
            strip.SetPixel(x, y, colours[(x * 7 + y * 3 + x * y) % 6]);
        }
    }
    Surface image = strip;
    Surface mask = Surface::Monochrome(strip.Width(), strip.Height());
    for (int y = 0; y < strip.Height(); ++y) {
        for (int x = 0; x < strip.Width(); ++x) {
            // Where the key is, a white mask keeps the ground through the AND and a black picture
            // adds nothing in the OR. Elsewhere the black mask clears the ground and the picture
            // fills it.
            if ((strip.GetPixel(x, y) & kRgbMask) == key) {
                mask.SetPixel(x, y, kWhite);
                image.SetPixel(x, y, kBlack);
            }
        }
    }
    const ImageList images(strip, 4, key);
    Surface ground(9, 7);
    for (int y = 0; y < ground.Height(); ++y) {
        for (int x = 0; x < ground.Width(); ++x) {
            // The colour changes with both x and y, so a ground pixel overwritten or taken from
            // the wrong place shows.
            ground.SetPixel(x, y, Rgb(x * 20, y * 30, (x + y) * 10));
        }
    }
    const Region clip(Rect{1, 0, 8, 6});
    for (int cell = 0; cell < images.GetCount(); ++cell) {
        // A cell is 4 wide and 5 high, so these ranges carry it from beyond the top and left edges
        // to beyond the bottom and right ones.
        for (int y = -5; y <= 7; ++y) {
            for (int x = -4; x <= 9; ++x) {
                // Both begin as fresh copies of the same ground, so a difference comes from this
                // one drawing.
                Surface keyed = ground;
                Surface twoCopies = ground;
                DrawContext keyedDc(keyed);
                DrawContext twoCopiesDc(twoCopies);
                for (DrawContext* dc : {&keyedDc, &twoCopiesDc}) {
                    dc->SetViewportOrigin({1, -1});
                    dc->SelectClipRegion(&clip);
                }
                images.Draw(keyedDc, cell, {x, y});
                // Cell n starts at column 4n of the strip, which is where both the picture and the
                // mask are read.
                twoCopiesDc.MaskedBlt(Rect::FromSize(x, y, 4, 5), image, mask, {cell * 4, 0});
                ASSERT_TRUE(keyed.SamePixels(twoCopies)) << cell << " at " << x << ", " << y;
            }
        }
    }
}
