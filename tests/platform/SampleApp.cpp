/*
 * Fills the resource store with a dialog, a menu, accelerators and command strings, and defines
 * the dialog and main frame that use them. RegisterSampleResources has to run before
 * SampleAppFrame::Make or a SampleDialog, because both name their templates by string. Menu,
 * accelerators and toolbar share command ids, so one command can be chosen by several routes and
 * is handled once, in SampleAppFrame::OnCommand. There 302 opens the dialog, which fills its
 * controls in OnInitDialog and copies their state into public fields in OnOK.
 */
#include "SampleApp.h"

#include <vector>

#include "platform/draw/DrawContext.h"
#include "platform/ui/Button.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TreeControl.h"

using namespace platform;

void RegisterSampleResources() {
    Resources& r = Resources::Get();
    DialogTemplate t;
    t.name = "SampleDialog";
    t.caption = "Sample Dialog";
    t.rect = {0, 0, 240, 148};
    auto add = [&](ControlKind kind, int id, const char* text, Rect rect, unsigned style) {
        t.controls.push_back({kind, id, text, rect, style});
    };
    add(ControlKind::kStatic, 200, "&Name:", Rect::FromSize(7, 9, 30, 8), 0);
    add(ControlKind::kEdit, kSampleName, "", Rect::FromSize(40, 7, 140, 12),
        kControlTabStop | kControlGroup);
    add(ControlKind::kGroupBox, 201, "Formation", Rect::FromSize(7, 24, 90, 48), kControlGroup);
    // kControlGroup is set here and next on the check box after the radio buttons, so the three of
    // them form one group. Their ids must stay consecutive, since CheckRadioButton and the loop in
    // OnOK work on the range.
    add(ControlKind::kRadioButton, kSampleLine, "&Line", Rect::FromSize(14, 35, 70, 10),
        kControlAuto | kControlTabStop | kControlGroup);
    add(ControlKind::kRadioButton, kSampleColumn, "&Column", Rect::FromSize(14, 47, 70, 10),
        kControlAuto);
    add(ControlKind::kRadioButton, kSampleExtended, "E&xtended", Rect::FromSize(14, 59, 70, 10),
        kControlAuto);
    add(ControlKind::kCheckBox, kSampleAuto, "&Fog of war", Rect::FromSize(104, 26, 80, 10),
        kControlAuto | kControlTabStop | kControlGroup);
    // Has no kControlAuto, unlike the check box above: OnCommand counts its clicks and sets no
    // check mark.
    add(ControlKind::kCheckBox, kSampleManual, "Ru&les fixed", Rect::FromSize(104, 38, 80, 10),
        kControlTabStop);
    add(ControlKind::kComboBox, kSampleCombo, "", Rect::FromSize(104, 52, 76, 60),
        kControlTabStop | kControlGroup);
    add(ControlKind::kSlider, kSampleSlider, "", Rect::FromSize(100, 68, 84, 16), kControlTabStop);
    add(ControlKind::kStatic, 202, "Units:", Rect::FromSize(7, 78, 40, 8), kControlGroup);
    add(ControlKind::kListBox, kSampleList, "", Rect::FromSize(7, 88, 90, 53),
        kControlTabStop | kControlVScroll | kControlTabStops);
    add(ControlKind::kTree, kSampleTree, "", Rect::FromSize(104, 88, 80, 53),
        kControlTabStop | kControlVScroll);
    add(ControlKind::kPushButton, kIdOk, "OK", Rect::FromSize(190, 7, 44, 14),
        kControlTabStop | kControlDefault | kControlGroup);
    add(ControlKind::kPushButton, kIdCancel, "Cancel", Rect::FromSize(190, 24, 44, 14),
        kControlTabStop);
    add(ControlKind::kPushButton, kIdHelp, "&Help", Rect::FromSize(190, 41, 44, 14),
        kControlTabStop);
    add(ControlKind::kPushButton, kSampleAsk, "As&k...", Rect::FromSize(190, 58, 44, 14),
        kControlTabStop);
    r.AddDialog(t);

    MenuTemplate menu;
    menu.name = "SampleMenu";
    // The text after a tab only shows a key; the key itself works through the accelerators below,
    // so the two have to be changed together. Ctrl+O, for example, belongs to 201 in both.
    menu.items = {
        {"&File", 0, {{"&Open...\tCtrl+O", 201, {}}, {"&Save", 202, {}}, {}, {"E&xit", 203, {}}}},
        {"&View",
         0,
         {{"&Move Mode\tM", 301, {}},
          {"&Highlight", 0, {{"&None", 310, {}}, {"&Leaders", 311, {}}, {"&Supply", 312, {}}}},
          {"&Dialog...", 302, {}}}},
        {"&Help", 0, {{"&Contents\tF1", 401, {}}, {"&About", 402, {}, false, true}}},
    };
    r.AddMenu(menu);
    r.AddAccelerators(
        {"SampleAccel",
         {{KeyFromChar('M'), 0, 301}, {KeyFromChar('O'), kModCtrl, 201}, {Key::kF1, 0, 401}}});
    // Each string bears the id of its command and holds two texts split by a newline, a sentence
    // and a short title.
    r.AddString(201, "Open a saved battle\nOpen");
    r.AddString(202, "Save the battle\nSave");
    r.AddString(301, "Switch between move and fire mode\nMove/Fire Mode");
    r.AddString(302, "Show the sample dialog\nSample Dialog");
    r.AddString(401, "Show the help contents\nHelp");
}

// Picture n takes the columns from n * 20 up to n * 20 + 20, and the toolbar buttons refer to
// pictures by that index. The arrow is picture 2, so its points lie between x 43 and 57.
// Reordering the pictures means changing the indexes in SampleAppFrame::Make.
Surface MakeToolbarStrip() {
    Surface strip(6 * 20, 20, kWhite);
    DrawContext dc(strip);
    dc.SetPen(Pen::Solid(kBlack));
    // Open: a folder.
    dc.SetBrush(Brush::Solid(Rgb(255, 255, 0)));
    std::vector<Point> folder{{2, 6}, {8, 6}, {9, 8}, {17, 8}, {17, 16}, {2, 16}};
    dc.Polygon(folder);
    // Save: a disk.
    dc.SetBrush(Brush::Solid(Rgb(0, 0, 128)));
    dc.Rectangle({23, 3, 37, 17});
    dc.FillRect({26, 4, 34, 9}, kWhite);
    // Move mode: a right arrow.
    dc.SetBrush(Brush::Solid(Rgb(0, 128, 0)));
    std::vector<Point> arrow{{43, 8}, {51, 8}, {51, 4}, {57, 10}, {51, 16}, {51, 12}, {43, 12}};
    dc.Polygon(arrow);
    // Fire: a red burst.
    dc.SetBrush(Brush::Solid(Rgb(255, 0, 0)));
    dc.Ellipse({64, 4, 76, 16});
    // A hex.
    dc.SetBrush(Brush::Solid(Rgb(128, 160, 96)));
    std::vector<Point> hex{{85, 3}, {95, 3}, {99, 10}, {95, 17}, {85, 17}, {81, 10}};
    dc.Polygon(hex);
    // Help: a question mark.
    dc.SetFont(Font("Arial", 18, 700));
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetTextColor(Rgb(0, 0, 255));
    dc.DrawText({100, 0, 120, 20}, "?", kTextCenter | kTextVCenter | kTextSingleLine);
    return strip;
}

bool SampleDialog::OnInitDialog() {
    GetList(kSampleList)->SetTabStops({60});
    for (const char* line : {"1st Brigade\t450", "2nd Brigade\t380", "3rd Brigade\t512",
                             "Artillery\t12", "Cavalry\t220", "Supply\t3"}) {
        GetList(kSampleList)->AddString(line);
    }
    for (const char* f : {"Line", "Column", "Extended"}) {
        GetCombo(kSampleCombo)->AddString(f);
    }
    GetCombo(kSampleCombo)->SetCurSel(0);
    Slider* slider = GetSlider(kSampleSlider);
    slider->SetRange(0, 200);
    slider->SetTickFrequency(20);
    slider->SetPos(100);
    TreeControl* tree = GetTree(kSampleTree);
    // A null parent makes Army a root; the returned items serve as parents for the levels below.
    TreeItem* army = tree->InsertItem(nullptr, "Army");
    TreeItem* corps = tree->InsertItem(army, "I Corps");
    tree->InsertItem(corps, "1st Division");
    tree->InsertItem(corps, "2nd Division");
    tree->InsertItem(army, "II Corps");
    tree->Expand(army, true);
    tree->SelectItem(army);
    CheckRadioButton(kSampleLine, kSampleExtended, kSampleLine);
    SetControlText(kSampleName, "Brigadier");
    return true;
}

// Returns true for the notices it deals with itself and leaves the others to Dialog::OnCommand. A
// double click in the list goes through OnOK, so the fields are filled then too.
bool SampleDialog::OnCommand(int id, int code) {
    if (id == kSampleList && code == kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    if (id == kSampleManual && code == kNoticeClicked) {
        ++manualNotices;
        return true;
    }
    if (id == kSampleAsk && code == kNoticeClicked) {
        askAnswer = ShowMessageBox(this, "Send the orders now?", "Sample Dialog",
                                   kMessageYesNoCancel | kMessageIconQuestion);
        return true;
    }
    return Dialog::OnCommand(id, code);
}

// The controls are read before Dialog::OnOK ends the dialog. Without an OK the fields set here
// keep their initial values, such as -1 for the list and combo selections.
void SampleDialog::OnOK() {
    name = GetControlText(kSampleName);
    autoChecked = IsButtonChecked(kSampleAuto);
    manualChecked = IsButtonChecked(kSampleManual);
    // With Column checked, radio becomes 105; with none checked it keeps its old value.
    for (int id = kSampleLine; id <= kSampleExtended; ++id) {
        if (IsButtonChecked(id)) {
            radio = id;
        }
    }
    listSelection = GetList(kSampleList)->GetCurSel();
    comboSelection = GetCombo(kSampleCombo)->GetCurSel();
    sliderPos = GetSlider(kSampleSlider)->GetPos();
    TreeItem* selected = GetTree(kSampleTree)->GetSelection();
    treeSelection = selected != nullptr ? selected->GetText() : std::string();
    Dialog::OnOK();
}

bool SampleAppFrame::Make(const Rect& rect) {
    if (!CreateFrame("Sample Program", rect)) {
        return false;
    }
    SetMenu(Menu::Load("SampleMenu"));
    LoadAccelerators("SampleAccel");
    if (!m_toolbar.CreateBar(*this) || !m_status.CreateBar(*this) ||
        !m_canvas.Create(
            {"", {0, 0, 10, 10}, kStyleChild | kStyleVisible | kStyleClientEdge, this, 1})) {
        return false;
    }
    m_toolbar.SetImages(MakeToolbarStrip());
    // The first number is the command id, the second the picture in the strip: 302 shows picture
    // 4, the hex.
    m_toolbar.SetButtons({{201, 0}, {202, 1}, {}, {301, 2, true}, {0, 0}, {302, 4}, {401, 5}});
    SetToolbar(&m_toolbar);
    m_status.SetPanes({60});
    m_status.SetPaneText(0, "Ready");
    m_status.SetPaneText(1, "(12, 7)");
    SetStatusBar(&m_status);
    // The canvas was created with a 10 x 10 placeholder rectangle. This call gives it its real
    // place now that both bars are attached.
    OnSize(GetClientRect().GetSize());
    return true;
}

// The size passed in is not needed, since RecalcLayout returns the area left for the canvas. The
// check covers a resize that comes before the canvas exists.
void SampleAppFrame::OnSize(Size client) {
    (void)client;
    Rect free = RecalcLayout();
    if (m_canvas.IsCreated()) {
        m_canvas.Move(free);
    }
}

bool SampleAppFrame::OnCommand(int id, int code) {
    // Set before the switch, so ids that go on to Frame::OnCommand are recorded too.
    lastCommand = id;
    switch (id) {
        case 301:
            movesMode = !movesMode;
            return true;
        case 302: {
            SampleDialog dialog;
            dialog.DoModal(this);
            return true;
        }
        case 203:
            // Posted rather than closed at once, so this command is finished before the close
            // message is handled.
            Post(Message{kMessageClose, 0, 0});
            return true;
        default:
            return Frame::OnCommand(id, code);
    }
}

// Ties the check mark of 301 to movesMode, which starts as true and is flipped by each 301
// command.
bool SampleAppFrame::OnUpdateCommand(CommandState& state) {
    if (state.id == 301) {
        state.checked = movesMode;
        return true;
    }
    return Frame::OnUpdateCommand(state);
}

void SampleAppFrame::Canvas::OnPaint(DrawContext& dc) {
    dc.FillRect(GetClientRect(), kWhite);
    dc.SetBackgroundMode(BackgroundMode::kTransparent);
    dc.SetFont(Font("Arial", 16));
    dc.TextOut({12, 10}, "The map window goes here.");
}
