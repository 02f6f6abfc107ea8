/*
 * Builds a window and its controls from a dialog template, runs it modally or modeless, and
 * handles its standard commands and keyboard navigation. Build is shared by both ways of opening:
 * it derives sizes from the dialog font, creates the controls, calls OnInitDialog and places the
 * focus. EndDialog records a result; DoModal then leaves its loop and destroys the window, while a
 * modeless dialog is only hidden. OnPreviewKey decides which keys the dialog takes, leaving those
 * the focused control claims through GetWants.
 */
#include "platform/ui/Dialog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Application.h"
#include "platform/core/FramePainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/StaticControl.h"
#include "platform/ui/TreeControl.h"
#include "platform/ui/UiHooks.h"

namespace platform {

namespace {

// Runs the opening hooks inside the modal loop.
constexpr std::uint32_t kMessageDialogOpened = 0x3F0;

}  // namespace

UiHooks& GetUiHooks() {
    // Allocated once and never deleted, so the hooks stay usable while other static objects are
    // being destroyed at exit.
    static UiHooks* hooks = new UiHooks();
    return *hooks;
}

Dialog::Dialog(std::string templateName) : m_templateName(std::move(templateName)) {}

// The name is read before the template is moved from. Members are initialised in the order of
// their declaration, so m_templateName has to stay declared ahead of m_own.
Dialog::Dialog(DialogTemplate dialogTemplate)
    : m_templateName(dialogTemplate.name), m_own(std::move(dialogTemplate)) {}

Dialog::~Dialog() {
    // The window goes first, while m_controls still holds the control objects.
    Destroy();
}

// Horizontal units are quarters of the base width and vertical ones eighths of the base height.
// With base units 6 by 13, {10, 8, 60, 22} becomes {15, 13, 90, 35}. Edges are converted one by
// one, so controls that share an edge in the template share it in pixels.
Rect Dialog::MapDialogRect(const Rect& r) const {
    // Limited to what can lie near a screen, so that any template converts without overflow.
    constexpr std::int64_t kLimit = 1 << 24;
    auto mx = [&](int v) {
        // The product is formed in 64 bits, since an int product could overflow before the clamp
        // sees it.
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{v} * m_baseUnits.width / 4, -kLimit, kLimit));
    };
    auto my = [&](int v) {
        return static_cast<int>(
            std::clamp<std::int64_t>(std::int64_t{v} * m_baseUnits.height / 8, -kLimit, kLimit));
    };
    return {mx(r.left), my(r.top), mx(r.right), my(r.bottom)};
}

// Four of the kinds share the Button class. A value outside the enumeration gives null, and Build
// skips that control.
std::unique_ptr<Control> Dialog::MakeControl(const ControlTemplate& t) {
    switch (t.kind) {
        case ControlKind::kPushButton:
            return std::make_unique<Button>(ButtonKind::kPush);
        case ControlKind::kCheckBox:
            return std::make_unique<Button>(ButtonKind::kCheckBox);
        case ControlKind::kRadioButton:
            return std::make_unique<Button>(ButtonKind::kRadio);
        case ControlKind::kGroupBox:
            return std::make_unique<Button>(ButtonKind::kGroupBox);
        case ControlKind::kStatic:
            return std::make_unique<StaticControl>();
        case ControlKind::kEdit:
            return std::make_unique<EditBox>();
        case ControlKind::kListBox:
            return std::make_unique<ListBox>();
        case ControlKind::kComboBox:
            return std::make_unique<ComboBox>();
        case ControlKind::kTree:
            return std::make_unique<TreeControl>();
        case ControlKind::kSlider:
            return std::make_unique<Slider>();
    }
    return nullptr;
}

bool Dialog::Build(Window* owner) {
    // A template handed to the constructor wins over the resources, and a dialog whose window
    // still exists cannot be built again.
    const DialogTemplate* t = m_own ? &*m_own : Resources::Get().FindDialog(m_templateName);
    if (t == nullptr || IsCreated()) {
        return false;
    }
    // Resets what an earlier run left, so one object can be opened repeatedly. The old control
    // objects live until this point, after their windows have gone.
    m_controls.clear();
    m_ended = false;
    m_result = -1;
    // Points to pixels at 96 per inch, as the dialog units were drawn for.
    // Fonts stop at 200 pixels, so larger sizes in points change nothing.
    int points = std::clamp(t->fontPoints, -200, 200);
    // An 8 point font gives 10.67, rounded to 11 pixels.
    m_font = Font(t->fontFace, -static_cast<int>(std::lround(points * 96.0 / 72.0)));
    // At least 1 each way, or every control would shrink to nothing when the font reports no size.
    m_baseUnits = {std::max(1, m_font.Metrics().averageWidth),
                   std::max(1, m_font.Metrics().height)};
    Rect client =
        MapDialogRect(Rect::FromSize(t->rect.left, t->rect.top, t->rect.Width(), t->rect.Height()));
    int border = t->popup ? 1 : FramePainter::kFrameWidth;
    int captionHeight = t->popup ? 0 : FramePainter::kCaptionHeight;
    Point origin = owner != nullptr ? owner->GetClientScreenRect().TopLeft() : Point{};
    // The template's position counts from the owner's client area. Border and caption are added
    // around the client size: a popup of 100 by 50 becomes 102 by 52.
    Rect outer =
        Rect::FromSize(origin.x + client.left, origin.y + client.top, client.Width() + 2 * border,
                       client.Height() + 2 * border + captionHeight);
    unsigned style = t->popup ? unsigned{kStyleBorder}
                              : kStyleCaption | kStyleFrame | (t->closeBox ? kStyleCloseBox : 0u);
    if (!Create({t->caption, outer, style, owner, 0})) {
        return false;
    }
    SetBackground(GetSystemColor(SystemColor::kFace));
    // Copied: the template may be replaced while the dialog is open.
    std::vector<ControlTemplate> controls = t->controls;
    // Taken now because the template is not read again after the controls are made.
    bool centered = t->centered;
    for (const ControlTemplate& c : controls) {
        std::unique_ptr<Control> control = MakeControl(c);
        if (!control) {
            continue;
        }
        Rect r = MapDialogRect(c.rect);
        if (c.kind == ControlKind::kComboBox) {
            // A template's combo box height includes its open list.
            r.bottom = r.top + std::min(r.Height(), m_font.Metrics().height + 8);
        }
        control->SetBaseUnits(m_baseUnits);
        // Only controls that got a window are kept. One that fails is dropped and the dialog opens
        // without it, so lookups by its id return null.
        if (control->CreateControl(*this, c.id, r, c.text, c.style, m_font)) {
            m_controls.push_back(std::move(control));
        }
    }
    WindowHandle self = GetHandle();
    bool focusFirst = OnInitDialog();
    // OnInitDialog can destroy the window or even build another. Comparing the handle catches
    // both, where IsCreated would miss the second.
    if (GetHandle() != self) {
        return false;
    }
    if (centered) {
        // Placed after OnInitDialog, so a size changed there is the one that gets centred.
        CenterOver(owner);
    }
    // When OnInitDialog returns false, the focus stays where it put it.
    if (focusFirst) {
        for (Control* c : GetControls()) {
            if (c->CanTakeTab()) {
                c->SetFocus();
                c->OnTabFocus();
                break;
            }
        }
    }
    return true;
}

int Dialog::DoModal(Window* owner) {
    Application* app = Application::Current();
    if (app == nullptr || !Build(owner)) {
        return -1;
    }
    m_modal = true;
    // EndDialog may already have been called from OnInitDialog. The dialog is then never shown,
    // the loop is skipped and the recorded result is returned.
    if (!m_ended) {
        Show(true);
        if (GetUiHooks().dialogOpened) {
            Post(Message{kMessageDialogOpened, 0, 0});
        }
        int loop = app->RunModalLoop(*this);
        // The loop can end without EndDialog, and its own value then becomes the result.
        if (!m_ended) {
            m_result = loop;
        }
    }
    m_modal = false;
    Destroy();
    return m_result;
}

bool Dialog::CreateModeless(Window* owner, bool show) {
    m_modal = false;
    if (!Build(owner)) {
        return false;
    }
    // A dialog ended during OnInitDialog stays hidden, yet the call still returns true because the
    // window exists.
    if (show && !m_ended) {
        Show(true);
    }
    return true;
}

void Dialog::EndDialog(int result) {
    // Recorded before anything else, so DoModal keeps this result over the loop's value.
    m_result = result;
    m_ended = true;
    if (!m_modal) {
        // The window and its controls stay alive, so their contents can still be read until the
        // dialog is destroyed.
        Show(false);
        return;
    }
    if (Application* app = Application::Current(); app != nullptr && IsCreated()) {
        app->EndModalLoop(*this, result);
    }
}

std::int64_t Dialog::OnMessage(const Message& message) {
    if (message.id == kMessageDialogOpened) {
        // Checked again on arrival, because the dialog may have ended or the hook been cleared
        // since the message was posted.
        if (GetUiHooks().dialogOpened && m_modal && !m_ended) {
            GetUiHooks().dialogOpened(*this);
        }
        return 0;
    }
    return Window::OnMessage(message);
}

Control* Dialog::GetControl(int id) const {
    for (const auto& c : m_controls) {
        // Control objects can outlive their windows, and those are passed over. If two controls
        // share an id, the one earlier in the template is returned.
        if (c->GetId() == id && c->IsCreated()) {
            return c.get();
        }
    }
    return nullptr;
}

std::vector<Control*> Dialog::GetControls() const {
    std::vector<Control*> out;
    for (const auto& c : m_controls) {
        if (c->IsCreated()) {
            out.push_back(c.get());
        }
    }
    return out;
}

Button* Dialog::GetButton(int id) const {
    // Null means either no such id or a control of another kind; the typed getters below behave
    // the same.
    return dynamic_cast<Button*>(GetControl(id));
}
EditBox* Dialog::GetEdit(int id) const {
    return dynamic_cast<EditBox*>(GetControl(id));
}
ListBox* Dialog::GetList(int id) const {
    return dynamic_cast<ListBox*>(GetControl(id));
}
ComboBox* Dialog::GetCombo(int id) const {
    return dynamic_cast<ComboBox*>(GetControl(id));
}
TreeControl* Dialog::GetTree(int id) const {
    return dynamic_cast<TreeControl*>(GetControl(id));
}
Slider* Dialog::GetSlider(int id) const {
    return dynamic_cast<Slider*>(GetControl(id));
}

bool Dialog::SetControlText(int id, std::string_view text) {
    Control* c = GetControl(id);
    if (c == nullptr) {
        return false;
    }
    c->SetText(text);
    return true;
}

std::string Dialog::GetControlText(int id) const {
    Control* c = GetControl(id);
    return c != nullptr ? c->GetText() : std::string();
}

bool Dialog::CheckButton(int id, bool checked) {
    Button* b = GetButton(id);
    if (b == nullptr) {
        return false;
    }
    b->SetChecked(checked);
    return true;
}

bool Dialog::IsButtonChecked(int id) const {
    Button* b = GetButton(id);
    return b != nullptr && b->IsChecked();
}

// Both ends of the range count, and ids without a button are skipped. With 10 to 12 and id 11, 10
// and 12 are cleared and 11 is checked. An id outside the range clears all three and returns
// false. No notice is sent.
bool Dialog::CheckRadioButton(int first, int last, int id) {
    bool found = false;
    for (int i = first; i <= last; ++i) {
        if (Button* b = GetButton(i)) {
            b->SetChecked(i == id);
            found = found || i == id;
        }
    }
    return found;
}

bool Dialog::EnableControl(int id, bool enable) {
    Control* c = GetControl(id);
    if (c == nullptr) {
        return false;
    }
    c->Enable(enable);
    return true;
}

bool Dialog::PressButton(int id) {
    Button* b = GetButton(id);
    if (b == nullptr) {
        return false;
    }
    // Goes through Click, so the parent hears of it and automatic buttons change state, unlike
    // with CheckButton.
    b->Click();
    return true;
}

void Dialog::CenterOver(const Window* other) {
    Rect area;
    if (other != nullptr && other->IsCreated()) {
        area = other->GetWindowRect();
    } else if (Application* app = Application::Current()) {
        Size s = app->GetScreenSize();
        area = {0, 0, s.width, s.height};
    }
    Size size = GetRect().GetSize();
    // Over an area from 100 to 500, a 300 pixel wide dialog starts at 100 + 200 - 150 = 150.
    Point at{area.left + area.Width() / 2 - size.width / 2,
             area.top + area.Height() / 2 - size.height / 2};
    // Over a window near the edge, the dialog still shows whole where the screen allows.
    if (Application* app = Application::Current()) {
        const Size screen = app->GetScreenSize();
        // The lower bound is applied last, so a dialog larger than the screen starts at 0 and
        // keeps its top left corner in view.
        at.x = std::max(0, std::min(at.x, screen.width - size.width));
        at.y = std::max(0, std::min(at.y, screen.height - size.height));
    }
    MoveTo(at);
}

void Dialog::OnHelp() {
    // The dialog's own caption serves as the help keyword.
    HelpViewer::Get().ShowKeyword(GetText(), this);
}

bool Dialog::OnCommand(int id, int code) {
    // Notices such as a selection change must not close the dialog, even from a control that uses
    // one of these ids.
    if (code != kNoticeClicked) {
        return false;
    }
    switch (id) {
        case kIdOk:
            OnOK();
            return true;
        case kIdCancel:
            OnCancel();
            return true;
        case kIdHelp:
            OnHelp();
            return true;
        default:
            return false;
    }
}

Control* Dialog::FocusedControl() const {
    Application* app = Application::Current();
    Window* focus = app != nullptr ? app->GetWindowManager().GetFocus() : nullptr;
    for (const auto& c : m_controls) {
        // Only a direct match counts: focus on a window nested inside a control gives null.
        if (c.get() == focus) {
            return c.get();
        }
    }
    return nullptr;
}

void Dialog::MoveFocus(bool forward) {
    std::vector<Control*> all = GetControls();
    if (all.empty()) {
        return;
    }
    Control* focus = FocusedControl();
    // From a radio button Tab leaves its group (one stop per group of radio buttons).
    std::vector<Control*> own;
    if (auto* radio = dynamic_cast<Button*>(focus);
        radio != nullptr && radio->GetKind() == ButtonKind::kRadio) {
        own = GetControlGroup(*focus);
    }
    auto it = std::find(all.begin(), all.end(), focus);
    // With no control focused, the start is chosen so that the first step lands on the first
    // control going forward and on the last going back.
    std::size_t start = it == all.end() ? (forward ? all.size() - 1 : 0)
                                        : static_cast<std::size_t>(it - all.begin());
    // The last step returns to the start, so a lone tab stop can receive the focus again.
    for (std::size_t step = 1; step <= all.size(); ++step) {
        std::size_t i = forward ? (start + step) % all.size()
                                : (start + all.size() - step % all.size()) % all.size();
        if (all[i]->CanTakeTab() && std::find(own.begin(), own.end(), all[i]) == own.end()) {
            // In a group of radio buttons Tab lands on the checked one.
            Control* target = all[i];
            if (auto* radio = dynamic_cast<Button*>(target);
                radio != nullptr && radio->GetKind() == ButtonKind::kRadio) {
                for (Button* b : radio->GetGroup()) {
                    // If no checked button can take the focus, the one the search found keeps it.
                    if (b->IsChecked() && b->IsVisible() && b->IsEnabled()) {
                        target = b;
                    }
                }
            }
            target->SetFocus();
            target->OnTabFocus();
            return;
        }
    }
}

void Dialog::MoveInGroup(Control& from, bool forward) {
    std::vector<Control*> group = GetControlGroup(from);
    auto it = std::find(group.begin(), group.end(), &from);
    if (it == group.end() || group.size() < 2) {
        return;
    }
    std::size_t start = static_cast<std::size_t>(it - group.begin());
    // Stops one short of a full round, so the search never comes back to the starting control.
    // From the last of 3, forward gives (2 + 1) % 3 = 0, the first.
    for (std::size_t step = 1; step < group.size(); ++step) {
        std::size_t i =
            forward ? (start + step) % group.size() : (start + group.size() - step) % group.size();
        Control* c = group[i];
        if (!c->IsVisible() || !c->IsEnabled()) {
            continue;
        }
        auto* b = dynamic_cast<Button*>(c);
        // A group box is a Button too, but it takes no input, so the arrows pass over it.
        if (b != nullptr && b->GetKind() == ButtonKind::kGroupBox) {
            continue;
        }
        c->SetFocus();
        if (b != nullptr && b->GetKind() == ButtonKind::kRadio) {
            // Arrows choose as they move: Click checks an automatic radio button, clears the
            // others and notifies. It comes last because the parent's handler may close the
            // dialog.
            b->Click();
        }
        return;
    }
}

bool Dialog::OnPreviewKey(const KeyEvent& e, Window& target) {
    // Keys meant for another top-level window, and combinations with Alt, are left alone.
    if (target.GetTopLevel() != this || (e.modifiers & kModAlt) != 0) {
        return false;
    }
    Control* focus = FocusedControl();
    unsigned wants = focus != nullptr ? focus->GetWants() : 0;
    switch (e.key) {
        case Key::kTab:
            // Ctrl+Tab is not treated as navigation, even when the control does not want Tab.
            if ((wants & Control::kWantTab) != 0 || (e.modifiers & kModCtrl) != 0) {
                return false;
            }
            MoveFocus((e.modifiers & kModShift) == 0);
            return true;
        case Key::kReturn: {
            if ((wants & Control::kWantReturn) != 0) {
                return false;
            }
            auto* button = dynamic_cast<Button*>(focus);
            // Enter goes to a focused push button first, then to the first default button, and
            // only then to the OK command.
            if (button != nullptr && button->GetKind() == ButtonKind::kPush &&
                button->IsEnabled()) {
                button->Click();
                return true;
            }
            for (Control* c : GetControls()) {
                auto* b = dynamic_cast<Button*>(c);
                if (b != nullptr && b->IsDefault()) {
                    // A disabled default button still uses up the key, so Enter does not fall
                    // through to OK.
                    if (b->IsEnabled()) {
                        b->Click();
                    }
                    return true;
                }
            }
            // Sent straight to OnCommand, so Enter works in a dialog that has no OK button; Escape
            // below does the same with cancel.
            OnCommand(kIdOk, kNoticeClicked);
            return true;
        }
        case Key::kEscape:
            OnCommand(kIdCancel, kNoticeClicked);
            return true;
        case Key::kUp:
        case Key::kDown:
        case Key::kLeft:
        case Key::kRight:
            // Controls that use the arrows themselves, such as a combo box, keep them.
            if (focus == nullptr || (wants & Control::kWantArrows) != 0) {
                return false;
            }
            MoveInGroup(*focus, e.key == Key::kDown || e.key == Key::kRight);
            return true;
        default:
            return false;
    }
}

}  // namespace platform
