/*
 * Shows a rules word as check boxes and reads it back. OnInitDialog sets each box from its bit and
 * caches the button pointers in m_boxes; OnDestroy gathers the bits from those same pointers, so
 * GetWord gives the edited word only after the dialog has closed. EditWord wraps this round trip
 * for callers that want OK to commit and any other answer to leave their word alone.
 * RegisterTemplate and AddRulesButton only prepare templates and touch no dialog state.
 */
#include "game/dialogs/RuleDialog1.h"

#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"

namespace {

// The boxes of the game's template; bit 0x2000 (box 114) has none.
struct RuleBox {
    int id;
    const char* label;
};
// The id, not the position in this table, ties a label to its bit: 115 is the fourteenth entry but
// stands for bit 115 - 101 = 14 (0x4000). Ids must stay within kFirstBox and kBoxCount or the
// dialog will not look at them.
constexpr RuleBox kRuleBoxes[] = {
    {101, "Optional Fire Results"},
    {102, "Optional Melee Results"},
    {103, "Quality Fire Modifiers"},
    {104, "Higher Fatigue Recovery Rates"},
    {105, "Victory Points for Leader Casualties"},
    {106, "Rout Limiting"},
    {107, "Quality Melee Modifiers"},
    {108, "Isolation Rules"},
    {109, "Line Movement Disruption"},
    {110, "Partial Retreats"},
    {111, "Automated Defensive Fire"},
    {112, "Flank Morale Modifier"},
    {113, "Rifle Fire Effects"},
    {115, "Weak Zone-Of-Control"},
    {116, "Manual Defensive Fire"},
};

}  // namespace

CRuleDialog1::CRuleDialog1(std::string templateName, platform::Window* parent, std::uint32_t word,
                           bool readOnly)
    : Dialog(std::move(templateName)), m_parent(parent), m_readOnly(readOnly), m_word(word) {}

CRuleDialog1::~CRuleDialog1() = default;

void CRuleDialog1::AddRulesButton(platform::DialogTemplate& t, int id) {
    using dialog_layout::kButtonGap;
    using dialog_layout::kButtonHeight;
    using dialog_layout::kButtonWidth;
    // Skips two button widths and gaps from the margin, which is the third place in a left-aligned
    // row.
    t.controls.push_back(
        {platform::ControlKind::kPushButton, id, "Rules...",
         platform::Rect::FromSize(dialog_layout::kMargin + 2 * (kButtonWidth + kButtonGap),
                                  dialog_layout::ButtonRowTop(t), kButtonWidth, kButtonHeight),
         platform::kControlTabStop});
}

void CRuleDialog1::EditWord(platform::Dialog& owner, std::uint32_t& word) {
    CRuleDialog1 rules(kTemplateName, &owner, word, false);
    // OnDestroy rebuilds the word on Cancel too, so this test is what protects the caller's value.
    if (rules.DoModal(&owner) == platform::kIdOk) {
        word = rules.GetWord();
    }
}

void CRuleDialog1::RegisterTemplate() {
    using dialog_layout::kMargin;
    constexpr int kWidth = 170;
    constexpr int kRowHeight = 12;
    constexpr int kBoxes = static_cast<int>(std::size(kRuleBoxes));
    platform::DialogTemplate t = dialog_layout::MakeTemplate(
        kTemplateName, "Optional Rules Dialog", kWidth,
        kMargin + kBoxes * kRowHeight + kMargin + dialog_layout::kButtonHeight + kMargin);
    int top = kMargin;
    bool first = true;
    for (const RuleBox& box : kRuleBoxes) {
        unsigned style = platform::kControlAuto | platform::kControlTabStop;
        // Only the first box carries the group style; the others follow it in the same group.
        if (first) {
            style |= platform::kControlGroup;
        }
        t.controls.push_back({platform::ControlKind::kCheckBox, box.id, box.label,
                              platform::Rect::FromSize(kMargin, top, kWidth - 2 * kMargin, 10),
                              style});
        top += kRowHeight;
        first = false;
    }
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CRuleDialog1::OnInitDialog() {
    for (int i = 0; i < kBoxCount; ++i) {
        platform::Button* box = GetButton(kFirstBox + i);
        m_boxes[static_cast<std::size_t>(i)] = box;
        // An id without a control leaves a null entry, which OnDestroy skips as well; bit 13 (box
        // 114) takes this path with the template above.
        if (box == nullptr) {
            continue;
        }
        // A word of 0x0005 checks boxes 101 and 103.
        box->SetChecked((m_word & (1u << i)) != 0);
        if (m_readOnly) {
            // A plain check box only tells of the click, so the boxes keep the battle's word.
            box->SetControlStyle(box->GetControlStyle() & ~platform::kControlAuto);
        }
    }
    CenterOver(m_parent);
    return true;
}

bool CRuleDialog1::OnCommand(int id, int code) {
    if (id >= kFirstBox && id < kFirstBox + kBoxCount && code == platform::kNoticeClicked) {
        if (m_readOnly) {
            platform::ShowMessageBox(this,
                                     "Optional rules can only be changed at the beginning of a "
                                     "scenario",
                                     "Optional Rule Dialog", platform::kMessageOk);
        }
        // Clicks count as handled in both modes; nothing is stored here, since the boxes hold the
        // state until OnDestroy.
        return true;
    }
    return Dialog::OnCommand(id, code);
}

void CRuleDialog1::OnDestroy() {
    // Only the boxes that exist give bits, so a bit without a box always comes out clear.
    std::uint32_t word = 0;
    for (int i = 0; i < kBoxCount; ++i) {
        const platform::Button* box = m_boxes[static_cast<std::size_t>(i)];
        if (box != nullptr && box->IsChecked()) {
            word |= 1u << i;
        }
    }
    m_word = word;
    // The buttons belong to the dialog's controls, so they are read first and the pointers dropped
    // before the base class handles the destruction.
    m_boxes.fill(nullptr);
    Dialog::OnDestroy();
}
