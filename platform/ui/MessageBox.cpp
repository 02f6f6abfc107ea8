/*
 * Builds a dialog template in memory, sized to its text, icon and buttons, and runs it as a modal
 * dialog. ShowMessageBox first offers the question to the UI hook, then measures the text in
 * pixels, converts to dialog units and lays out the controls. MessageBoxDialog supplies the drawn
 * icon and turns button presses and cancelling into the answer, using the same type bits that
 * chose the buttons.
 */
#include "platform/ui/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiHooks.h"

namespace platform {

namespace {

constexpr int kTextId = 100;
// MakeControl recognises the icon by this id, so no other control of the box may use it.
constexpr int kIconId = 101;

// The question and warning icons, drawn with the layer's primitives.
class MessageIcon : public Control {
public:
    explicit MessageIcon(unsigned icon) : m_icon(icon) {}

protected:
    // Draws in fixed pixels within a 32 x 32 square. Icon bits other than the warning's get the
    // question mark.
    void OnPaint(DrawContext& dc) override {
        dc.FillRect(GetClientRect(), GetSystemColor(SystemColor::kFace));
        Font mark("MS Sans Serif", 24, 700);
        dc.SetFont(mark);
        dc.SetBackgroundMode(BackgroundMode::kTransparent);
        if (m_icon == kMessageIconWarning) {
            std::vector<Point> triangle{{16, 1}, {31, 29}, {1, 29}};
            dc.SetPen(Pen::Solid(kBlack));
            dc.SetBrush(Brush::Solid(Rgb(255, 255, 0)));
            dc.Polygon(triangle);
            dc.SetTextColor(kBlack);
            dc.DrawText({0, 6, 32, 30}, "!", kTextCenter | kTextSingleLine);
        } else {
            dc.SetPen(Pen::Solid(kBlack));
            dc.SetBrush(Brush::Solid(kWhite));
            dc.Ellipse({0, 0, 32, 32});
            dc.SetTextColor(Rgb(0, 0, 255));
            dc.DrawText({0, 0, 32, 32}, "?", kTextCenter | kTextVCenter | kTextSingleLine);
        }
    }

private:
    unsigned m_icon;
};

class MessageBoxDialog : public Dialog {
public:
    MessageBoxDialog(DialogTemplate t, unsigned type) : Dialog(std::move(t)), m_type(type) {}

protected:
    // The template lists the icon as a plain static control; it is swapped for the drawn one here.
    std::unique_ptr<Control> MakeControl(const ControlTemplate& t) override {
        if (t.id == kIconId) {
            return std::make_unique<MessageIcon>(m_type & kMessageIconMask);
        }
        return Dialog::MakeControl(t);
    }

    // With OK and Cancel or with Yes, No and Cancel the answer is kIdCancel. A Yes/No box returns
    // without ending, so it stays open until a button is pressed.
    void OnCancel() override {
        unsigned buttons = m_type & kMessageButtonsMask;
        // A box without Cancel cannot be cancelled, except the plain OK box.
        if (buttons == kMessageOk) {
            EndDialog(kIdOk);
        } else if (buttons != kMessageYesNo) {
            EndDialog(kIdCancel);
        }
    }

    // Yes and No end the dialog here; the other ids go on to Dialog.
    bool OnCommand(int id, int code) override {
        if (code == kNoticeClicked && (id == kIdYes || id == kIdNo)) {
            EndDialog(id);
            return true;
        }
        return Dialog::OnCommand(id, code);
    }

private:
    unsigned m_type;
};

}  // namespace

int ShowMessageBox(Window* owner, std::string_view text, std::string_view caption, unsigned type) {
    Application* app = Application::Current();
    std::string title(caption);
    // Settled before the hook runs, so that the hook sees the title the box would show.
    if (title.empty() && app != nullptr && app->GetMainWindow() != nullptr) {
        title = app->GetMainWindow()->GetText();
    }
    if (GetUiHooks().messageBox) {
        // A hook that returns no value declines, and the box is shown as usual.
        if (std::optional<int> answer = GetUiHooks().messageBox(std::string(text), title, type)) {
            return *answer;
        }
    }
    if (owner == nullptr && app != nullptr) {
        owner = app->GetMainWindow();
    }
    // Sizes in dialog units of the dialog font (base units about 6 x 13 pixels).
    Font font("MS Sans Serif", -11);
    // At least 1, because both are divisors below.
    int baseX = std::max(1, font.Metrics().averageWidth);
    int baseY = std::max(1, font.Metrics().height);
    std::vector<LineSpan> lines = BreakLines(font, text, 320, TabStops{});
    int textWidth = 0;
    for (const LineSpan& l : lines) {
        textWidth = std::max(textWidth, font.TextWidth(text.substr(l.begin, l.end - l.begin)));
    }
    // Pixels to dialog units: a quarter of baseX across, an eighth of baseY down. The added 1
    // makes up for the division rounding down: text 192 wide with baseX 6 gives 200 * 4 / 6 + 1 =
    // 134 units, or 201 pixels. Two lines at baseY 13 give 26 * 8 / 13 + 1 = 17.
    int textW = (textWidth + 8) * 4 / baseX + 1;
    int textH = (static_cast<int>(lines.size()) * baseY) * 8 / baseY + 1;
    bool icon = (type & kMessageIconMask) != 0;
    int iconW = icon ? 32 * 4 / baseX + 8 : 0;
    std::vector<std::pair<int, std::string>> buttons;
    // The order is the order on screen, and the first button becomes the default. Other values get
    // a lone OK.
    switch (type & kMessageButtonsMask) {
        case kMessageOkCancel:
            buttons = {{kIdOk, "OK"}, {kIdCancel, "Cancel"}};
            break;
        case kMessageYesNoCancel:
            buttons = {{kIdYes, "&Yes"}, {kIdNo, "&No"}, {kIdCancel, "Cancel"}};
            break;
        case kMessageYesNo:
            buttons = {{kIdYes, "&Yes"}, {kIdNo, "&No"}};
            break;
        default:
            buttons = {{kIdOk, "OK"}};
            break;
    }
    constexpr int kButtonW = 50;
    constexpr int kButtonH = 14;
    constexpr int kGap = 6;
    // Gaps lie between buttons only: three take 3 * 56 - 6 = 162 units.
    int buttonsW = static_cast<int>(buttons.size()) * (kButtonW + kGap) - kGap;
    int contentH = std::max(textH, icon ? 32 * 8 / baseY : 0);
    // The wider of the text row and the button row decides, with margins of 7 on both sides. With
    // the icon, 29 + 134 + 14 = 177 beats 162 + 14 = 176 for three buttons.
    int width = std::max(iconW + textW + 14, buttonsW + 14);
    int height = 7 + contentH + 8 + kButtonH + 7;
    DialogTemplate t;
    t.name = "MessageBox";
    t.caption = title;
    t.rect = {0, 0, width, height};
    t.closeBox = (type & kMessageButtonsMask) != kMessageYesNo;
    if (icon) {
        t.controls.push_back({ControlKind::kStatic, kIconId, "",
                              Rect::FromSize(7, 7, 32 * 4 / baseX, 32 * 8 / baseY), 0});
    }
    // Centres the text on the icon's height when it is the shorter of the two. Without
    // kControlNoPrefix an "&" in the message would be taken as a mnemonic mark.
    t.controls.push_back({ControlKind::kStatic, kTextId, std::string(text),
                          Rect::FromSize(7 + iconW, 7 + (contentH - textH) / 2, textW, textH),
                          kControlNoPrefix});
    // Centres the row: (177 - 162) / 2 = 7, so three buttons start at 7, 63 and 119.
    int x = (width - buttonsW) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        unsigned style = kControlTabStop | (i == 0 ? (kControlDefault | kControlGroup) : 0u);
        t.controls.push_back({ControlKind::kPushButton, buttons[i].first, buttons[i].second,
                              Rect::FromSize(x, height - 7 - kButtonH, kButtonW, kButtonH), style});
        x += kButtonW + kGap;
    }
    MessageBoxDialog box(std::move(t), type);
    int answer = box.DoModal(owner);
    // A negative result means that no button gave the answer; it becomes OK in an OK-only box and
    // Cancel in the others.
    return answer < 0 ? ((type & kMessageButtonsMask) == kMessageOk ? kIdOk : kIdCancel) : answer;
}

}  // namespace platform
