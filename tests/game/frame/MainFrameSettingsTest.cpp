// The Settings layer of the game's main frame, headless on the demo battle: each option item
// changes its own option at once, in any play situation, and the menu shows it.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/windows/MapWindow.h"
#include "game/dialogs/ArtDialog.h"
#include "game/dialogs/RuleDialog1.h"
#include "game/frame/MainFrameSettings.h"
#include "platform/testing/DialogDriver.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toolbar.h"
#include "tests/game/OrderFrameFixture.h"
#include "tests/platform/MenuKeys.h"

namespace {

using platform::DialogDriver;

// A frame whose player has no control (none of these commands asks for it) and that counts
// the switches of the unit icons.
class CSettingsFrame : public CRemoteMainFrame {
public:
    void ToggleUnitIcons() override {
        // Only observes: the base call that follows still does the switching, which the option and
        // list checks depend on.
        ++m_iconToggles;
        CRemoteMainFrame::ToggleUnitIcons();
    }
    int m_iconToggles = 0;
};

class SettingsTest : public OrderFrameTest {
protected:
    // Each test calls this first, because the helpers below read everything through the frame it
    // makes.
    void MakeSettingsFrame() {
        auto frame = std::make_unique<CSettingsFrame>();
        // Taken before the move, which leaves the local pointer empty.
        m_settings = frame.get();
        MakeFrameOn(kPhased, std::move(frame));
        // Starts from a clear flag, so that a modified frame at the end of a test can only come
        // from the commands it ran.
        Frame().SetModified(false);
    }

    // A snapshot of every option by its enum value. Comparing two whole snapshots also catches a
    // command that touches a neighbour's option.
    std::array<int, kGameOptionCount> Options() {
        std::array<int, kGameOptionCount> values{};
        for (int i = 0; i < kGameOptionCount; ++i) {
            values[static_cast<std::size_t>(i)] = Frame().GetOption(static_cast<GameOption>(i));
        }
        return values;
    }

    bool Checked(int command) {
        platform::CommandState state;
        state.id = command;
        // Starts out disabled, so the expectation below passes only if an update handler really
        // enabled the command.
        state.enabled = false;
        Frame().UpdateCommand(state);
        EXPECT_TRUE(state.enabled) << command;
        return state.checked;
    }

    // Does not own the frame. It keeps the derived type in reach for the counter and stays null
    // until MakeSettingsFrame runs.
    CSettingsFrame* m_settings = nullptr;
};

TEST_F(SettingsTest, EachOptionItemFlipsItsOwnOptionAndNothingElse) {
    MakeSettingsFrame();
    struct Case {
        int command;
        GameOption owner;
    };
    // The pairs are written out, so the test does not depend on the enum running in the order of
    // the command ids.
    const Case cases[] = {
        {1101, GameOption::kIntro},     {1102, GameOption::kPrompt},
        {1103, GameOption::kBeep},      {1104, GameOption::kBlink},
        {1105, GameOption::kSmooth},    {1106, GameOption::kAuto},
        {1107, GameOption::kSound},     {1108, GameOption::kMusic},
        {1109, GameOption::kIcons},     {1110, GameOption::kFaces},
        {1111, GameOption::kOutlines},  {1112, GameOption::kSave},
        {1113, GameOption::kComplete},  {1114, GameOption::kAsk},
        {1115, GameOption::kHighlight}, {1116, GameOption::kEncrypt},
        {1117, GameOption::kAltScroll}, {1118, GameOption::kOnMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        const std::size_t owner = static_cast<std::size_t>(c.owner);
        // Two passes cover both directions, for example 0 to 1 and then 1 to 0, and leave a 0 or 1
        // option as the next case expects to find it.
        for (int pass = 0; pass < 2; ++pass) {
            std::array<int, kGameOptionCount> expected = Options();
            // Only the owner's entry changes in the expected snapshot. Any nonzero value counts as
            // on and must become exactly 0.
            expected[owner] = expected[owner] != 0 ? 0 : 1;
            ASSERT_TRUE(Frame().ExecuteCommand(c.command));
            EXPECT_EQ(Options(), expected);
            EXPECT_EQ(Checked(c.command), expected[owner] != 0);
        }
        // Options belong to the player and not to the battle, so flipping them must not mark the
        // battle as changed.
        EXPECT_FALSE(Frame().IsModified());
    }
    // The icons went through the frame's own switch, which the unit lists follow too.
    EXPECT_EQ(m_settings->m_iconToggles, 2);
}

// The profile's icons reach the artillery list as they reach the map, and Settings > Graphical
// Unit Icons, chosen from the keyboard, switches both the same way.
TEST_F(MainFrameTest, TheArtilleryListShowsTheIconsTheMapShows) {
    for (const int icons : {0, 1}) {
        SCOPED_TRACE(icons);
        // Written before MakeFrame, since the first expectations check what the new frame took
        // from the profile.
        platform::Profile::Get().WriteInt("Options", "icons", icons);
        MakeFrame();
        // Looks the list up on each call, so it reads the state after the latest menu choice.
        const auto listIcons = [&] {
            return Frame().GetArtDialog()->GetListBox()->HasGraphicalIcons();
        };
        ASSERT_NE(Frame().GetArtDialog()->GetListBox(), nullptr);
        EXPECT_EQ(Frame().GetMapWindow().AreUnitIconsShown(), icons != 0);
        EXPECT_EQ(listIcons(), icons != 0);
        for (int choice = 1; choice <= 2; ++choice) {
            ASSERT_TRUE(menu_keys::ChooseMenuItem(Backend(), App(), Frame(), "Settings",
                                                  kCommandGraphicalUnitIcons));
            // The first choice inverts the starting state and the second brings it back. With
            // icons = 1: choice 1 gives true != true, so hidden; choice 2 gives true != false, so
            // shown.
            const bool shown = (icons != 0) != (choice % 2 == 1);
            EXPECT_EQ(Frame().GetMapWindow().AreUnitIconsShown(), shown);
            EXPECT_EQ(listIcons(), shown);
        }
        // The application must let go of the window before it is destroyed; the next round then
        // builds a new frame from the other profile value.
        App().SetMainWindow(nullptr);
        m_frame.reset();
    }
}

TEST_F(SettingsTest, TheInitialViewIsCheckedOnlyWhileLastViewIsOff) {
    MakeSettingsFrame();
    const int views[] = {1201, 1202, 1203, 1204, 1205};
    // Collects every checked view instead of asking for one, so two marks at once or no mark at
    // all also fail.
    auto checkedViews = [&] {
        std::vector<int> checked;
        for (const int id : views) {
            if (Checked(id)) {
                checked.push_back(id);
            }
        }
        return checked;
    };
    struct Step {
        int command;
        bool last;
        int initial;
        std::vector<int> checked;
    };
    // The order matters: 1203 stores view 1, and 1201 must then leave that 1 in place. The stored
    // values do not follow the ids: 1204 is 0, 1203 is 1, 1202 is 2 and 1205 is 3.
    const Step steps[] = {
        {1203, false, 1, {1203}},
        // "Last View" keeps the stored view for later.
        {1201, true, 1, {1201}},
        {1205, false, 3, {1205}},
        {1202, false, 2, {1202}},
        {1204, false, 0, {1204}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.command);
        ASSERT_TRUE(Frame().ExecuteCommand(s.command));
        EXPECT_EQ(Frame().IsLastViewOn(), s.last);
        EXPECT_EQ(Frame().GetInitialView(), s.initial);
        EXPECT_EQ(checkedViews(), s.checked);
    }
    EXPECT_FALSE(Frame().IsModified());
}

TEST_F(SettingsTest, MovingTheInformationAreaLaysTheFrameOutAtOnce) {
    MakeSettingsFrame();
    // The width and the two bars are measured once, as moving the area must leave them where they
    // are.
    const int w = Frame().GetClientRect().Width();
    const int top = Frame().GetToolbar()->GetRect().bottom;
    const int bottom = Frame().GetGameStatusBar()->GetRect().top;
    struct Case {
        int command;
        platform::Rect info;
        platform::Rect map;
    };
    // The area is 188 pixels wide at a side and 125 high at the top or bottom, and the map gets
    // the rest. With w = 1024, command 1302 puts the area at 836 to 1024 and the map at 0 to 836.
    // 1301 comes last, so it always has a move to make.
    const Case cases[] = {
        {1302, {w - 188, top, w, bottom}, {0, top, w - 188, bottom}},
        {1303, {0, top, w, top + 125}, {0, top + 125, w, bottom}},
        {1304, {0, bottom - 125, w, bottom}, {0, top, w, bottom - 125}},
        {1301, {0, top, 188, bottom}, {188, top, w, bottom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // No events are pumped before the rectangles are read, so the command itself has to do the
        // layout.
        ASSERT_TRUE(Frame().ExecuteCommand(c.command));
        EXPECT_EQ(Frame().GetInfoArea().GetRect(), c.info);
        EXPECT_EQ(Frame().GetMapWindow().GetRect(), c.map);
        // The four positions exclude each other: just the one chosen last may carry the mark.
        for (int id = 1301; id <= 1304; ++id) {
            EXPECT_EQ(Checked(id), id == c.command) << id;
        }
    }
    EXPECT_FALSE(Frame().IsModified());
}

TEST_F(SettingsTest, BackgroundMusicStopsAndForgetsThePieceOrStartsOne) {
    namespace fs = std::filesystem;
    const fs::path music = fs::path(SUITE_SCRATCH_DIR) / "settings-music";
    // Clears what an earlier run left, so that march.wav is the only piece to pick and its name
    // can be predicted.
    fs::remove_all(music);
    fs::create_directories(music);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // frame looks for it.
    std::ofstream(music / "march.wav") << "not played headless";
    MakeSettingsFrame();
    Frame().SetMusicFolder(music.string());
    // Music starts switched off, so the first command below has to turn it on.
    Frame().SetOption(GameOption::kMusic, 0);

    ASSERT_TRUE(Frame().ExecuteCommand(1108));
    EXPECT_TRUE(Frame().IsMusicOn());
    EXPECT_EQ(Frame().GetMusicName(), "march.wav");
    ASSERT_TRUE(Frame().ExecuteCommand(1108));
    EXPECT_FALSE(Frame().IsMusicOn());
    EXPECT_EQ(Frame().GetMusicName(), "");
    EXPECT_EQ(Frame().GetMusicId(), 0);
}

// A screen narrower than 1024 pixels shows the medium toolbar unless the complete one is asked.
class NarrowSettingsTest : public SettingsTest {
protected:
    // Below 1024, so the frame begins with the 32 button bar and the complete one makes a visible
    // difference.
    platform::Size ScreenSize() const override { return {800, 600}; }
};

TEST_F(NarrowSettingsTest, CompleteToolbarRebuildsTheBarAndTheLayoutFollows) {
    // Built by hand and not through MakeSettingsFrame, so m_settings stays null in this test.
    m_frame = std::make_unique<CRemoteMainFrame>();
    ASSERT_TRUE(m_frame->CreateFrame("vondra", {0, 0, 800, 600}));
    App().SetMainWindow(m_frame.get());
    m_frame->Show(true);
    Pump();
    ASSERT_FALSE(Frame().IsCompleteToolbar());
    ASSERT_EQ(Frame().GetToolbar()->GetButtonCount(), 32);
    // The command is a toggle: the first run gives the complete bar, the second takes it away
    // again.
    for (const int buttons : {39, 32}) {
        ASSERT_TRUE(Frame().ExecuteCommand(1113));
        // The bar is asked for anew after each command, since a pointer kept from before may
        // belong to the bar that was replaced.
        ASSERT_NE(Frame().GetToolbar(), nullptr);
        EXPECT_EQ(Frame().GetToolbar()->GetButtonCount(), buttons);
        // The map starts below the bar, however many rows the bar now takes.
        EXPECT_EQ(Frame().GetMapWindow().GetRect().top, Frame().GetToolbar()->GetRect().bottom);
    }
}

TEST_F(SettingsTest, OptionalRulesShowTheBattlesWordAndNeverChangeIt) {
    MakeSettingsFrame();
    // A bit without a box in the template would come out clear if the result were used.
    const int word = 0x8000 | 0x2000 | 0x84 | 0x1;
    Frame().GetBattle().m_optionalRules = word;
    DialogDriver driver;
    // Registered before the command runs, because the dialog opens and closes inside
    // ExecuteCommand.
    driver.OnceDialog(CRuleDialog1::kTemplateName, [&](platform::Dialog& d) {
        // Bit i belongs to control 101 + i, so bit 7 of the word is box 108. Bits without a
        // control are skipped.
        for (int i = 0; i < 16; ++i) {
            if (d.GetButton(101 + i) != nullptr) {
                EXPECT_EQ(d.IsButtonChecked(101 + i), (word & (1 << i)) != 0) << 101 + i;
            }
        }
        // The answer is queued first, because the press on the next line brings up the message
        // box.
        driver.AnswerMessageBox(platform::kIdOk);
        d.PressButton(102);
        // Box 102 is bit 1, which is clear in the word, so a refused press must leave it clear.
        EXPECT_FALSE(d.IsButtonChecked(102));
        d.PressButton(platform::kIdOk);
    });
    ASSERT_TRUE(Frame().ExecuteCommand(1206));
    EXPECT_EQ(driver.GetOpened(), std::vector<std::string>{CRuleDialog1::kTemplateName});
    ASSERT_EQ(driver.GetMessageBoxes().size(), 1u);
    EXPECT_EQ(driver.GetMessageBoxes()[0].text,
              "Optional rules can only be changed at the beginning of a scenario");
    // The dialog was closed with OK, and still nothing of it may reach the battle.
    EXPECT_EQ(Frame().GetBattle().m_optionalRules, word);
    EXPECT_FALSE(Frame().IsModified());
}

}  // namespace
