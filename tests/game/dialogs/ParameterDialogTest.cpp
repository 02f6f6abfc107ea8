/*
 * Checks the parameter dialog in two stages. The listing text is built by a static function from
 * parsed parameter data and compared with a golden file, then with data whose bases are zero.
 * After that the dialog itself is opened over a frame to check its text, position, Help button and
 * the cursor it leaves behind.
 */
#include "game/dialogs/ParameterDialog.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/GameInfo.h"
#include "engine/ParameterData.h"
#include "platform/testing/DialogDriver.h"
#include "platform/testing/Screenshot.h"
#include "platform/ui/EditBox.h"
#include "tests/platform/HeadlessFixture.h"

namespace {

// Binary mode keeps the listing's \r\n pairs as they are in the file, where text mode could change
// them on some platforms.
std::string ReadFixture(const std::string& name) {
    std::ifstream in(std::string(SUITE_TEST_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A failed read is recorded, but the data is returned all the same, so later expectations may fail
// as a result of it.
CParameterData ReadData(const std::string& text) {
    CParameterData data;
    std::istringstream in(text);
    EXPECT_TRUE(data.Read(in));
    return data;
}

}  // namespace

TEST(ParameterListingTest, MatchesTheGoldenText) {
    const CParameterData data = ReadData(ReadFixture("golden.pdt"));
    const std::string listing = CParameterDialog::FillListing(data);
    EXPECT_EQ(listing, ReadFixture("golden-listing.txt"));
}

TEST(ParameterListingTest, ZeroBasesShowAQuestionMark) {
    std::string text = ReadFixture("golden.pdt");
    // The ammunition base (after the formation costs) and the loss base (after the modifiers).
    text.replace(text.find("7 8 9\n2\n"), 8, "7 8 9\n0\n");
    // The count of 7 covers the searched text exactly: "-18", a newline, "50" and a newline.
    // Should the golden file lose this sequence, find returns npos and replace throws
    // std::out_of_range.
    text.replace(text.find("-18\n50\n"), 7, "-18\n0\n");
    const std::string listing = CParameterDialog::FillListing(ReadData(text));
    EXPECT_NE(listing.find("American Ammo Loss\r\n    Infantry: ?\t    Artillery: ?\r\n"),
              std::string::npos);
    EXPECT_NE(listing.find("    Melee Wound: ?\t    Melee Kill: ?\t    Melee Capture: ?\r\n"),
              std::string::npos);
    const std::size_t ammo = listing.find("American Ammo Loss");
    // Looks only at the part between the two headings, because a percent sign elsewhere in the
    // listing is allowed.
    EXPECT_EQ(listing.substr(ammo, listing.find("Fire Modifiers") - ammo).find('%'),
              std::string::npos);
}

class ParameterDialogTest : public HeadlessTest {
protected:
    platform::Size ScreenSize() const override { return {1024, 768}; }
};

TEST_F(ParameterDialogTest, ShowsTheListingCentredAndRestoresTheCursor) {
    // DoModal finds its template by name, so it has to be registered first.
    CParameterDialog::RegisterTemplate();
    const CParameterData data = ReadData(ReadFixture("golden.pdt"));
    platform::Window frame;
    ASSERT_TRUE(
        frame.Create({"Frame",
                      {40, 20, 1000, 740},
                      platform::kStyleCaption | platform::kStyleFrame | platform::kStyleVisible}));
    const platform::Cursor before = App().GetCursor();
    platform::DialogDriver driver;
    driver.OnceDialog(CParameterDialog::kTemplateName, [&](platform::Dialog& d) {
        EXPECT_EQ(d.GetText(), "Parameter Data Dialog");
        EXPECT_EQ(d.GetControlText(CParameterDialog::kListingEdit),
                  CParameterDialog::FillListing(data));
        const platform::Rect f = frame.GetWindowRect();
        const platform::Rect r = d.GetWindowRect();
        // Both widths are halved separately. For a frame 960 wide and a dialog 301 wide the offset
        // is 480 - 150 = 330, while halving the difference would give 329.
        EXPECT_EQ(r.left, f.left + f.Width() / 2 - r.Width() / 2);
        EXPECT_EQ(r.top, f.top + f.Height() / 2 - r.Height() / 2);
        EXPECT_NE(d.GetButton(platform::kIdHelp), nullptr);
        EXPECT_TRUE(platform::SaveWindowShot(App(), d, ScreenshotPath("parameter-dialog.png")));
        d.PressButton(platform::kIdOk);
    });
    CParameterDialog dialog(CParameterDialog::kTemplateName, &frame, data);
    EXPECT_EQ(dialog.DoModal(&frame), platform::kIdOk);
    EXPECT_TRUE(App().GetCursor() == before);
    frame.Destroy();
}
