// The map viewer: its layout of the two windows, its keys and clicks on the demo battle
// (headless), and the program itself: the renderings it writes and its refusal of a file it
// cannot read.
#include "tools/viewer/MapViewerFrame.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/sheets/PictureFolder.h"
#include "display/sheets/ViewModes.h"
#include "display/windows/MapWindow.h"
#include "engine/StackEntry.h"
#include "platform/draw/Png.h"
#include "platform/testing/DialogDriver.h"
#include "tests/display/PreviewPictures.h"
#include "tests/platform/HeadlessFixture.h"

using platform::Key;
using platform::Rect;

namespace {

TEST(MapViewerLayoutTest, TheStripTakesItsSideAndTheMapTheRest) {
    const Rect free{0, 20, 1000, 720};
    struct Case {
        int position;
        Rect map;
        Rect info;
    };
    // The strip takes 188 pixels of width at a side and 125 of height at top or bottom, measured
    // inside the free rectangle, whose top is 20. So the right strip starts at 1000 - 188 = 812,
    // the top one ends at 20 + 125 = 145 and the bottom one starts at 720 - 125 = 595. Position 7
    // is none of the four sides and gets the left layout.
    const Case cases[] = {
        {kInfoLeft, {188, 20, 1000, 720}, {0, 20, 188, 720}},
        {kInfoRight, {0, 20, 812, 720}, {812, 20, 1000, 720}},
        {kInfoTop, {0, 145, 1000, 720}, {0, 20, 1000, 145}},
        {kInfoBottom, {0, 20, 1000, 595}, {0, 595, 1000, 720}},
        {7, {188, 20, 1000, 720}, {0, 20, 188, 720}},
    };
    for (const Case& c : cases) {
        const CMapViewerFrame::Layout layout = CMapViewerFrame::PlaceWindows(free, c.position);
        EXPECT_EQ(layout.map, c.map) << c.position;
        EXPECT_EQ(layout.info, c.info) << c.position;
    }
}

// Each test gets its own battle and a maximized frame over it. The frame keeps working on m_battle
// through a pointer, so the battle is loaded before the frame is made and must outlive it.
class MapViewerTest : public HeadlessTest {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }

    void SetUp() override {
        HeadlessTest::SetUp();
        // The picture folder is state outside the fixture, so it is set before the frame is
        // created and TearDown puts "." back for later tests.
        SetPictureFolder(SUITE_DATA_DIR);
        std::string failure;
        // A fatal failure leaves SetUp at once and the test body is skipped. TearDown still runs,
        // where resetting an empty m_frame does no harm.
        ASSERT_TRUE(CMapViewerFrame::LoadBattle(
            m_battle, std::string(SUITE_DATA_DIR) + "/tarrow.scn", SUITE_DATA_DIR, failure))
            << failure;
        m_frame = std::make_unique<CMapViewerFrame>(&m_battle);
        ASSERT_TRUE(m_frame->CreateFrame("Map Viewer", {0, 0, 1024, 768}));
        m_frame->ShowMaximized();
        Pump();
    }
    void TearDown() override {
        m_frame.reset();
        SetPictureFolder(".");
    }

    // Returns after the messages are pumped, so a test can check the key's effect on its next
    // line.
    void Press(Key key, platform::Modifiers modifiers = 0) {
        Backend().PressKey(key, modifiers);
        Pump();
    }
    // The centre of a hex of the map on the screen.
    platform::Point HexOnScreen(CHexLocation hex) {
        CMapWindow& map = m_frame->GetMap();
        const platform::Point offset = map.GetScrollOffset();
        // Hex centres are in pixels of the whole map, so the scroll offset comes off before the
        // change to screen coordinates. The answer holds only until the map scrolls or changes its
        // view.
        return map.ClientToScreen({map.GetHexCenterX(hex.m_column, hex.m_row) - offset.x,
                                   map.GetHexCenterY(hex.m_column, hex.m_row) - offset.y});
    }
    // The hex in the middle of the map window's view.
    CHexLocation ViewMiddle() {
        CMapWindow& map = m_frame->GetMap();
        const Rect view = map.GetViewRect();
        return map.HexFromPixel((view.left + view.right) / 2, (view.top + view.bottom) / 2);
    }

    platform::DialogDriver m_driver;
    CBattle m_battle;
    std::unique_ptr<CMapViewerFrame> m_frame;
};

// The digits do not follow the order of the view modes, so each key is paired with the mode it
// must give.
TEST_F(MapViewerTest, DigitKeysChooseTheViewsAndAltKeepsTheViewsCentre) {
    CMapWindow& map = m_frame->GetMap();
    const struct {
        Key key;
        int mode;
    } keys[] = {{Key('1'), kView2DZoomOut},
                {Key('2'), kView2DNormal},
                {Key('3'), kView3DZoomOut},
                {Key('4'), kView3DNormal}};
    for (const auto& k : keys) {
        Press(k.key);
        EXPECT_EQ(map.GetViewMode(), k.mode);
    }
    // The hot spot in a corner, the view on the middle of the map: with Alt the new view stays
    // where it was, without it the view goes to the hot spot.
    m_frame->PlaceHotSpot(0, 0);
    map.ScrollToHex(m_battle.m_map.GetWidth() / 2, m_battle.m_map.GetHeight() / 2, true);
    const CHexLocation middle = ViewMiddle();
    Press(Key('3'), platform::kModAlt);
    EXPECT_EQ(map.GetViewMode(), kView3DZoomOut);
    // The middle is known only to a whole hex, and the two views are scrolled separately, so a
    // difference of two hexes either way is accepted.
    EXPECT_LE(std::abs(ViewMiddle().m_column - middle.m_column), 2);
    EXPECT_LE(std::abs(ViewMiddle().m_row - middle.m_row), 2);
    Press(Key('4'));
    // Without Alt the view goes to the hot spot at hex 0, 0, which puts both scroll positions at
    // their lower end.
    EXPECT_EQ(map.GetScrollX(), 0);
    EXPECT_EQ(map.GetScrollY(), 0);
}

TEST_F(MapViewerTest, ArrowKeysScrollALineAndLetterKeysFlipTheDisplaySettings) {
    CMapWindow& map = m_frame->GetMap();
    Press(Key('4'));
    // Starting at 2, 2 leaves room to scroll both ways. Across it goes 2, 3, then two steps back
    // to 1; down it goes 2, 3, 2.
    map.ScrollTo(2, 2);
    Press(Key::kRight);
    EXPECT_EQ(map.GetScrollX(), 3);
    Press(Key::kDown);
    EXPECT_EQ(map.GetScrollY(), 3);
    Press(Key::kLeft);
    Press(Key::kLeft);
    EXPECT_EQ(map.GetScrollX(), 1);
    Press(Key::kUp);
    EXPECT_EQ(map.GetScrollY(), 2);

    const struct {
        char key;
        bool (CMapWindow::*state)() const;
    } settings[] = {{'O', &CMapWindow::AreOutlinesShown},
                    {'C', &CMapWindow::AreContoursShown},
                    {'L', &CMapWindow::AreLocationsShown},
                    {'U', &CMapWindow::AreUnitsShown}};
    for (const auto& s : settings) {
        // The state is read first, so the test does not depend on the default settings, and the
        // second press leaves each one as it was found.
        const bool before = (map.*s.state)();
        Press(Key(s.key));
        EXPECT_NE((map.*s.state)(), before) << s.key;
        Press(Key(s.key));
        EXPECT_EQ((map.*s.state)(), before) << s.key;
    }
}

TEST_F(MapViewerTest, PMovesTheStripRoundTheFourSides) {
    CHexInfoArea& info = m_frame->GetInfoArea();
    const Rect client = m_frame->GetClientRect();
    for (int position : {kInfoRight, kInfoTop, kInfoBottom, kInfoLeft}) {
        Press(Key('P'));
        // Each press builds on the one before, so a wrong position stops the test here instead of
        // failing every later round.
        ASSERT_EQ(m_frame->GetInfoPosition(), position);
        // The expected rectangles come from the same function the layout test checks with fixed
        // numbers; here the question is whether the real windows were moved to them.
        const CMapViewerFrame::Layout layout = CMapViewerFrame::PlaceWindows(client, position);
        EXPECT_EQ(info.GetPosition(), position);
        EXPECT_EQ(info.GetRect(), layout.info);
        EXPECT_EQ(m_frame->GetMap().GetRect(), layout.map);
    }
}

TEST_F(MapViewerTest, QAndEscapeCloseTheFrame) {
    for (Key key : {Key('Q'), Key::kEscape}) {
        // The first key destroys the window but not the frame object, so the same object creates
        // its window again for the second key.
        if (!m_frame->IsCreated()) {
            ASSERT_TRUE(m_frame->CreateFrame("Map Viewer", {0, 0, 800, 600}));
            m_frame->ShowMaximized();
            Pump();
        }
        Press(key);
        EXPECT_FALSE(m_frame->IsCreated()) << static_cast<int>(key);
    }
}

TEST_F(MapViewerTest, AClickShowsTheHexAndTheAreasSelectionReachesTheMap) {
    CMapWindow& map = m_frame->GetMap();
    CHexInfoArea& info = m_frame->GetInfoArea();
    Press(Key('2'));
    const CHexLocation hex = m_frame->FindUnitHex();
    ASSERT_GE(hex.m_column, 0);
    map.ScrollToHex(hex.m_column, hex.m_row, true);
    // The scroll has to be finished before HexOnScreen reads the offset, or the click could land
    // on another hex.
    Pump();
    Backend().Click(HexOnScreen(hex));
    Pump();
    EXPECT_EQ(map.GetHotSpot(), hex);
    EXPECT_EQ(info.GetShownColumn(), hex.m_column);
    EXPECT_EQ(info.GetShownRow(), hex.m_row);
    ASSERT_FALSE(info.GetBoxes().empty());

    // A box clicked in the area selects its unit on the map too.
    const CHexInfoArea::BoxRecord box = info.GetBoxes().front();
    const platform::Point inBox = info.ClientToScreen({box.rect.left + 5, box.rect.top + 5});
    Backend().Click(inBox);
    Pump();
    EXPECT_TRUE(map.IsSelected(box.index, hex.m_column, hex.m_row));
    // The second click on the same box takes the selection back.
    Backend().Click(inBox);
    Pump();
    EXPECT_FALSE(map.IsSelected(box.index, hex.m_column, hex.m_row));

    // A double click on the map selects the whole stack.
    m_frame->PlaceHotSpot(hex.m_column, hex.m_row);
    const platform::Point on = HexOnScreen(hex);
    Backend().Click(on);
    // No Pump comes between the two clicks, so they arrive together as a double click.
    Backend().Click(on);
    Pump();
    EXPECT_EQ(info.GetSelectionList().GetSelCount(), info.GetSelectionList().GetCount());
    EXPECT_TRUE(map.IsSelected(0, hex.m_column, hex.m_row));
    EXPECT_TRUE(m_driver.GetMessageBoxes().empty());
}

// A file that cannot be opened gives an empty string.
std::string ReadWhole(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The program as a developer runs it in the game folder; answers its exit code and writes its
// error stream into `errors` and what it printed into `printed`.
int RunViewer(const std::string& arguments, std::string& errors, std::string* printed = nullptr) {
    const std::filesystem::path scratch(SUITE_SCRATCH_DIR);
    const std::filesystem::path log = scratch / "mapview-errors.txt";
    const std::filesystem::path out = scratch / "mapview-printed.txt";
    // The shell opens the two output files itself, so their folder must exist before the command
    // runs.
    std::filesystem::create_directories(SUITE_SCRATCH_DIR);
    // The arguments go in unquoted, so one string can hold several; callers quote paths
    // themselves. File names in them are resolved in the game folder.
    const std::string command = std::string("cd '") + SUITE_DATA_DIR + "' && '" + SUITE_MAPVIEW +
                                "' " + arguments + " 2>'" + log.string() + "' >'" + out.string() +
                                "'";
    const int status = std::system(command.c_str());
    errors = ReadWhole(log);
    if (printed != nullptr) {
        *printed = ReadWhole(out);
    }
    // std::system answers a wait status, not the exit code. An abnormal end gives -1, which
    // matches no code the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The views are pictures of the battle, each its own, and a winter battle is drawn in winter.
TEST(MapViewerProgramTest, RenderWritesAPictureOfEachViewNamedByItsKeyAndSaysSo) {
    const std::filesystem::path folder = std::filesystem::path(SUITE_SCRATCH_DIR) / "mapview";
    // Pictures left by an earlier run would otherwise pass for new ones.
    std::filesystem::remove_all(folder);
    auto read = [&folder](const char* name) {
        const std::filesystem::path png = folder / (std::string("mapview-") + name + ".png");
        std::string error;
        platform::Surface picture = platform::ReadPng(png.string(), &error);
        EXPECT_FALSE(picture.IsEmpty()) << error;
        return picture;
    };
    std::string errors;
    std::string printed;
    ASSERT_EQ(RunViewer("--render '" + folder.string() + "'", errors, &printed), 0) << errors;
    EXPECT_EQ(errors, "");
    std::vector<platform::Surface> views;
    for (const char* name : {"1", "2", "3", "4", "top"}) {
        views.push_back(read(name));
        // A blank or nearly plain picture would have few colours.
        EXPECT_GT(preview::ColourCount(views.back()), 64) << name;
    }
    // Only the four map views are compared, six pairs in all; "top" at index 4 is left out.
    for (std::size_t a = 0; a < 4; ++a) {
        for (std::size_t b = a + 1; b < 4; ++b) {
            EXPECT_FALSE(views[a].SamePixels(views[b])) << "views " << a + 1 << " and " << b + 1;
        }
    }
    // In the order written: the views in mode order, so keys 4, 2, 1, 3, then the strip on top.
    std::string ordered;
    for (const char* name : {"4", "2", "1", "3", "top"}) {
        ordered += (folder / (std::string("mapview-") + name + ".png")).string() + "\n";
    }
    EXPECT_EQ(printed, ordered);

    // This run writes over the same files, but views[0] still holds the first battle's picture in
    // memory.
    ASSERT_EQ(RunViewer("--render '" + folder.string() + "' winter.scn", errors), 0) << errors;
    EXPECT_FALSE(read("1").SamePixels(views[0]))
        << "the winter battle is drawn as the first battle";
}

TEST(MapViewerProgramTest, AFileItCannotReadIsReportedAndEndsWithOne) {
    const struct {
        const char* arguments;
        const char* message;
    } cases[] = {
        {"nosuch.scn", "Unable to open scenario file: nosuch.scn\n"},
        {"--render /nonexistent main.oob", "Error reading battle file: main.oob\n"},
        {"--render /nonexistent main.map", "Error reading battle file: main.map\n"},
    };
    for (const auto& c : cases) {
        std::string errors;
        EXPECT_EQ(RunViewer(c.arguments, errors), 1) << c.arguments;
        // The whole error stream must match, so an extra line fails too. In the --render cases the
        // message is about the battle file, not the folder that does not exist.
        EXPECT_EQ(errors, c.message);
    }
}

}  // namespace
