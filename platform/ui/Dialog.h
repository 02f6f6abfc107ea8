// Dialog: a window built from a registered template, run modally or modeless.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Window.h"
#include "platform/draw/Font.h"
#include "platform/ui/Control.h"
#include "platform/ui/Resources.h"

namespace platform {

class Button;
class ComboBox;
class EditBox;
class ListBox;
class Slider;
class StaticControl;
class TreeControl;

// The ids of the common buttons, which are also the answers of DoModal and of message boxes.
enum DialogId : int {
    kIdOk = 1,
    kIdCancel = 2,
    kIdYes = 6,
    kIdNo = 7,
    kIdHelp = 9,
};

// Keys inside a dialog: Tab and Shift+Tab move between tab stops, arrows move within a group
// (and check the radio button they reach), Enter presses the focused push button or else the
// default button (OK when there is none), Escape is Cancel. Controls the template does not hold
// are absent: GetControl answers none for them.
class Dialog : public Window {
public:
    // A dialog from the template registered under that name.
    explicit Dialog(std::string templateName);
    // A dialog from a template made in code.
    explicit Dialog(DialogTemplate dialogTemplate);
    ~Dialog() override;

    // Builds the dialog over `owner` (disabled meanwhile), runs it until EndDialog, destroys
    // it and answers the result: -1 when the template is missing or creation failed, or the
    // loop was abandoned (Application::kModalAbandoned). Nests, also inside window creation
    // and painting.
    int DoModal(Window* owner);
    // Builds the dialog and leaves it open (shown or hidden); false when it cannot be built.
    bool CreateModeless(Window* owner, bool show = true);
    // Modal: ends the loop with the result. Modeless: hides the dialog.
    void EndDialog(int result);
    const std::string& GetTemplateName() const { return m_templateName; }

    // The control with that id, or none.
    Control* GetControl(int id) const;
    Button* GetButton(int id) const;
    EditBox* GetEdit(int id) const;
    ListBox* GetList(int id) const;
    ComboBox* GetCombo(int id) const;
    TreeControl* GetTree(int id) const;
    Slider* GetSlider(int id) const;
    // The controls in template order.
    std::vector<Control*> GetControls() const;

    // Shorthands that do nothing and answer false (or empty) for absent controls.
    bool SetControlText(int id, std::string_view text);
    std::string GetControlText(int id) const;
    bool CheckButton(int id, bool checked);
    bool IsButtonChecked(int id) const;
    // Checks `id` and clears the other radio buttons from `first` to `last`.
    bool CheckRadioButton(int first, int last, int id);
    bool EnableControl(int id, bool enable);
    // Acts as the person's click on a button.
    bool PressButton(int id);

    // The dialog font and its base units (average character width, height).
    const Font& GetDialogFont() const { return m_font; }
    Size GetBaseUnits() const { return m_baseUnits; }
    // Dialog units to pixels, each coordinate limited to 2^24 pixels either way.
    Rect MapDialogRect(const Rect& dialogUnits) const;
    // Centres the window over another (over the screen when none), keeping its size.
    void CenterOver(const Window* other);

protected:
    // After the controls exist; answer true to give the focus to the first tab stop.
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(kIdOk); }
    virtual void OnCancel() { EndDialog(kIdCancel); }
    // The Help button: the program's help file at the section named by the caption.
    virtual void OnHelp();
    // Makes the control object for a template entry; override to put a subclass in a place.
    virtual std::unique_ptr<Control> MakeControl(const ControlTemplate& t);

    bool OnCommand(int id, int code) override;
    bool OnPreviewKey(const KeyEvent& e, Window& target) override;
    void OnClose() override { OnCancel(); }
    std::int64_t OnMessage(const Message& message) override;

private:
    bool Build(Window* owner);
    void MoveFocus(bool forward);
    void MoveInGroup(Control& from, bool forward);
    Control* FocusedControl() const;

    std::string m_templateName;
    std::optional<DialogTemplate> m_own;
    std::vector<std::unique_ptr<Control>> m_controls;
    Font m_font;
    Size m_baseUnits{6, 13};
    bool m_modal = false;
    bool m_ended = false;
    int m_result = -1;
};

}  // namespace platform
