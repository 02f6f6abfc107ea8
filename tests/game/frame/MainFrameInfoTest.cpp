// The Info layer of the game's main frame, headless on the demo battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/windows/MapWindow.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/CasualtyDialog.h"
#include "game/dialogs/HexListDialog.h"
#include "game/dialogs/ObjectiveDialog.h"
#include "game/dialogs/SourceDialog.h"
#include "game/dialogs/StrengthDialog.h"
#include "game/dialogs/UnitListDialog.h"
#include "game/dialogs/VictoryDialog.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/ListBox.h"
#include "tests/game/CommandFixture.h"
#include "tests/game/MainFrameFixture.h"

using platform::DialogDriver;

// Row by row, the test runs the command with its answer already waiting, then asks the frame
// whether the same command is enabled on the menu.
TEST_F(MainFrameTest, EachInfoCommandOpensItsDialog) {
    MakeFrame();
    struct Case {
        int command;
        const char* dialog;
    };
    const Case cases[] = {
        {601, CStrengthDialog::kTemplateName}, {602, CObjectiveDialog::kTemplateName},
        {603, CSourceDialog::kTemplateName},   {604, CCasualtyDialog::kTemplateName},
        {605, CUnitListDialog::kTemplateName}, {606, CVictoryDialog::kTemplateName}};
    for (const Case& c : cases) {
        // A fresh driver per row keeps the opened list to this row's dialog, so a dialog opened
        // for an earlier command cannot pass for this one.
        DialogDriver driver;
        // The answer is registered before the command, because the dialog opens and closes inside
        // ExecuteCommand and the checks follow straight after it.
        driver.OnceDialog(c.dialog, [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
        EXPECT_TRUE(Frame().ExecuteCommand(c.command)) << c.command;
        EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{c.dialog}) << c.command;
        EXPECT_TRUE(driver.GetUnhandled().empty()) << c.command;
        platform::CommandState state;
        state.id = c.command;
        Frame().UpdateCommand(state);
        EXPECT_TRUE(state.enabled);
    }
}

TEST_F(MainFrameTest, AKeptObjectiveDialogMovesTheMapWhileItIsOpen) {
    MakeFrame();
    CMapWindow& map = Frame().GetMapWindow();
    ASSERT_NE(Frame().GetObjectiveDialog(), nullptr);
    DialogDriver driver;
    // Filled by the handler while the dialog is up and read again after the command returns, so it
    // has to outlive the lambda that captures it by reference.
    std::vector<CHexLocation> lines;
    auto chooseLast = [&](platform::Dialog& d) {
        // The cast is unchecked. It holds because the handler is registered under the objective
        // dialog's template name, and that dialog is a hex list dialog.
        const auto& dialog = static_cast<const CHexListDialog&>(d);
        for (const CHexListLine& line : dialog.GetLines()) {
            lines.push_back(line.m_hex);
        }
        platform::ListBox* list = d.GetList(CHexListDialog::kList);
        // With two rows the last index is 1, so the row clicked below is not also the first.
        ASSERT_GE(list->GetCount(), 2);
        const int last = list->GetCount() - 1;
        // The last row is scrolled to the top so that its rectangle lies in view where the click
        // can land.
        list->SetTopIndex(last);
        // The map must not be there already, or the check after the click would prove nothing.
        ASSERT_NE(map.GetHotSpot(), lines.back());
        const platform::Rect line = list->GetItemRect(last);
        // The row's rectangle is in the list's client coordinates and the click takes screen ones.
        // The point lies 4 right of and 2 below the row's corner, inside the row.
        Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
        // The dialog is still up here, so it was the click and not the OK button that moved the
        // map.
        EXPECT_TRUE(d.IsCreated());
        EXPECT_EQ(map.GetHotSpot(), lines.back());
        d.PressButton(platform::kIdOk);
    };
    driver.OnceDialog(CObjectiveDialog::kTemplateName, chooseLast);
    Frame().ExecuteCommand(602);
    ASSERT_FALSE(lines.empty());
    // Closing with OK leaves the map where the click put it.
    EXPECT_EQ(map.GetHotSpot(), lines.back());
    // The same object opens again with its lines built afresh.
    driver.OnceDialog(CObjectiveDialog::kTemplateName,
                      [](platform::Dialog& d) { d.PressButton(platform::kIdOk); });
    // The first answer served one opening only, hence the second registration. The driver is the
    // same, so its count comes to 2.
    Frame().ExecuteCommand(602);
    EXPECT_EQ(driver.GetOpened().size(), 2u);
}

TEST_F(MainFrameTest, RemovedUnitsListsTheEntriesThatLeftByName) {
    MakeFrame();
    CBattle& battle = Frame().GetBattle();
    const CStackEntry* first = nullptr;
    // Both loops also stop on first, so the search ends at the first occupied hex, going down each
    // column in turn.
    for (int column = 0; column < battle.m_map.GetWidth() && first == nullptr; ++column) {
        for (int row = 0; row < battle.m_map.GetHeight() && first == nullptr; ++row) {
            first = battle.GetStack(column, row);
        }
    }
    ASSERT_NE(first, nullptr);
    // The list takes ownership of a copy. The original stays in its stack, so first remains valid
    // for the name check in the handler.
    battle.m_removed.Append(std::make_unique<CStackEntry>(*first));
    DialogDriver driver;
    driver.OnceDialog(CUnitListDialog::kTemplateName, [&](platform::Dialog& d) {
        platform::ListBox* list = d.GetList(CUnitListDialog::kList);
        // Exactly one line also means that the battle started with no removed units.
        ASSERT_EQ(list->GetCount(), 1);
        EXPECT_EQ(list->GetString(0), first->GetName().str());
        d.PressButton(platform::kIdOk);
    });
    Frame().ExecuteCommand(605);
    EXPECT_EQ(driver.GetOpened().size(), 1u);
}

TEST_F(MainFrameTest, ScreenshotsOfTheVictoryAndArtilleryDialogs) {
    MakeFrame();
    CBattle& battle = Frame().GetBattle();
    // The tallies and levels are set before command 606, so they are in place when the dialog
    // opens.
    battle.m_lossTallies = {850, 420, 60, 75, 3, 1, 40, 0};
    battle.m_victoryLevels = {-100, -30, 30, 100};
    DialogDriver driver;
    driver.OnceDialog(CVictoryDialog::kTemplateName, [&](platform::Dialog& d) {
        // The picture is taken before OK is pressed, while the window still exists.
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath("victory-dialog.png")));
        d.PressButton(platform::kIdOk);
    });
    Frame().ExecuteCommand(606);

    // Every gun of the side to move unlimbered and ready, with every enemy hex spotted.
    battle.m_clock.m_phase = kOffensiveFirePhase;
    battle.m_clock.m_time.m_hour = 12;
    ReadyEveryGun(battle);
    // Unlike the victory dialog, this one is created directly over the frame and not through a
    // command, so it stays open without a handler until the test ends.
    CArtDialog art(battle, nullptr, nullptr);
    ASSERT_TRUE(art.Create(&Frame()));
    ASSERT_TRUE(art.Fill());
    // Pending messages are handled first, so that the dialog is painted before either picture is
    // taken. The first shows the dialog's window, the second the whole screen.
    Pump();
    EXPECT_TRUE(platform::SaveWindowShot(App(), art, ScreenshotPath("art-dialog.png")));
    EXPECT_TRUE(platform::SaveScreenshot(App(), ScreenshotPath("art-dialog-screen.png")));
}
