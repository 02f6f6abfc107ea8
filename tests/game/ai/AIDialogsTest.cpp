#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "display/windows/MemberCallback.h"
#include "engine/UnitGroup.h"
#include "game/ai/ADFDialog.h"
#include "game/ai/AIDialog.h"
#include "game/ai/AIStepPacing.h"
#include "game/ai/AdvantageDialog.h"
#include "game/ai/LeaderDialog.h"
#include "game/ai/LeaderListBox.h"
#include "game/ai/OrderDialog.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "tests/game/InfoDialogFixture.h"

namespace {

platform::Key FunctionKey(int n) {
    return static_cast<platform::Key>(static_cast<int>(platform::Key::kF1) + n - 1);
}

TEST(AIStepPacingTest, FasterHalvesTheDelayDownToOneMillisecond) {
    CAIStepPacing pacing;
    std::vector<int> delays;
    for (int i = 0; i < 10; ++i) {
        pacing.Faster();
        delays.push_back(pacing.GetDelay());
    }
    EXPECT_EQ(delays, (std::vector<int>{500, 250, 125, 62, 31, 15, 7, 3, 1, 1}));
}

TEST(AIStepPacingTest, SlowerDoublesWhileBelowTheSlowestDelay) {
    CAIStepPacing pacing;
    std::vector<int> delays;
    for (int i = 0; i < 5; ++i) {
        pacing.Slower();
        delays.push_back(pacing.GetDelay());
    }
    EXPECT_EQ(delays, (std::vector<int>{2000, 4000, 8000, 16000, 16000}));
}

// What each speed key does once the dialog has been shown: whether it starts running, and
// whether it takes the next step at once.
TEST(AIStepPacingTest, SpeedKeysAfterTheFirstShowing) {
    struct Case {
        const char* name;
        bool runningBefore;
        int delayBefore;  // reached by F5 (slower) or F7 (faster) first
        bool (CAIStepPacing::*key)();
        bool stepNow;
        int delayAfter;
    };
    const Case cases[] = {
        {"F6 from above a second, running", true, 2000, &CAIStepPacing::NormalSpeed, true, 1000},
        {"F6 from below a second, running", true, 500, &CAIStepPacing::NormalSpeed, false, 1000},
        {"F6 not running starts", false, 2000, &CAIStepPacing::NormalSpeed, false, 1000},
        {"F7 running steps", true, 1000, &CAIStepPacing::Faster, true, 500},
        {"F7 not running starts", false, 1000, &CAIStepPacing::Faster, false, 500},
        {"F8 running steps", true, 1000, &CAIStepPacing::Hide, true, 0},
        {"F8 not running starts", false, 1000, &CAIStepPacing::Hide, false, 0},
        {"F5 never steps", true, 1000, &CAIStepPacing::Slower, false, 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAIStepPacing pacing;
        pacing.OnShowText();
        while (pacing.GetDelay() < c.delayBefore) {
            pacing.Slower();
        }
        while (pacing.GetDelay() > c.delayBefore) {
            pacing.Faster();
        }
        if (pacing.IsRunning() != c.runningBefore) {
            pacing.ToggleRun();
        }
        ASSERT_EQ(pacing.GetDelay(), c.delayBefore);
        EXPECT_EQ((pacing.*c.key)(), c.stepNow);
        EXPECT_TRUE(pacing.IsRunning());
        EXPECT_EQ(pacing.GetDelay(), c.delayAfter);
    }
}

TEST(AIStepPacingTest, KeysBeforeTheFirstShowingOnlySetThePace) {
    CAIStepPacing pacing;
    EXPECT_FALSE(pacing.Faster());
    EXPECT_FALSE(pacing.NormalSpeed());
    EXPECT_FALSE(pacing.IsRunning());
    EXPECT_TRUE(pacing.OnShowText() == false);
}

// Hiding before anything was shown used to leave the steps waiting for a Step button nobody
// could see: without a delay the steps always run.
TEST(AIStepPacingTest, HiddenBeforeTheFirstShowingStillRuns) {
    CAIStepPacing pacing;
    EXPECT_FALSE(pacing.Hide());
    EXPECT_TRUE(pacing.IsRunning());
    EXPECT_FALSE(pacing.IsVisible());
    EXPECT_TRUE(pacing.OnShowText());
}

// A hidden dialog hurries the computer's own reports, never those of a person's order.
TEST(AIStepPacingTest, ReportsOfAPersonsOrderStayAtLeastAtTheNormalPace) {
    CAIStepPacing pacing;
    EXPECT_EQ(pacing.GetReportDelay(true), CAIStepPacing::kNormalDelay);
    EXPECT_EQ(pacing.GetReportDelay(false), CAIStepPacing::kNormalDelay);
    pacing.Faster();
    EXPECT_EQ(pacing.GetReportDelay(false), CAIStepPacing::kNormalDelay / 2);
    pacing.Hide();
    EXPECT_EQ(pacing.GetReportDelay(true), 0);
    EXPECT_EQ(pacing.GetReportDelay(false), CAIStepPacing::kNormalDelay);
}

TEST(AIStepPacingTest, RunTogglesAndRelabels) {
    CAIStepPacing pacing;
    EXPECT_STREQ(pacing.GetRunLabel(), "Run");
    EXPECT_TRUE(pacing.ToggleRun());
    EXPECT_STREQ(pacing.GetRunLabel(), "Pause");
    EXPECT_FALSE(pacing.ToggleRun());
    EXPECT_STREQ(pacing.GetRunLabel(), "Run");
}

class AIDialogsTest : public InfoDialogTest {
protected:
    void Step() { ++m_steps; }
    void Cancelled() { ++m_cancels; }

    // The action dialog over the frame, made hidden as the frame makes it.
    void MakeActionDialog() {
        m_dialog.SetCallbacks(NewMemberCallback(this, &AIDialogsTest::Step),
                              NewMemberCallback(this, &AIDialogsTest::Cancelled));
        ASSERT_TRUE(m_dialog.CreateModeless(&m_frame, false));
    }
    void TearDown() override {
        m_dialog.Destroy();
        InfoDialogTest::TearDown();
    }
    // Lets the headless clock run past the step timer (a timer of 0 ms fires after 1).
    void Wait(int ms) {
        Backend().AdvanceTime(static_cast<std::uint64_t>(ms));
        Pump();
    }

    platform::DialogDriver m_driver;
    CAIDialog m_dialog;
    int m_steps = 0;
    int m_cancels = 0;
};

TEST_F(AIDialogsTest, AShownStepHoldsTheMainWindowUntilStep) {
    MakeActionDialog();
    m_dialog.ShowText(CText("Line one\nLine two"));
    EXPECT_EQ(m_dialog.GetEdit(CAIDialog::kText)->GetText(), "Line one\r\nLine two");
    EXPECT_TRUE(m_dialog.IsVisible());
    EXPECT_FALSE(m_frame.IsEnabled());
    // The first showing goes to the screen's bottom right.
    const platform::Rect r = m_dialog.GetRect();
    EXPECT_EQ(r.left, 1024 - r.GetSize().width - 20);
    EXPECT_EQ(r.top, 768 - r.GetSize().height - 60);
    // Not running: nothing happens by itself.
    Wait(5000);
    EXPECT_EQ(m_steps, 0);

    m_dialog.PressButton(platform::kIdOk);
    EXPECT_EQ(m_steps, 1);
    EXPECT_TRUE(m_frame.IsEnabled());
    EXPECT_FALSE(m_dialog.IsVisible());

    m_dialog.ShowText(CText("Again"));
    m_dialog.PressButton(platform::kIdCancel);
    EXPECT_EQ(m_cancels, 1);
    EXPECT_EQ(m_steps, 1);
    EXPECT_TRUE(m_frame.IsEnabled());
}

TEST_F(AIDialogsTest, RunStepsAtOnceThenByTheTimer) {
    MakeActionDialog();
    m_dialog.ShowText(CText("Moving"));
    m_dialog.PressButton(CAIDialog::kRun);
    EXPECT_EQ(m_dialog.GetControlText(CAIDialog::kRun), "Pause");
    EXPECT_EQ(m_steps, 1);

    m_dialog.ShowText(CText("Firing"));
    Wait(999);
    EXPECT_EQ(m_steps, 1);
    Wait(1);
    EXPECT_EQ(m_steps, 2);
    // One step per showing: the timer does not fire again.
    Wait(3000);
    EXPECT_EQ(m_steps, 2);
}

TEST_F(AIDialogsTest, SpeedKeysInsideTheDialog) {
    MakeActionDialog();
    m_dialog.ShowText(CText("Moving"));
    m_dialog.SetFocus();
    Backend().PressKey(FunctionKey(7));  // faster: starts running at 500 ms
    Pump();
    EXPECT_EQ(m_dialog.GetDelay(), 500);
    EXPECT_TRUE(m_dialog.IsRunning());
    EXPECT_EQ(m_steps, 0);
    Backend().PressKey(FunctionKey(8));  // hidden: the waiting step is taken at once
    Pump();
    EXPECT_EQ(m_steps, 1);
    EXPECT_FALSE(m_dialog.IsVisible());
    // Hidden, each text is stepped at the next tick without being shown.
    m_dialog.ShowText(CText("Firing"));
    EXPECT_FALSE(m_dialog.IsVisible());
    Wait(1);
    EXPECT_EQ(m_steps, 2);
    // Back at one step a second, shown again.
    m_dialog.NormalSpeed();
    m_dialog.ShowText(CText("Melee"));
    EXPECT_TRUE(m_dialog.IsVisible());
    Wait(1000);
    EXPECT_EQ(m_steps, 3);
}

TEST_F(AIDialogsTest, HiddenBeforeTheFirstStepNeverWaitsForAButton) {
    MakeActionDialog();
    m_dialog.Hide();
    m_dialog.ShowText(CText("Moving"));
    EXPECT_FALSE(m_dialog.IsVisible());
    Wait(1);
    EXPECT_EQ(m_steps, 1);
    EXPECT_TRUE(m_frame.IsEnabled());
}

// A speed key that starts running while a step waits leaves its timer to take it: hidden, there
// is no Step button to press.
TEST_F(AIDialogsTest, RunningStartedOverAWaitingStepTakesItByTheTimer) {
    const struct {
        const char* name;
        void (CAIDialog::*key)();
        int wait;
    } cases[] = {{"F8", &CAIDialog::Hide, 1},
                 {"F7", &CAIDialog::Faster, 500},
                 {"F5", &CAIDialog::Slower, 2000}};
    MakeActionDialog();
    int expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_dialog.ShowText(CText("Moving"));
        if (m_dialog.IsRunning()) {
            // Back to a second a step, paused: the key is to start running.
            m_dialog.NormalSpeed();
            m_dialog.PressButton(CAIDialog::kRun);
        }
        ASSERT_FALSE(m_dialog.IsRunning());
        (m_dialog.*c.key)();
        EXPECT_TRUE(m_dialog.IsRunning());
        Wait(c.wait - 1);
        EXPECT_EQ(m_steps, expected);
        Wait(1);
        EXPECT_EQ(m_steps, ++expected);
        EXPECT_TRUE(m_frame.IsEnabled());
    }
}

TEST_F(AIDialogsTest, SpeedKeysWithoutAShownStepTakeNoStep) {
    MakeActionDialog();
    m_dialog.ShowText(CText("Moving"));
    m_dialog.PressButton(platform::kIdOk);
    ASSERT_EQ(m_steps, 1);
    m_dialog.Faster();
    m_dialog.Hide();
    EXPECT_EQ(m_steps, 1);
}

TEST_F(AIDialogsTest, AutoFireLevelsShowAndReadBack) {
    struct Case {
        int infantry, artillery;
        std::vector<int> checked;  // the buttons checked at the start
        int press;                 // a button to choose, or 0
        int infantryAfter, artilleryAfter;
    };
    const Case cases[] = {
        {0, 1, {CADFDialog::kInfantryMin, CADFDialog::kArtilleryMed}, 0, 0, 1},
        // An infantry level of 1 has no button: none is checked and the level stays.
        {1, 2, {CADFDialog::kArtilleryMax}, 0, 1, 2},
        {1, 0, {CADFDialog::kArtilleryMin}, CADFDialog::kInfantryMax, 2, 0},
        {2,
         2,
         {CADFDialog::kInfantryMax, CADFDialog::kArtilleryMax},
         CADFDialog::kArtilleryMin,
         2,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.infantry << " " << c.artillery);
        std::vector<int> checked;
        m_driver.OnceDialog(CADFDialog::kTemplateName, [&](platform::Dialog& d) {
            for (int id = CADFDialog::kInfantryMin; id <= CADFDialog::kArtilleryMax; ++id) {
                if (d.IsButtonChecked(id)) {
                    checked.push_back(id);
                }
            }
            if (c.press != 0) {
                d.PressButton(c.press);
            }
            d.PressButton(platform::kIdOk);
        });
        CADFDialog dialog(&m_frame, c.infantry, c.artillery);
        EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(dialog.GetInfantryLevel(), c.infantryAfter);
        EXPECT_EQ(dialog.GetArtilleryLevel(), c.artilleryAfter);
    }
}

TEST_F(AIDialogsTest, AdvantageRunsFromTheFirstSideAtTheLeftToTheSecondAtTheRight) {
    struct Case {
        int advantage, position, moveTo, advantageAfter;
    };
    const Case cases[] = {
        {100, 0, -1, 100}, {0, 100, -1, 0},     {-100, 200, -1, -100},
        {0, 100, 0, 100},  {0, 100, 200, -100}, {30, 70, 90, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.advantage << " to " << c.moveTo);
        int position = -1;
        std::string left;
        std::string right;
        m_driver.OnceDialog(CAdvantageDialog::kTemplateName, [&](platform::Dialog& d) {
            platform::Slider* slider = d.GetSlider(CAdvantageDialog::kSlider);
            position = slider->GetPos();
            left = d.GetControlText(CAdvantageDialog::kSide0Name);
            right = d.GetControlText(CAdvantageDialog::kSide1Name);
            if (c.moveTo >= 0) {
                slider->SetPos(c.moveTo);
            }
            d.PressButton(platform::kIdOk);
        });
        CAdvantageDialog dialog(&m_frame, c.advantage);
        dialog.DoModal(&m_frame);
        EXPECT_EQ(position, c.position);
        EXPECT_EQ(left, GetSideName(0));
        EXPECT_EQ(right, GetSideName(1));
        EXPECT_EQ(dialog.GetAdvantage(), c.advantageAfter);
    }
}

TEST_F(AIDialogsTest, LeaderLinesGreyTheLeadersThatCannotTakePart) {
    Load("leader-dialog");
    const COrderOfBattle& oob = m_battle.m_oob;
    // Col. Beta stands on the map, Gen. Alpha waits among the arrived groups; Maj. Delta is in
    // neither, nor among the reinforcements.
    m_battle.PlaceEntry(fixture::Entry(oob, "1.2.1"), 1, 1);
    CUnitGroup group;
    group.m_entries.Append(std::make_unique<CStackEntry>(fixture::Entry(oob, fixture::kGeneral)));
    m_battle.GetArrivedList(0).Append(std::make_unique<CUnitGroupNode>(group));

    std::vector<std::string> lines;
    std::vector<bool> greyed;
    std::vector<bool> mounted;
    m_driver.OnceDialog(CLeaderDialog::kTemplateName, [&](platform::Dialog& d) {
        auto& dialog = static_cast<CLeaderDialog&>(d);
        CLeaderListBox* list = dialog.GetLeaderList();
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
            greyed.push_back(list->IsGreyed(i));
            mounted.push_back(list->GetEntry(i)->HasFlags(kFormationFlag));
        }
        list->SetSelected(2, true);
        list->SetSelected(0, true);
        d.PressButton(platform::kIdOk);
    });
    CLeaderDialog dialog(&m_frame, m_battle, 0);
    EXPECT_EQ(dialog.DoModal(&m_frame), platform::kIdOk);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"Gen. Alpha, First Army", "  Col. Beta, First Brigade",
                                        "  Maj. Delta, First Brigade"}));
    EXPECT_EQ(greyed, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(mounted, (std::vector<bool>{true, true, true}));
    // The chosen leaders in line order, whatever order they were picked in.
    std::vector<const COobNode*> chosen;
    for (const auto& node : dialog.GetChosenLeaders()) {
        chosen.push_back(node.m_item);
    }
    EXPECT_EQ(chosen, (std::vector<const COobNode*>{oob.FindByPath(fixture::kGeneral),
                                                    oob.FindByPath("1.2.11")}));
}

class OrderDialogTest : public AIDialogsTest {
protected:
    void SetUp() override {
        AIDialogsTest::SetUp();
        SetPictureFolder(fixture::ScratchFolder(
            std::string("order-") + testing::UnitTest::GetInstance()->current_test_info()->name()));
        Load("order-dialog");
    }
    void TearDown() override {
        m_orders.Destroy();
        SetPictureFolder(".");
        AIDialogsTest::TearDown();
    }
    void Selected() { ++m_selections; }
    void Accepted() { ++m_accepts; }

    // A face sheet of two rows of twelve portraits, each cell in a colour of its own.
    static void WriteFaces() {
        platform::Surface sheet(COrderDialog::kPortraitsPerRow * COrderDialog::kPortraitWidth,
                                2 * COrderDialog::kPortraitHeight);
        for (int y = 0; y < sheet.Height(); ++y) {
            for (int x = 0; x < sheet.Width(); ++x) {
                sheet.SetPixel(x, y,
                               CellColor(x / COrderDialog::kPortraitWidth +
                                         12 * (y / COrderDialog::kPortraitHeight)));
            }
        }
        const std::string path = PicturePath("Info/Leaders.bmp");
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ASSERT_TRUE(CDibImage::FromSurface(sheet).Write(path));
    }
    static platform::Color CellColor(int cell) { return platform::Rgb(10 * cell, 200, 90); }

    // Col. Beta's brigade told to attack (3, 2), with its regiment told to defend where it is.
    void ShowBrigadeOrder() {
        const COrderOfBattle& oob = m_battle.m_oob;
        CAIOrder order(oob.FindByPath("1.2"), nullptr, kAttack, {3, 2});
        order.m_leaderEntry = fixture::Entry(oob, "1.2.1");
        order.m_leaderHex = {1, 1};
        CAIOrderList subOrders;
        AppendOrder(subOrders, CAIOrder(oob.FindByPath("1.2.2"), nullptr, kDefend, {}));
        m_orders.SetCallbacks(NewMemberCallback(this, &OrderDialogTest::Selected),
                              NewMemberCallback(this, &OrderDialogTest::Accepted));
        ASSERT_TRUE(m_orders.CreateModeless(&m_frame, false));
        m_orders.ShowOrder(order, subOrders);
        Pump();
    }
    void ClickLine(int index) {
        const platform::ListBox* list = m_orders.GetList(COrderDialog::kList);
        const platform::Rect line = list->GetItemRect(index);
        Backend().AdvanceTime(1000);
        Backend().Click(list->ClientToScreen({line.left + 4, line.top + 2}));
        Pump();
    }
    int CheckedRadio() const {
        for (int id = COrderDialog::kAttackExtreme; id <= COrderDialog::kDefendExtreme; ++id) {
            if (m_orders.IsButtonChecked(id)) {
                return id;
            }
        }
        return 0;
    }

    COrderDialog m_orders{m_battle};
    int m_selections = 0;
    int m_accepts = 0;
};

TEST_F(OrderDialogTest, ShowsTheOrderAndItsSubOrdersLineByLine) {
    ShowBrigadeOrder();
    EXPECT_TRUE(m_orders.IsActive());
    EXPECT_TRUE(m_orders.IsVisible());
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kLeaderName), "Col. Beta");
    const platform::ListBox* list = m_orders.GetList(COrderDialog::kList);
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetString(0), "First Brigade");
    EXPECT_EQ(list->GetString(1), "First Regiment");
    EXPECT_EQ(CheckedRadio(), 104);  // "Attack"
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kObjective), "(3, 2)");
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kLocation), "(1, 1)");
    // Nothing planned yet: no summary, no strength.
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kSize), "0");
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kHealth), "0%");
    EXPECT_EQ(m_selections, 1);
    // The first showing goes to the screen's bottom right.
    const platform::Rect r = m_orders.GetRect();
    EXPECT_EQ(r.left, 1024 - r.GetSize().width - 20);
    EXPECT_EQ(r.top, 768 - r.GetSize().height - 60);

    ClickLine(1);
    EXPECT_EQ(m_orders.GetSelectedOrder()->m_unit, m_battle.m_oob.FindByPath("1.2.2"));
    EXPECT_EQ(CheckedRadio(), 106);  // "Defend"
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kObjective), "None");
    EXPECT_EQ(m_selections, 2);
}

TEST_F(OrderDialogTest, TypesAndTargetsAreEditedOnTheSelectedOrder) {
    ShowBrigadeOrder();
    // A right click on the map gives the selected order its target.
    m_orders.SetTargetHex(4, 0);
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kObjective), "(4, 0)");
    EXPECT_EQ(m_selections, 2);
    m_orders.PressButton(103);  // "Attack (Extreme)" keeps the target
    EXPECT_EQ(m_orders.GetSelectedOrder()->m_type, kAttackExtreme);
    EXPECT_EQ(m_orders.GetSelectedOrder()->m_target, (CHexLocation{4, 0}));
    EXPECT_EQ(m_selections, 3);
    // "No Order" does not move the map, and a click then leaves the target alone.
    m_orders.PressButton(105);
    EXPECT_EQ(m_orders.GetSelectedOrder()->m_type, kNoOrder);
    EXPECT_EQ(m_selections, 3);
    m_orders.SetTargetHex(0, 0);
    EXPECT_EQ(m_orders.GetSelectedOrder()->m_target, (CHexLocation{4, 0}));

    // OK ends the review: the display is told once more, then the order is accepted.
    m_orders.PressButton(platform::kIdOk);
    EXPECT_FALSE(m_orders.IsActive());
    EXPECT_FALSE(m_orders.IsVisible());
    EXPECT_EQ(m_accepts, 1);
    CAIOrder order;
    CAIOrderList subOrders;
    m_orders.GetOrder(order, subOrders);
    EXPECT_EQ(order.m_type, kNoOrder);
    EXPECT_EQ(order.m_target, (CHexLocation{4, 0}));
    ASSERT_NE(subOrders.GetFirst(), nullptr);
    EXPECT_EQ(subOrders.GetFirst()->m_type, kDefend);
}

TEST_F(OrderDialogTest, CancelEndsTheReviewWithoutAccepting) {
    ShowBrigadeOrder();
    m_orders.PressButton(platform::kIdCancel);
    EXPECT_FALSE(m_orders.IsActive());
    EXPECT_EQ(m_selections, 2);
    EXPECT_EQ(m_accepts, 0);
    // Inactive, a map click changes nothing.
    m_orders.SetTargetHex(0, 0);
    EXPECT_EQ(m_selections, 2);
}

TEST_F(OrderDialogTest, ThePortraitIsTheLeadersPictureCellOfTheFaceSheet) {
    WriteFaces();
    ShowBrigadeOrder();
    const int cell = m_battle.m_oob.FindByPath("1.2.1")->GetPicture();
    EXPECT_EQ(m_orders.GetPortraitCell(), cell);
    m_orders.UpdateNow();
    const platform::Point at = m_orders.ClientToScreen(COrderDialog::kPortraitAt);
    EXPECT_EQ(App().GetScreen().GetPixel(at.x + 10, at.y + 10), CellColor(cell));
}

// An order whose organisation or leader has gone from the order of battle still shows, as
// "None", and draws no face.
TEST_F(OrderDialogTest, AnOrderWithoutItsNodesShowsNone) {
    WriteFaces();
    ASSERT_TRUE(m_orders.CreateModeless(&m_frame, false));
    m_orders.ShowOrder(CAIOrder(nullptr, nullptr, kDefend, {}), CAIOrderList());
    EXPECT_EQ(m_orders.GetControlText(COrderDialog::kLeaderName), "None");
    EXPECT_EQ(m_orders.GetList(COrderDialog::kList)->GetString(0), "None");
    EXPECT_EQ(m_orders.GetPortraitCell(), -1);
    m_orders.UpdateNow();
}

}  // namespace
