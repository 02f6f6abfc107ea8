/*
 * Edits a bridge through one group of radio buttons and a strength field. OnInitDialog shows the
 * stored bridge, and ReadControls writes the choice back into m_bridge, which the caller reads
 * after the dialog.
 */
#include "scenario_editor/dialogs/BridgeDialog.h"

#include <string>

#include "scenario_editor/dialogs/EditNumberReading.h"

namespace {

// The four button ids must stay consecutive, with kNone first and kDownRight last, because
// CheckRadioButton is given them as a range.
constexpr int kNone = 102;
constexpr int kUp = 103;
constexpr int kUpRight = 104;
constexpr int kDownRight = 105;
constexpr int kStrengthEdit = 106;
constexpr int kStrengthCharacters = 9;

// The button of a stored direction: a bridge across the far side shows as its partner.
int ButtonOf(int direction) {
    // Opposite sides differ by a factor of 8 and share a button: 2 and 16 both give kUpRight.
    switch (direction) {
        case 1:
        case 8:
            return kUp;
        case 2:
        case 16:
            return kUpRight;
        case 4:
        case 32:
            return kDownRight;
        case CHexDirection::kNone:
            return kNone;
        default:
            // Zero is no control id; it tells OnInitDialog to check no button.
            return 0;
    }
}

}  // namespace

CBridgeDialog::CBridgeDialog(const CHexBridge& bridge)
    : CReadBackDialog(kTemplateName), m_bridge(bridge) {}

bool CBridgeDialog::OnInitDialog() {
    SetControlText(kStrengthEdit, std::to_string(m_bridge.m_strength));
    if (const int button = ButtonOf(m_bridge.m_direction.Get()); button != 0) {
        CheckRadioButton(kNone, kDownRight, button);
    }
    CenterOver(GetParent());
    return true;
}

void CBridgeDialog::ReadControls() {
    // Starting from none covers both the None button and a group without a checked button.
    int direction = CHexDirection::kNone;
    if (IsButtonChecked(kUp)) {
        direction = 1;
    } else if (IsButtonChecked(kUpRight)) {
        direction = 2;
    } else if (IsButtonChecked(kDownRight)) {
        direction = 4;
    }
    m_bridge.m_direction = CHexDirection(direction);
    if (direction == CHexDirection::kNone) {
        // Without a bridge the typed strength is ignored and zero is stored.
        m_bridge.m_strength = 0;
    } else if (const std::optional<int> strength =
                   TryParseEditNumber(GetControlText(kStrengthEdit), kStrengthCharacters)) {
        // Text that does not parse as a number never gets here, so the earlier strength stays.
        m_bridge.m_strength = *strength;
    }
}
