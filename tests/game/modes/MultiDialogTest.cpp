/*
 * Exercises the multi-player dialog on a headless screen: two player lists and two assignment
 * trees, kept in step by row numbers and checked through the real controls. The fixture owns a
 * small battle, one player list per side and the dialog, which refers to both, so a test changes a
 * list first and then tells the dialog. Clicks go through the backend and take effect once the
 * message loop is pumped. The dialog's callbacks write words into a shared log, which shows what
 * it asked for and in what order. The last tests read pixels from the badge picture and from the
 * drawn rows, and save pictures for a person to look at.
 */
#include "game/modes/MultiDialog.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "engine/GameClock.h"
#include "game/modes/AssignmentTree.h"
#include "game/modes/PlayerListBox.h"
#include "net/PlayerList.h"
#include "platform/draw/Png.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TreeControl.h"
#include "tests/engine/BattleFixture.h"
#include "tests/engine/RulesFixture.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

// Paths of the small order of battle: side 0's army, its brigade and the brigade's regiment;
// side 1's division.
constexpr const char* kArmy = "1";
constexpr const char* kBrigade = "1.2";
constexpr const char* kRegiment = "1.2.2";
constexpr const char* kDivision = "2";

// What the dialog's callbacks were asked, in order.
struct Calls {
    // Tests compare the whole vector, so an extra or repeated call fails them as surely as a
    // missing one.
    std::vector<std::string> log;
    void Show() { log.push_back("show"); }
    void Assign() { log.push_back("assign"); }
    void Deassign() { log.push_back("deassign"); }
    void Promote() { log.push_back("promote"); }
    void Switch() { log.push_back("switch"); }
};

}  // namespace

class MultiDialogTest : public HeadlessTest {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }

    // A failed assertion here keeps the test body from running. The template is registered before
    // any test creates the dialog.
    void SetUp() override {
        HeadlessTest::SetUp();
        SetPictureFolder(SUITE_DATA_DIR);
        CMultiDialog::RegisterTemplate();
        ASSERT_TRUE(fixture::LoadBattle(m_battle, "multi-dialog", {"    ", "    ", "    "}));
        ASSERT_TRUE(m_frame.Create(
            {"Frame",
             {0, 0, 1024, 768},
             platform::kStyleCaption | platform::kStyleFrame | platform::kStyleVisible}));
        // The callbacks are told apart by position alone: selection shown, assign, deassign,
        // promote, switch. Swapping two would put the wrong words in the log.
        m_dialog.SetCallbacks(NewMemberCallback(&m_calls, &Calls::Show),
                              NewMemberCallback(&m_calls, &Calls::Assign),
                              NewMemberCallback(&m_calls, &Calls::Deassign),
                              NewMemberCallback(&m_calls, &Calls::Promote),
                              NewMemberCallback(&m_calls, &Calls::Switch));
    }
    // The dialog goes before the frame that is its parent. Closing it may still report a cleared
    // selection into m_calls, which as a member outlives this call.
    void TearDown() override {
        m_dialog.Destroy();
        m_frame.Destroy();
        SetPictureFolder(".");
    }

    // Returns the battle's own node, not a copy, so tests can compare it by address with what the
    // dialog reports as selected.
    COobNode* Node(const char* path) const { return m_battle.m_oob.FindByPath(path); }
    // Appends a player holding the organisations at `paths`.
    CPlayerRecord& Join(int side, std::uint32_t id, const char* name,
                        std::initializer_list<const char*> paths, int flags = 0) {
        // Changes the player list alone; when the dialog is already open the test must follow with
        // AddPlayer. The returned reference is used after later joins, so the list has to keep its
        // records in place as it grows.
        CPlayerRecord& record = m_lists[side].Append(id, name);
        for (const char* path : paths) {
            record.m_organisations.Append(Node(path));
        }
        record.m_flags = flags;
        return record;
    }
    // Creates the window from the lists as they stand. Tests that send clicks call Show(true)
    // afterwards. The assertion leaves just this helper on failure, not the calling test.
    void Open() { ASSERT_TRUE(m_dialog.CreateModeless(&m_frame, false)); }

    // The cast is unchecked: it relies on the dialog having created these two controls as
    // assignment trees.
    CAssignmentTree& Tree(int side) const {
        return *static_cast<CAssignmentTree*>(
            m_dialog.GetTree(side == 0 ? CMultiDialog::kTree0Id : CMultiDialog::kTree1Id));
    }
    platform::ListBox& Players(int side) const {
        return *m_dialog.GetList(side == 0 ? CMultiDialog::kPlayers0Id : CMultiDialog::kPlayers1Id);
    }
    // The number an organisation's item shows; -2 when the tree has no item for it.
    int Mark(const char* path) const {
        // A holder in row n gives n + 1, an item never marked gives -1, and one whose mark was
        // taken off gives 0. The node's own side picks the tree, so an item wrongly placed in the
        // other tree goes unnoticed here and needs a check of its own.
        const COobNode* node = Node(path);
        const platform::TreeItem* item = Tree(node->m_side).FindUnit(node);
        return item != nullptr ? item->GetImage() : -2;
    }
    std::vector<std::string> Rows(int side) const {
        std::vector<std::string> rows;
        rows.reserve(static_cast<std::size_t>(Players(side).GetCount()));
        for (int i = 0; i < Players(side).GetCount(); ++i) {
            rows.push_back(Players(side).GetString(i));
        }
        return rows;
    }
    // The row's rectangle is in the list's client coordinates and the backend clicks in screen
    // coordinates, hence the conversion. Without the pump the click would still be waiting when
    // the test looks at the selection.
    void ClickRow(int side, int row) {
        platform::ListBox& list = Players(side);
        const platform::Rect r = list.GetItemRect(row);
        Backend().Click(list.ClientToScreen({r.left + 30, r.top + 3}));
        Pump();
    }

    fixture::CFogBattle<CBattle> m_battle;
    CPlayerList m_lists[2];
    Calls m_calls;
    platform::Window m_frame;
    // Must stay below m_battle and m_lists: members are built in order of declaration and
    // destroyed in reverse, so what the dialog refers to exists before it and outlives it.
    CMultiDialog m_dialog{m_battle, m_lists[0], m_lists[1]};
};

TEST_F(MultiDialogTest, OpeningShowsTitlesRowsAndEachPlayersNumberOnItsOrganisations) {
    Join(0, 1, "Anne", {kArmy});
    Join(0, 2, "Bert", {kBrigade}, CPlayerRecord::kDone);
    Join(1, 3, "Chris", {kDivision});
    Open();
    const std::string side0 = GetSideName(0);
    const std::string side1 = GetSideName(1);
    EXPECT_EQ(m_dialog.GetText(), "Multi-Player Dialog");
    EXPECT_EQ(m_dialog.GetControlText(CMultiDialog::kPlayers0TitleId), side0 + " Players");
    EXPECT_EQ(m_dialog.GetControlText(CMultiDialog::kAssignments0TitleId), side0 + " Assignments");
    EXPECT_EQ(m_dialog.GetControlText(CMultiDialog::kPlayers1TitleId), side1 + " Players");
    EXPECT_EQ(m_dialog.GetControlText(CMultiDialog::kAssignments1TitleId), side1 + " Assignments");
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"Anne", "Bert"}));
    EXPECT_EQ(Rows(1), (std::vector<std::string>{"Chris"}));
    // The row's item data carries the player's flags, from which the list box draws the done
    // state.
    EXPECT_EQ(Players(0).GetItemData(1), CPlayerRecord::kDone);
    EXPECT_EQ(Tree(0).GetRoots().front()->GetText(), "Available Organizations");
    EXPECT_EQ(Mark(kArmy), 1);
    EXPECT_EQ(Mark(kBrigade), 2);
    EXPECT_EQ(Mark(kRegiment), -1);  // nobody holds it itself
    // Chris has id 3 but stands in the first row of side 1, so his mark is 1: numbers come from
    // the row and start again on each side.
    EXPECT_EQ(Mark(kDivision), 1);
    // Each tree shows its own side only.
    EXPECT_EQ(Tree(0).FindUnit(Node(kDivision)), nullptr);
    EXPECT_EQ(Tree(1).FindUnit(Node(kArmy)), nullptr);
    // Nothing is selected yet.
    EXPECT_EQ(m_dialog.GetSelectedOrganisation(), nullptr);
    EXPECT_EQ(m_dialog.GetSelectedRow(), -1);
    EXPECT_EQ(m_dialog.GetSelectedSide(), -1);
}

TEST_F(MultiDialogTest, ASideUnderFogOfWarIsLeftOutOfItsTree) {
    for (const bool fog0 : {false, true}) {
        for (const bool fog1 : {false, true}) {
            m_battle.m_fog = {fog0, fog1};
            // On the first pass there is no window yet, so Destroy must also be harmless then. The
            // fog is set before opening because the trees are filled at that moment.
            m_dialog.Destroy();
            Open();
            SCOPED_TRACE(std::to_string(fog0) + std::to_string(fog1));
            // With fog0 true and fog1 false, for example, the army must be missing from tree 0
            // while the division is present in tree 1.
            EXPECT_EQ(Tree(0).FindUnit(Node(kArmy)) == nullptr, fog0);
            EXPECT_EQ(Tree(1).FindUnit(Node(kDivision)) == nullptr, fog1);
            EXPECT_EQ(Tree(0).FindUnit(Node(kDivision)), nullptr);
            EXPECT_EQ(Tree(1).FindUnit(Node(kArmy)), nullptr);
        }
    }
    // A refresh applies the rule as it stands then.
    m_battle.m_fog = {false, false};
    // The loop ended with both sides under fog and both trees without their units, so finding them
    // now proves that the refresh read the new setting.
    m_dialog.RefreshTrees();
    EXPECT_NE(Tree(0).FindUnit(Node(kArmy)), nullptr);
    EXPECT_NE(Tree(1).FindUnit(Node(kDivision)), nullptr);
}

TEST_F(MultiDialogTest, TheButtonsFollowTheHostAndCommanderStates) {
    struct Case {
        bool host;
        bool commander;
    };
    for (const Case c :
         {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(std::to_string(c.host) + std::to_string(c.commander));
        // Set before the window exists, or after.
        m_dialog.Destroy();
        m_dialog.SetHostState(c.host);
        // The opposite state goes in first, so the call after Open has to change live buttons. The
        // host state is set just once, before the window exists, and so tests that it is
        // remembered.
        m_dialog.SetCommanderState(!c.commander);
        Open();
        m_dialog.SetCommanderState(c.commander);
        EXPECT_EQ(m_dialog.GetButton(CMultiDialog::kAssignId)->IsEnabled(), c.commander);
        EXPECT_EQ(m_dialog.GetButton(CMultiDialog::kDeassignId)->IsEnabled(), c.commander);
        EXPECT_EQ(m_dialog.GetButton(CMultiDialog::kPromoteId)->IsEnabled(), c.host);
        EXPECT_EQ(m_dialog.GetButton(CMultiDialog::kSwitchId)->IsEnabled(), c.host);
    }
    m_dialog.SetHostState(true);
    m_dialog.SetCommanderState(true);
    m_dialog.Show(true);
    for (const int id : {CMultiDialog::kAssignId, CMultiDialog::kDeassignId,
                         CMultiDialog::kPromoteId, CMultiDialog::kSwitchId}) {
        const platform::Button* button = m_dialog.GetButton(id);
        const platform::Rect r = button->GetClientRect();
        Backend().Click(button->ClientToScreen({r.Width() / 2, r.Height() / 2}));
        Pump();
    }
    // The log also shows that opening and closing the dialog four times with nothing selected
    // reported no selection change.
    EXPECT_EQ(m_calls.log, (std::vector<std::string>{"assign", "deassign", "promote", "switch"}));
}

TEST_F(MultiDialogTest, AddingAndRemovingPlayersKeepsTheRowsAndNumbersInStep) {
    Join(0, 1, "Anne", {kArmy});
    Open();
    m_dialog.Show(true);
    // A newcomer's row is appended and selected; its organisations take its number.
    CPlayerRecord& bert = Join(0, 2, "Bert", {kBrigade});
    // The record is already in the list when the dialog hears of it. Bert is second there, so his
    // brigade gets 2, and Dora's regiment then gets 3.
    m_dialog.AddPlayer(bert, 0);
    CPlayerRecord& dora = Join(0, 4, "Dora", {kRegiment});
    m_dialog.AddPlayer(dora, 0);
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"Anne", "Bert", "Dora"}));
    EXPECT_EQ(m_dialog.GetSelectedRow(), 2);
    EXPECT_EQ(m_dialog.GetSelectedSide(), 0);
    EXPECT_EQ(Mark(kBrigade), 2);
    EXPECT_EQ(Mark(kRegiment), 3);
    // Bert leaves: told before his record goes, the dialog drops his row and marks, and Dora
    // moves up to number 2.
    ClickRow(0, 1);
    EXPECT_EQ(m_dialog.GetSelectedRow(), 1);
    // Takes the record, its row and its side. The dialog needs the record's organisations to clear
    // their marks, so the list may drop it only afterwards.
    m_dialog.RemovePlayer(bert, 1, 0);
    // The argument is Bert's id, not his row. The reference to his record must not be used from
    // here on.
    m_lists[0].Remove(2);
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"Anne", "Dora"}));
    EXPECT_EQ(Mark(kArmy), 1);
    EXPECT_EQ(Mark(kBrigade), 0);
    EXPECT_EQ(Mark(kRegiment), 2);
    // Which row ends up selected is left open; what matters is that the dialog and the list box
    // agree.
    EXPECT_EQ(m_dialog.GetSelectedRow(), Players(0).GetCurSel());
    // Dora's organisations change: her old mark goes, the new one shows her number.
    dora.m_organisations.RemoveAll();
    dora.m_organisations.Append(Node(kBrigade));
    // Dora is now in row 1. Her record no longer names the regiment, so the dialog has to find and
    // clear the old mark without its help.
    m_dialog.UpdateRow(1, 0);
    EXPECT_EQ(Mark(kRegiment), 0);
    EXPECT_EQ(Mark(kBrigade), 2);
    // Done flags reach the rows on a refresh.
    dora.m_flags = CPlayerRecord::kDone;
    m_dialog.RefreshFlags();
    EXPECT_EQ(Players(0).GetItemData(1), CPlayerRecord::kDone);
    EXPECT_EQ(Players(0).GetItemData(0), 0);
    // A refill after a promotion shows the new order.
    m_lists[0].MoveToFront(1);
    m_dialog.RefreshPlayers();
    EXPECT_EQ(Rows(0), (std::vector<std::string>{"Dora", "Anne"}));
}

TEST_F(MultiDialogTest, SelectionsReachTheCallbacksAndATreesFocusReportsItsSelection) {
    Join(0, 1, "Anne", {kArmy});
    Join(1, 3, "Chris", {kDivision});
    Open();
    m_dialog.Show(true);
    ClickRow(1, 0);
    EXPECT_EQ(m_dialog.GetSelectedRow(), 0);
    EXPECT_EQ(m_dialog.GetSelectedSide(), 1);
    Tree(0).SelectItem(Tree(0).FindUnit(Node(kBrigade)));
    EXPECT_EQ(m_dialog.GetSelectedOrganisation(), Node(kBrigade));
    Tree(1).SelectItem(Tree(1).FindUnit(Node(kDivision)));
    EXPECT_EQ(m_dialog.GetSelectedOrganisation(), Node(kDivision));
    // Turning back to the first tree takes its selection again.
    Tree(0).SetFocus();
    EXPECT_EQ(m_dialog.GetSelectedOrganisation(), Node(kBrigade));
    // The same selection reported again is no change.
    Tree(1).SetFocus();
    Tree(1).SetFocus();
    // The four entries are the two tree selections, the return to tree 0 and the first return to
    // tree 1. Clicking a player's row adds none, nor does the second focus on tree 1.
    EXPECT_EQ(m_calls.log, (std::vector<std::string>{"show", "show", "show", "show"}));
    // Closing the window clears the selection, and the map is told.
    m_dialog.Destroy();
    EXPECT_EQ(m_dialog.GetSelectedOrganisation(), nullptr);
    EXPECT_EQ(m_calls.log.size(), 5u);
}

TEST_F(MultiDialogTest, WithoutAWindowEveryOperationDoesNothing) {
    // Anne is a real record holding a real organisation, so nothing but the absent window keeps
    // the calls below from having an effect.
    CPlayerRecord& anne = Join(0, 1, "Anne", {kArmy});
    m_dialog.AddPlayer(anne, 0);
    m_dialog.MarkOrganisations(anne, 1, 0);
    m_dialog.UnmarkOrganisations(anne.m_organisations, 0);
    m_dialog.UpdateRow(0, 0);
    m_dialog.RefreshTrees();
    m_dialog.RefreshPlayers();
    m_dialog.RefreshFlags();
    m_dialog.RemovePlayer(anne, 0, 0);
    EXPECT_EQ(m_dialog.GetSelectedRow(), -1);
    EXPECT_EQ(m_dialog.GetSelectedSide(), -1);
    EXPECT_TRUE(m_calls.log.empty());
}

TEST_F(MultiDialogTest, ThePlayersStripHasABadgeOfItsOwnColourForEachOfEightPlayers) {
    const CDibImage image(PicturePath("Players.bmp"));
    ASSERT_FALSE(image.IsEmpty());
    const platform::Surface strip = image.ToSurface();
    ASSERT_EQ(strip.Width(), CPlayerListBox::kCellCount * CPlayerListBox::kCellWidth);
    ASSERT_EQ(strip.Height(), CPlayerListBox::kCellHeight);
    const auto pixel = [&](int cell, int x, int y) {
        // The mask leaves just the colour bits, so other bits in a pixel cannot upset the
        // comparisons.
        return strip.GetPixel(cell * CPlayerListBox::kCellWidth + x, y) & platform::kRgbMask;
    };
    // Cell 0 is all transparent white.
    for (int y = 0; y < CPlayerListBox::kCellHeight; ++y) {
        for (int x = 0; x < CPlayerListBox::kCellWidth; ++x) {
            ASSERT_EQ(pixel(0, x, y), platform::kWhite) << x << "," << y;
        }
    }
    // Each badge's face, left of its number, is a colour no other badge has, and never white.
    std::set<platform::Color> faces;
    for (int cell = 1; cell < CPlayerListBox::kCellCount; ++cell) {
        const platform::Color face = pixel(cell, 4, 6);
        EXPECT_NE(face, platform::kWhite) << cell;
        // A second sample higher up in the same column shows that the face is filled with one
        // colour.
        EXPECT_EQ(pixel(cell, 4, 2), face) << cell;
        faces.insert(face);
    }
    // A set drops duplicates, so two badges sharing a colour would leave fewer than eight.
    EXPECT_EQ(faces.size(), 8u);
    // An enlarged copy to look at.
    constexpr int kZoom = 6;
    platform::Surface big(strip.Width() * kZoom, strip.Height() * kZoom, platform::kWhite);
    for (int y = 0; y < big.Height(); ++y) {
        for (int x = 0; x < big.Width(); ++x) {
            // Integer division repeats each source pixel: columns 0 to 5 of the copy show column 0
            // of the strip, 6 to 11 show column 1.
            big.SetPixel(x, y, strip.GetPixel(x / kZoom, y / kZoom));
        }
    }
    EXPECT_TRUE(platform::WritePng(big, ScreenshotPath("players-strip.png")));
}

TEST_F(MultiDialogTest, PlayerRowsShowTheirBadgeTheDoneInRedAndNoBadgePastTheEighth) {
    CPlayerListBox list;
    ASSERT_TRUE(list.Create(
        {"", {10, 30, 210, 230}, platform::kStyleChild | platform::kStyleVisible, &m_frame, 1}));
    for (int i = 0; i < 10; ++i) {
        list.AddString("Player " + std::to_string(i + 1), i == 1 ? CPlayerRecord::kDone : 0);
    }
    // The rows must be painted before their pixels are read from the screen.
    Pump();
    const CDibImage image(PicturePath("Players.bmp"));
    const platform::Surface strip = image.ToSurface();
    const platform::Surface& screen = App().GetScreen();
    // Looks for one pixel of exactly this colour in a row. The search starts at the text indent,
    // so a badge's own colour cannot be taken for that of the name.
    const auto rowHas = [&](int row, platform::Color colour) {
        const platform::Rect r = list.GetItemRect(row);
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left + CPlayerListBox::kTextIndent; x < r.right; ++x) {
                const platform::Point p = list.ClientToScreen({x, y});
                if ((screen.GetPixel(p.x, p.y) & platform::kRgbMask) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    for (int row = 0; row < 10; ++row) {
        SCOPED_TRACE(row);
        const platform::Rect r = list.GetItemRect(row);
        EXPECT_EQ(r.Height(), CPlayerListBox::kRowHeight);
        // The badge is drawn one pixel below the row's top; the 4 and 6 are the point inside the
        // cell that is read from the strip below.
        const platform::Point face = list.ClientToScreen({r.left + 4, r.top + 1 + 6});
        const platform::Color shown = screen.GetPixel(face.x, face.y) & platform::kRgbMask;
        if (row < 8) {
            // Cell 0 is the blank one, so row 0 shows cell 1 and row 7 shows cell 8.
            EXPECT_EQ(shown, strip.GetPixel((row + 1) * CPlayerListBox::kCellWidth + 4, 6) &
                                 platform::kRgbMask);
        } else {
            EXPECT_EQ(shown, platform::kWhite);
        }
        // Just row 1 was added with the done flag, so red text in any other row is as wrong as its
        // absence there.
        EXPECT_EQ(rowHas(row, platform::Rgb(255, 0, 0)), row == 1);
    }
    list.Destroy();
}

TEST_F(MultiDialogTest, Screenshot) {
    Join(0, 1, "Anne (commander)", {kArmy});
    Join(0, 2, "Bert", {kBrigade}, CPlayerRecord::kDone);
    Join(1, 3, "Chris", {kDivision});
    m_dialog.SetHostState(true);
    m_dialog.SetCommanderState(true);
    Open();
    m_dialog.Show(true);
    // Placed at three quarters of the frame, it still lies wholly on the screen.
    const platform::Rect placed = m_dialog.GetWindowRect();
    EXPECT_LE(placed.right, 1024);
    EXPECT_LE(placed.bottom, 768);
    // The army is opened before the brigade inside it, so that the picture shows the tree down to
    // the regiment.
    Tree(0).Expand(Tree(0).FindUnit(Node(kArmy)), true);
    Tree(0).Expand(Tree(0).FindUnit(Node(kBrigade)), true);
    ClickRow(0, 1);
    // The picture is saved for viewing and compared with nothing; the test fails here only when
    // the shot cannot be saved.
    EXPECT_TRUE(platform::SaveWindowShot(App(), m_dialog, ScreenshotPath("multi-dialog.png")));
}
