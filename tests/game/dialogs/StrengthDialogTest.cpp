/*
 * Checks the strength dialog at three levels: the text lines built from a battle, the lists and
 * titles under fog, and the pixel width of the lines for the demo scenarios. BuildLines gives one
 * line per organisation of a side, and FormatLine writes a single tally. The dialog tests read the
 * lists from a driver handler, which runs inside DoModal.
 */
#include "game/dialogs/StrengthDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/StrengthTally.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/TextLayout.h"
#include "tests/game/InfoDialogFixture.h"

using fixture::Place;

TEST_F(InfoDialogTest, StrengthLinesIndentByDepthAndShowTheShareInGoodOrder) {
    Load("strength-lines");
    Place(m_battle, fixture::kMilitia, {0, 0}, kDisruptedFlag);  // 400 disordered
    Place(m_battle, fixture::kRifles, {1, 0});                   // 500
    Place(m_battle, fixture::kBattery, {1, 0}, kRoutedFlag);     // 4 guns, routed
    Place(m_battle, fixture::kRedcoats, {3, 3});                 // side 1, all in order

    // The count is padded to six characters and a tab is put in front for each level of depth. The
    // battery's 4 guns count like men, in the total and among those out of order.
    const std::vector<std::string> side0 = CStrengthDialog::BuildLines(m_battle, 0);
    // (904 - 404) x 100 / 904 = 55; (404 - 404) = 0; the regiment is all militia.
    EXPECT_EQ(side0,
              (std::vector<std::string>{"   904\tFirst Army [55%]", "\t   904\tFirst Brigade [55%]",
                                        "\t\t   400\tFirst Regiment [0%]"}));
    // With nobody out of order the share is left out instead of shown as 100%.
    EXPECT_EQ(CStrengthDialog::BuildLines(m_battle, 1),
              (std::vector<std::string>{"   500\tSecond Division"}));

    // An empty tally without an organisation: no name follows the tab, and the share must not be
    // worked out, as it would divide by 0.
    CStrengthTally none(nullptr);
    EXPECT_EQ(CStrengthDialog::FormatLine(none), "     0\t");  // no share over nothing
}

TEST_F(InfoDialogTest, StrengthDialogHidesTheSideUnderFogAndTitlesWhereTheCallerSays) {
    Load("strength-dialog");
    Place(m_battle, fixture::kRifles, {1, 0});
    Place(m_battle, fixture::kRedcoats, {3, 3});
    m_battle.m_fog = {false, true};
    // The scenario editor's ids: side 0's title at 103, side 1's at 104.
    CStrengthDialog::RegisterTemplate(103, 104);
    platform::DialogDriver driver;
    driver.OnceDialog(CStrengthDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Strength Dialog");
        EXPECT_EQ(d.GetControlText(103), std::string(GetSideName(0)) + " Strength");
        EXPECT_EQ(d.GetControlText(104), std::string(GetSideName(1)) + " Strength");
        EXPECT_EQ(d.GetList(CStrengthDialog::kSide0List)->GetCount(), 3);
        // The redcoats are on the map, so the list is empty because of the fog alone.
        EXPECT_EQ(d.GetList(CStrengthDialog::kSide1List)->GetCount(), 0);
        d.PressButton(platform::kIdOk);
    });
    CStrengthDialog dialog(&m_frame, m_battle, 103, 104);
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
}

// Every line the dialog shows for the demo battles fits its list whole, the indent of the
// deepest organisations included.
TEST_F(InfoDialogTest, StrengthLinesOfTheDemoBattlesFitTheirLists) {
    const std::string folder = std::string(SUITE_SOURCE_DIR) + "/data";
    for (const char* scenario : {"tarrow.scn", "corran.scn", "winter.scn"}) {
        SCOPED_TRACE(scenario);
        m_battle.SetDataFolder(folder);
        std::ifstream in(folder + "/" + scenario);
        ASSERT_TRUE(m_battle.ReadBattle(in, true));
        // Counted over both lists inside the handler, and checked after DoModal so that empty
        // lists cannot pass the width test unnoticed.
        int lines = 0;
        platform::DialogDriver driver;
        driver.OnceDialog(CStrengthDialog::kTemplateName, [&](platform::Dialog& d) {
            for (const int id : {CStrengthDialog::kSide0List, CStrengthDialog::kSide1List}) {
                const platform::ListBox& list = *d.GetList(id);
                // The item's text starts 2 pixels in; the dialog's stops, as the list takes them.
                const int room = list.GetClientRect().Width() - 2;
                // The stops must be in pixels, like the room, because each leading tab moves the
                // text to the next one.
                const platform::TabStops tabs =
                    platform::TabStopsFromDialogUnits({12, 24, 36, 48}, d.GetBaseUnits().width);
                for (int i = 0; i < list.GetCount(); ++i, ++lines) {
                    const std::string line = list.GetString(i);
                    EXPECT_LE(platform::TabbedWidth(list.GetFont(), line, tabs), room) << line;
                }
            }
            d.PressButton(platform::kIdOk);
        });
        CStrengthDialog dialog(&m_frame, m_battle);
        EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
        EXPECT_GT(lines, 2);
    }
}
