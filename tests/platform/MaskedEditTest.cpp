#include <gtest/gtest.h>

#include <string>

#include "HeadlessFixture.h"
#include "platform/ui/EditBox.h"

using namespace platform;

namespace {

class Host : public Window {};

// Whether two boxes of one size show the same pixels on the screen.
bool SamePixels(Application& app, const Window& a, const Window& b) {
    const Rect ra = a.GetClientScreenRect();
    const Rect rb = b.GetClientScreenRect();
    if (ra.Width() != rb.Width() || ra.Height() != rb.Height()) {
        return false;
    }
    for (int y = 0; y < ra.Height(); ++y) {
        for (int x = 0; x < ra.Width(); ++x) {
            if (app.GetScreen().GetPixel(ra.left + x, ra.top + y) !=
                app.GetScreen().GetPixel(rb.left + x, rb.top + y)) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

class MaskedEditTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        ASSERT_TRUE(m_host.Create({"Host", {0, 0, 640, 480}, kStyleVisible}));
        ASSERT_TRUE(m_masked.CreateControl(m_host, 3, {10, 10, 210, 30}, "", kControlMasked));
        Pump();
    }
    Host m_host;
    EditBox m_masked;
};

TEST_F(MaskedEditTest, DrawsOneStarPerCharacterAndTheOwnerReadsTheText) {
    m_masked.SetLimit(6);
    m_masked.SetFocus();
    // "é" is two bytes and one character: one star, one place under the cap.
    Backend().Type("Halé1xyz");
    Pump();
    EXPECT_EQ(m_masked.GetText(),
              "Hal\xC3\xA9"
              "1x");
    // Drawn exactly as a plain box showing six stars; the typed text is never drawn.
    EditBox stars;
    ASSERT_TRUE(stars.CreateControl(m_host, 4, {10, 40, 210, 60}, "******", 0));
    EditBox plain;
    ASSERT_TRUE(plain.CreateControl(m_host, 5, {10, 70, 210, 90}, m_masked.GetText(), 0));
    m_host.SetFocus();
    Pump();
    EXPECT_TRUE(SamePixels(App(), m_masked, stars));
    EXPECT_FALSE(SamePixels(App(), m_masked, plain));
    // A multi-line style does not make a masked box show its lines.
    EditBox tall;
    ASSERT_TRUE(tall.CreateControl(m_host, 6, {10, 100, 210, 120}, "ab\r\ncd",
                                   kControlMasked | kControlMultiLine));
    EditBox tallStars;
    ASSERT_TRUE(tallStars.CreateControl(m_host, 7, {10, 130, 210, 150}, "******", 0));
    Pump();
    EXPECT_FALSE(tall.IsMultiLine());
    EXPECT_TRUE(SamePixels(App(), tall, tallStars));
}

TEST_F(MaskedEditTest, CaretMovesAndDeletesByCharacter) {
    m_masked.SetFocus();
    Backend().Type("aéb");
    // A click right of the stars puts the caret at the end; Left steps over the two-byte
    // character as one star.
    const Rect client = m_masked.GetClientScreenRect();
    Backend().Click({client.right - 3, client.top + 5});
    Backend().PressKey(Key::kLeft);
    Backend().PressKey(Key::kBack);
    Pump();
    EXPECT_EQ(m_masked.GetText(), "ab");
    // A click on the first star's left half puts the caret before it.
    Backend().Click({client.left + 2, client.top + 5});
    Backend().Type("x");
    Pump();
    EXPECT_EQ(m_masked.GetText(), "xab");
}

TEST_F(MaskedEditTest, CopyAndCutKeysLeaveTheTextWhereItIs) {
    struct Case {
        const char* name;
        Key key;
        Modifiers modifiers;
    };
    const Case cases[] = {
        {"Ctrl+C", static_cast<Key>('C'), kModCtrl},
        {"Ctrl+Insert", Key::kInsert, kModCtrl},
        {"Ctrl+X", static_cast<Key>('X'), kModCtrl},
        {"Shift+Delete", Key::kDelete, kModShift},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_masked.SetText("secret");
        m_masked.SetFocus();
        m_masked.SetSelection(0, 6);
        Backend().PressKey(c.key, c.modifiers);
        Pump();
        EXPECT_EQ(m_masked.GetText(), "secret");
        EXPECT_EQ(m_masked.GetSelectionEnd(), 6u);
    }
    // The selection is still there to be typed over.
    Backend().Type("k");
    Pump();
    EXPECT_EQ(m_masked.GetText(), "k");
}
