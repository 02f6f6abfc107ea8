// Pictures to look at: the hex information area with the generated pictures, in both strips
// with a full stack, in its alternate display and with units known only as unknown, written
// under <build>/preview/. Each is checked first: every display shows something of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "display/info/HexInfoArea.h"
#include "display/windows/CounterWindow.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "tests/display/BattleDisplayFixture.h"
#include "tests/display/PreviewPictures.h"

namespace {

constexpr CHexLocation kStack{2, 2};
constexpr CHexLocation kSuspected{4, 3};

// Sets up one stack with many kinds of entry and one hex with units merely suspected, so that a
// few pictures show most of what a box can contain. Save and SaveAlternate share the capture, so
// both displays pass the same checks.
class HexInfoPreviewTest : public BattleDisplayTest {
protected:
    // Large enough for the 740-pixel vertical strip and the 1000-pixel horizontal one to be
    // captured whole.
    platform::Size ScreenSize() const override { return {1024, 768}; }

    void SetUp() override {
        BattleDisplayTest::SetUp();
        m_frame.Move({0, 0, 1024, 768});
        LoadBattle();
        // The map window holds the symbol sheet the facings come from.
        m_map = MakeWindow<CCounterWindow>(kView2DNormal, 200, 150);
        // Seven entries end up on this hex: two leaders and five units. They need 2 * 100 + 5 *
        // 120 = 800 pixels vertically and 2 * 104 + 5 * 186 = 1138 horizontally, more than either
        // strip offers, so the scroll arrows have something to do.
        Place(oob::kArmyLeader, kStack);
        CStackEntry* foot = Place(oob::kLineFoot, kStack, kDisruptedFlag | kLowAmmoFlag);
        foot->m_strength = 430;
        foot->m_fatigue = 45;
        Place(oob::kDragoons, kStack, kFormationFlag, 2);
        Place(oob::kFootBattery, kStack, 0, 4);
        Place(oob::kBrigadeLeader, kStack, kAnonymousFlag);
        Place(oob::kGrenadiers, kStack, kIsolatedFlag);
        Place(oob::kWagons0, kStack);
        Place(oob::kRedcoats, kSuspected);
        // Side 1 is under fog and its hex has level 2, which gives the unknown box. Side 0 has no
        // fog, so the stack shows its full details.
        m_battle.m_fog[1] = true;
        m_battle.m_seen[0].Set(kSuspected.m_column, kSuspected.m_row, 2);
        m_battle.m_objectives.Set(kStack.m_column, kStack.m_row, {10, 0});
        m_battle.m_artilleryAmmunition = {40, 25};
    }

    std::unique_ptr<CHexInfoArea> Area(int position, int width, int height) {
        auto area = std::make_unique<CHexInfoArea>(&m_battle);
        area->SetPosition(position);
        // Given before Create, so that the first drawing can already take the facings from the map
        // window. The area gets a bare pointer; the map window stays with the fixture.
        area->SetSymbolWindow(m_map.get());
        EXPECT_TRUE(area->Create({"", {0, 0, width, height}, platform::kStyleVisible, &m_frame}));
        Pump();
        return area;
    }

    // Writes the area's picture and answers it.
    platform::Surface Save(const CHexInfoArea& area, const std::string& name) {
        // Lets pending drawing finish before the capture; otherwise the picture could still show
        // the previous state.
        Pump();
        platform::Surface shot = App().CaptureWindow(area);
        preview::Write(shot, name);
        // Pictures, names and boxes, not a plain fill.
        EXPECT_GT(preview::ColourCount(shot), 16) << name;
        return shot;
    }

    // The right button held on the area shows its alternate display; answers its picture.
    platform::Surface SaveAlternate(CHexInfoArea& area, const std::string& name) {
        // The backend takes screen positions, so the point is converted first. The button stays
        // down while Save captures and goes up afterwards, because the alternate display lasts
        // only as long as the button is held.
        const platform::Point at = area.ClientToScreen({20, 20});
        Backend().MouseDown(at, platform::MouseButton::kRight);
        Pump();
        platform::Surface shot = Save(area, name);
        Backend().MouseUp(at, platform::MouseButton::kRight);
        Pump();
        return shot;
    }

    // A member, so it outlives the areas, which are locals of the test and hold a pointer to it.
    std::unique_ptr<CCounterWindow> m_map;
};

TEST_F(HexInfoPreviewTest, BothStripsTheAlternateDisplayAndTheUnknownBox) {
    platform::DialogDriver driver;
    auto vertical = Area(kInfoLeft, 188, 740);
    vertical->ShowHex(kStack.m_column, kStack.m_row);
    const int selected[] = {1};
    // Index 1 is the foot unit, the second entry placed on the stack, so the picture includes a
    // selected box.
    vertical->ShowHexSelection(kStack.m_column, kStack.m_row, selected, 1);
    const platform::Surface stack = Save(*vertical, "info-vertical.png");
    const platform::Surface alternate = SaveAlternate(*vertical, "info-vertical-alternate.png");
    EXPECT_GT(preview::DifferingPixels(stack, alternate), 0) << "no alternate display";
    // The area is back to the stack once the button is up.
    Pump();
    // Pixel equality with the first picture also shows that the selection survived the right
    // button.
    EXPECT_TRUE(App().CaptureWindow(*vertical).SamePixels(stack));
    vertical->ShowHex(kSuspected.m_column, kSuspected.m_row);
    const platform::Surface unknown = Save(*vertical, "info-vertical-unknown.png");
    EXPECT_GT(preview::DifferingPixels(stack, unknown), 0) << "the unknown box shows the stack";
    // Removes the vertical strip from the frame before the horizontal one is created at the same
    // corner.
    vertical.reset();

    auto horizontal = Area(kInfoBottom, 1000, 125);
    horizontal->ShowHex(kStack.m_column, kStack.m_row);
    const platform::Surface across = Save(*horizontal, "info-horizontal.png");
    const platform::Surface acrossAlternate =
        SaveAlternate(*horizontal, "info-horizontal-alternate.png");
    EXPECT_GT(preview::DifferingPixels(across, acrossAlternate), 0) << "no alternate display";
    // Every generated picture loads.
    EXPECT_TRUE(driver.GetMessageBoxes().empty());
}

// The demo battles in every view beside the area in both strips: every picture loads.
class HexInfoDemoTest : public BattleDisplayTest, public testing::WithParamInterface<const char*> {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }
};

TEST_P(HexInfoDemoTest, EveryViewAndStripDrawsWithoutASurfaceFailure) {
    platform::DialogDriver driver;
    m_battle.SetDataFolder(SUITE_DATA_DIR);
    std::ifstream in(std::string(SUITE_DATA_DIR) + "/" + GetParam());
    ASSERT_TRUE(m_battle.ReadBattle(in, true));
    CHexLocation occupied{-1, -1};
    // Finds the first hex with visible units, column by column. The break leaves the inner loop
    // and the column test in the outer condition ends the search; if nothing is found, the column
    // stays -1 and the assertion below stops the test.
    for (int c = 0; c < m_battle.m_map.GetWidth() && occupied.m_column < 0; ++c) {
        for (int r = 0; r < m_battle.m_map.GetHeight(); ++r) {
            if (m_battle.HexHasVisibleUnits(c, r)) {
                occupied = {c, r};
                break;
            }
        }
    }
    ASSERT_GE(occupied.m_column, 0);
    m_frame.Move({0, 0, 1024, 768});
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        // A new map window for each view mode, kept outside the position loop so that it outlives
        // the areas that point to it.
        auto map = MakeWindow<CCounterWindow>(mode, 600, 500);
        map->ResetForScenario();
        map->MoveHotSpot(occupied.m_column, occupied.m_row);
        for (int position = kInfoLeft; position <= kInfoBottom; ++position) {
            auto area = std::make_unique<CHexInfoArea>(&m_battle);
            area->SetPosition(position);
            area->SetSymbolWindow(map.get());
            // Relies on the order of the position constants: left and right come first, then top
            // and bottom. Reordering them would give the strips the wrong shape.
            const bool vertical = position <= kInfoRight;
            ASSERT_TRUE(area->Create({"",
                                      {0, 0, vertical ? 188 : 800, vertical ? 600 : 125},
                                      platform::kStyleVisible,
                                      &m_frame}));
            area->ShowHex(occupied.m_column, occupied.m_row);
            EXPECT_GT(area->GetBoxes().size(), 0u) << mode << " " << position;
            Pump();
            // One vertical and one horizontal picture per scenario are enough to look at; writing
            // them in the other modes too would overwrite the same names.
            if (mode == 0 && (position == kInfoLeft || position == kInfoBottom)) {
                const std::string name = std::string("info-demo-") +
                                         std::string(GetParam()).substr(0, 6) +
                                         (vertical ? "-vertical.png" : "-horizontal.png");
                const platform::Surface shot = App().CaptureWindow(*area);
                EXPECT_GT(preview::ColourCount(shot), 16) << name;
                preview::Write(shot, name);
            }
        }
    }
    // Adds one failure per message box, so the output names each picture that did not load instead
    // of giving a mere count.
    for (const auto& box : driver.GetMessageBoxes()) {
        ADD_FAILURE() << box.text;
    }
}

INSTANTIATE_TEST_SUITE_P(Scenarios, HexInfoDemoTest, testing::Values("tarrow.scn", "winter.scn"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // Test names may not contain a dot, so the six letters before the
                             // extension are taken: tarrow.scn becomes tarrow. A further scenario
                             // needs a different six-letter start without a dot in it.
                             return std::string(info.param).substr(0, 6);
                         });

}  // namespace
