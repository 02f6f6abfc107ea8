/*
 * Shows two groups of radio buttons and translates between them and the stored levels.
 * RegisterTemplate has to run before the dialog is opened. OnInitDialog checks the buttons of the
 * levels given to the constructor, and OnDestroy reads them back, so the getters give the new
 * choice once the window is destroyed. That reading does not look at how the dialog was closed;
 * telling OK from Cancel is up to the caller.
 */
#include "game/ai/ADFDialog.h"

#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Resources.h"

namespace {

// Ties a button to its level, since position alone does not give it: the second infantry button
// means level 2.
struct LevelButton {
    int id;
    int level;
    const char* label;
};

// Has no button for level 1: a stored 1 shows both buttons clear and stays 1 unless one is chosen.
constexpr LevelButton kInfantry[] = {{CADFDialog::kInfantryMin, 0, "Min"},
                                     {CADFDialog::kInfantryMax, 2, "Max"}};
constexpr LevelButton kArtillery[] = {{CADFDialog::kArtilleryMin, 0, "Min"},
                                      {CADFDialog::kArtilleryMed, 1, "Med"},
                                      {CADFDialog::kArtilleryMax, 2, "Max"}};

template <std::size_t N>
void AddGroup(platform::DialogTemplate& t, const char* title, const LevelButton (&buttons)[N],
              int left, int width) {
    using platform::ControlKind;
    using platform::Rect;
    // The box is 52 high: three buttons start at 12, 24 and 36 and are 10 high, so the last ends
    // at 46.
    t.controls.push_back({ControlKind::kGroupBox, -1, title,
                          Rect::FromSize(left, dialog_layout::kMargin, width, 52), 0});
    for (std::size_t i = 0; i < N; ++i) {
        unsigned style = platform::kControlAuto | platform::kControlTabStop;
        if (i == 0) {
            // Marks the first button of each call alone, which keeps the infantry choice apart
            // from the artillery choice.
            style |= platform::kControlGroup;
        }
        t.controls.push_back(
            {ControlKind::kRadioButton, buttons[i].id, buttons[i].label,
             Rect::FromSize(left + 8, dialog_layout::kMargin + 12 + 12 * static_cast<int>(i),
                            width - 16, 10),
             style});
    }
}

// Checks the button of the level; none for a level without one.
template <std::size_t N>
void ShowLevel(platform::Dialog& dialog, const LevelButton (&buttons)[N], int level) {
    for (const LevelButton& button : buttons) {
        // Sets each button either way, so a check left from before is cleared.
        dialog.CheckButton(button.id, button.level == level);
    }
}

template <std::size_t N>
void ReadLevel(const platform::Dialog& dialog, const LevelButton (&buttons)[N], int& level) {
    for (const LevelButton& button : buttons) {
        if (dialog.IsButtonChecked(button.id)) {
            // Written for a checked button alone, so with none checked the caller's level stays as
            // it was.
            level = button.level;
        }
    }
}

}  // namespace

void CADFDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 172;
    // Takes off the left, middle and right margins before halving the width.
    constexpr int kGroupWidth = (kWidth - 3 * kMargin) / 2;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Auto DF Dialog", kWidth, 90);
    AddGroup(t, "Infantry", kInfantry, kMargin, kGroupWidth);
    AddGroup(t, "Artillery", kArtillery, 2 * kMargin + kGroupWidth, kGroupWidth);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

CADFDialog::CADFDialog(platform::Window* parent, int infantry, int artillery)
    : Dialog(kTemplateName), m_parent(parent), m_infantry(infantry), m_artillery(artillery) {}

bool CADFDialog::OnInitDialog() {
    ShowLevel(*this, kInfantry, m_infantry);
    ShowLevel(*this, kArtillery, m_artillery);
    CenterOver(m_parent);
    return true;
}

void CADFDialog::OnDestroy() {
    // Has to come before Dialog::OnDestroy, while the buttons can still be asked.
    ReadLevel(*this, kInfantry, m_infantry);
    ReadLevel(*this, kArtillery, m_artillery);
    Dialog::OnDestroy();
}
