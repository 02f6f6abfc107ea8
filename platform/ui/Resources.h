// Resources: what each program registers in code: dialog templates, menus, accelerators, the
// string table and the file names of its bitmaps, cursors and icons.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/draw/Geometry.h"

namespace platform {

enum class ControlKind {
    kPushButton,
    kCheckBox,
    kRadioButton,
    kGroupBox,
    kStatic,  // text, or a picture (kControlPicture)
    kEdit,
    kListBox,
    kComboBox,  // a drop-down list
    kTree,
    kSlider,
};

// Control styles, or-ed; each kind reads the ones that concern it.
enum ControlStyle : unsigned {
    kControlGroup = 1u << 0,    // starts a group (radio buttons, arrow-key moves)
    kControlTabStop = 1u << 1,  // Tab stops here
    kControlDisabled = 1u << 2,
    kControlHidden = 1u << 3,
    kControlDefault = 1u << 4,       // the default push button
    kControlAuto = 1u << 5,          // check boxes and radio buttons that change themselves
    kControlCenter = 1u << 6,        // static text centred
    kControlRight = 1u << 7,         // static text right-aligned
    kControlPicture = 1u << 8,       // a static picture (named by the text)
    kControlMultiLine = 1u << 9,     // edit boxes
    kControlReadOnly = 1u << 10,     // edit boxes
    kControlVScroll = 1u << 11,      // edit boxes, lists, trees
    kControlWantReturn = 1u << 12,   // multi-line edit boxes take Enter as a new line
    kControlMultiSelect = 1u << 13,  // lists: every click toggles a line
    kControlOwnerDraw = 1u << 14,    // lists: lines of fixed height drawn by the owner
    kControlTabStops = 1u << 15,     // lists: tabs in lines move to the tab stops
    kControlNotify = 1u << 16,       // lists and statics notify their parent of clicks
    kControlSort = 1u << 17,         // lists and combo boxes keep their lines sorted
    kControlTicks = 1u << 18,        // sliders show tick marks
    kControlBorder = 1u << 19,       // a thin border (static texts)
    kControlSunken = 1u << 20,       // a sunken edge (static texts and pictures)
    kControlNoPrefix = 1u << 21,     // static texts: "&" is drawn, not a mnemonic mark
    kControlMasked = 1u << 22,       // edit boxes: one line drawn as "*", never copied
    kControlHScroll = 1u << 23,      // trees: a horizontal scroll bar for rows wider than the tree
};

// A control of a dialog template; the rectangle is in dialog units.
struct ControlTemplate {
    ControlKind kind = ControlKind::kStatic;
    int id = 0;
    std::string text;
    Rect rect;
    unsigned style = 0;
};

// A dialog template: caption, client size and controls in dialog units, and the dialog font.
struct DialogTemplate {
    std::string name;
    std::string caption;
    Rect rect;  // x, y (from the owner's client area) and size, dialog units
    std::string fontFace = "MS Sans Serif";
    int fontPoints = 8;
    bool centered = true;  // centred on the owner when it opens
    bool closeBox = true;  // a close box in the caption (it means Cancel)
    bool popup = false;    // a thin border and no caption (full-screen pictures)
    std::vector<ControlTemplate> controls;
};

// An item of a menu template: a command, a separator (command 0, no text) or a submenu.
struct MenuItemTemplate {
    std::string text;  // "&" marks the mnemonic, a tab separates the key's name
    int command = 0;
    std::vector<MenuItemTemplate> items;  // a submenu when not empty
    bool checked = false;
    bool disabled = false;
};

struct MenuTemplate {
    std::string name;
    std::vector<MenuItemTemplate> items;  // a menu bar's menus, or a popup's items
};

struct Accelerator {
    Key key = Key::kNone;
    Modifiers modifiers = 0;
    int command = 0;
};

struct AcceleratorTable {
    std::string name;
    std::vector<Accelerator> entries;

    // The command of a key with exactly these modifiers, or 0.
    int Find(Key key, Modifiers modifiers) const;
};

enum class ResourceFile { kBitmap, kCursor, kIcon };

// The program's resources, one registry per process; register everything at start-up.
class Resources {
public:
    static Resources& Get();

    void AddDialog(DialogTemplate t);
    void AddMenu(MenuTemplate t);
    void AddAccelerators(AcceleratorTable t);
    // The string of an id; for a command, its status prompt and its tooltip separated by "\n".
    void AddString(int id, std::string text);
    void AddFile(ResourceFile kind, std::string name, std::string fileName);
    // Forgets everything (tests).
    void Clear();

    // None when not registered.
    const DialogTemplate* FindDialog(std::string_view name) const;
    // The names of every registered dialog template, sorted.
    std::vector<std::string> GetDialogNames() const;
    const MenuTemplate* FindMenu(std::string_view name) const;
    const AcceleratorTable* FindAccelerators(std::string_view name) const;
    // Empty when not registered.
    std::string GetString(int id) const;
    // The part before "\n" (the status prompt) and the part after it (the tooltip).
    std::string GetStatusPrompt(int id) const;
    std::string GetTooltip(int id) const;
    std::optional<std::string> FindFile(ResourceFile kind, std::string_view name) const;

private:
    std::map<std::string, DialogTemplate, std::less<>> m_dialogs;
    std::map<std::string, MenuTemplate, std::less<>> m_menus;
    std::map<std::string, AcceleratorTable, std::less<>> m_accelerators;
    std::map<int, std::string> m_strings;
    std::map<std::pair<ResourceFile, std::string>, std::string> m_files;
};

}  // namespace platform
