/*
 * Runs the optional rules dialog through a scripted driver, once read-only and once editable, and
 * checks how the rules word maps to check boxes and back. Bit n of the word belongs to box 101 +
 * n, except bit 13, which has no box. Each handler is registered before DoModal, which runs it
 * while the dialog is open.
 */
#include "game/dialogs/RuleDialog1.h"

#include <gtest/gtest.h>

#include "platform/testing/DialogDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageBox.h"
#include "tests/game/InfoDialogFixture.h"

TEST_F(InfoDialogTest, ReadOnlyRulesRefuseEveryClickAndKeepTheWord) {
    platform::DialogDriver driver;
    // 132 is 0x84, bits 2 and 7, so boxes 103 and 108 start checked.
    CRuleDialog1 dialog(CRuleDialog1::kTemplateName, &m_frame, 132, true);
    driver.OnceDialog(CRuleDialog1::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Optional Rules Dialog");
        EXPECT_EQ(d.GetControl(114), nullptr);  // bit 0x2000 has no box
        for (int id = 101; id <= 116; ++id) {
            if (id == 114) {
                continue;
            }
            SCOPED_TRACE(id);
            EXPECT_EQ(d.IsButtonChecked(id), id == 103 || id == 108);
            // The answer has to be queued before the press, because the refusal opens its message
            // box while the press is still being handled.
            driver.AnswerMessageBox(platform::kIdOk);
            d.PressButton(id);
            EXPECT_EQ(d.IsButtonChecked(id), id == 103 || id == 108);
        }
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(dialog.GetWord(), 132u);
    ASSERT_EQ(driver.GetMessageBoxes().size(), 15u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "Optional rules can only be changed at the beginning of a scenario");
    EXPECT_EQ(driver.GetMessageBoxes()[0].caption, "Optional Rule Dialog");
    EXPECT_EQ(driver.GetMessageBoxes()[0].type, platform::kMessageOk);
}

TEST_F(InfoDialogTest, EditableRulesRebuildTheWordFromTheBoxesThatExist) {
    platform::DialogDriver driver;
    CRuleDialog1 dialog(CRuleDialog1::kTemplateName, &m_frame, 0x1A004u, false);
    EXPECT_EQ(dialog.GetWord(), 0x1A004u);  // shown as given until the dialog closes
    driver.OnceDialog(CRuleDialog1::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_TRUE(d.IsButtonChecked(103));
        EXPECT_TRUE(d.IsButtonChecked(116));
        d.PressButton(103);  // off
        d.PressButton(101);  // on
        d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    // Bit 2 went with box 103, bit 0 came with box 101, and bit 15 stays from box 116.
    EXPECT_EQ(dialog.GetWord(), 0x8001u);  // 0x2000 and the high bits come out clear
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
}
