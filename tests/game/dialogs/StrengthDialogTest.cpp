#include "game/dialogs/StrengthDialog.h"

#include <gtest/gtest.h>

#include "engine/StrengthTally.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/ListBox.h"
#include "tests/game/InfoDialogFixture.h"

using fixture::Place;

TEST_F(InfoDialogTest, StrengthLinesIndentByDepthAndShowTheShareInGoodOrder) {
    Load("strength-lines");
    Place(m_battle, fixture::kMilitia, {0, 0}, kDisruptedFlag);  // 400 disordered
    Place(m_battle, fixture::kRifles, {1, 0});                   // 500
    Place(m_battle, fixture::kBattery, {1, 0}, kRoutedFlag);     // 4 guns, routed
    Place(m_battle, fixture::kRedcoats, {3, 3});                 // side 1, all in order

    const std::vector<std::string> side0 = CStrengthDialog::BuildLines(m_battle, 0);
    // (904 - 404) x 100 / 904 = 55; (404 - 404) = 0; the regiment is all militia.
    EXPECT_EQ(side0,
              (std::vector<std::string>{"   904\tFirst Army [55%]", "\t   904\tFirst Brigade [55%]",
                                        "\t\t   400\tFirst Regiment [0%]"}));
    EXPECT_EQ(CStrengthDialog::BuildLines(m_battle, 1),
              (std::vector<std::string>{"   500\tSecond Division"}));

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
        EXPECT_EQ(d.GetList(CStrengthDialog::kSide1List)->GetCount(), 0);
        d.PressButton(platform::kIdOk);
    });
    CStrengthDialog dialog(&m_frame, m_battle, 103, 104);
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
}
