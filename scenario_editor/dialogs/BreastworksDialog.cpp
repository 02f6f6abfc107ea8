/*
 * Edits a set of hex sides as six check boxes. OnInitDialog spreads the bits of m_sides over the
 * boxes, and ReadControls gathers the boxes into m_sides again; both go through BoxOf, so they
 * agree on which box is which.
 */
#include "scenario_editor/dialogs/BreastworksDialog.h"

namespace {

// The six directions, one bit each from up (1) to up-left (32).
constexpr int kSideBits[6] = {1, 2, 4, 8, 16, 32};

// Takes a single direction bit, not a set: bit 4 has index 2 and so belongs to box 103.
int BoxOf(int direction) {
    return CBreastworksDialog::kFirstBox + DirectionIndex(CHexDirection(direction));
}

}  // namespace

CBreastworksDialog::CBreastworksDialog(CHexDirection sides)
    : CReadBackDialog(kTemplateName), m_sides(sides) {}

bool CBreastworksDialog::OnInitDialog() {
    for (int direction : kSideBits) {
        CheckButton(BoxOf(direction), (m_sides.Get() & direction) != 0);
    }
    CenterOver(GetParent());
    return true;
}

void CBreastworksDialog::ReadControls() {
    // The set is rebuilt from zero, so a cleared box drops its side. Boxes 101 and 104 checked
    // give 1 | 8 = 9.
    int sides = 0;
    for (int direction : kSideBits) {
        if (IsButtonChecked(BoxOf(direction))) {
            sides |= direction;
        }
    }
    m_sides = CHexDirection(sides);
}
