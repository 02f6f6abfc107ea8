// Control: the base of the layer's controls: an id, a font, a style, and notices to its parent.
#pragma once

#include <algorithm>
#include <string_view>

#include "platform/core/Window.h"
#include "platform/draw/Font.h"
#include "platform/ui/Resources.h"

namespace platform {

// What a control tells its parent through OnCommand(id, notice).
enum ControlNotice : int {
    kNoticeClicked = 0,           // a button was pressed (the code menu commands carry too)
    kNoticeSelectionChanged = 1,  // lists, combo boxes, trees: the person changed the selection
    kNoticeDoubleClicked = 2,     // lists and trees: a double click on a line
    kNoticeChanged = 3,           // edit boxes: the person changed the text
    kNoticePositionChanged = 4,   // sliders: the person moved the thumb
};

class Control : public Window {
public:
    // What a control wants of the keys the dialog would otherwise take.
    enum Wants : unsigned {
        kWantArrows = 1,
        kWantTab = 2,
        kWantReturn = 4,
    };

    // Makes the control as a child of `parent`; `style` holds ControlStyle bits.
    bool CreateControl(Window& parent, int id, const Rect& rect, std::string_view text,
                       unsigned style, const Font& font = Font());

    unsigned GetControlStyle() const { return m_controlStyle; }
    void SetControlStyle(unsigned style);
    bool HasStyle(unsigned bits) const { return (m_controlStyle & bits) == bits; }
    const Font& GetFont() const { return m_font; }
    void SetFont(const Font& font);
    // The dialog font's base units, for sizes given in dialog units (tab stops).
    void SetBaseUnits(Size units) { m_baseUnits = units; }
    Size GetBaseUnits() const { return m_baseUnits; }

    virtual unsigned GetWants() const { return 0; }
    // Tab can stop here: a tab stop, shown and enabled.
    bool CanTakeTab() const { return HasStyle(kControlTabStop) && IsShown() && IsEnabled(); }
    // The focus arrived by Tab (edit boxes select their text then).
    virtual void OnTabFocus() {}
    // The person pressed the control's mnemonic or its dialog's Enter (buttons click).
    virtual void Activate() {}

protected:
    // Extra window styles of the kind (edges, scroll bars).
    virtual unsigned GetWindowStyle() const { return 0; }
    // Tells the parent (a dialog) of a notice.
    void Notify(int notice);
    // Text colour and disabled look shared by all controls.
    void DrawLabel(DrawContext& dc, const Rect& r, std::string_view text, unsigned format);
    void OnEnable(bool enabled) override;

private:
    unsigned m_controlStyle = 0;
    Font m_font;
    Size m_baseUnits{6, 13};
};

}  // namespace platform
