/*
 * Turns the map's labels into list lines, each pairing the shown text with the hex under the
 * label; the base class does the rest.
 */
#include "game/dialogs/LocationDialog.h"

#include <algorithm>
#include <cmath>

#include "engine/battle/BattleBase.h"

CLocationDialog::CLocationDialog(platform::Window* parent, const CBattleBase& battle,
                                 std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CLocationDialog::RegisterTemplate() {
    RegisterListTemplate(kTemplateName, "Location Dialog", 180, "Locations (Label, coordinates)",
                         false);
}

namespace {

// A label's position truncated to a whole column or row; a value no map can hold stays out of
// the map instead of overflowing.
int Truncate(double position) {
    // NaN would pass through the clamp unchanged, and converting it to int is undefined, so it is
    // caught first.
    if (!std::isfinite(position)) {
        return -1;
    }
    // The clamp keeps the conversion within int. The cast cuts towards zero: 7.9 gives 7, and -0.4
    // gives 0.
    return static_cast<int>(std::clamp(position, -1.0e6, 1.0e6));
}

}  // namespace

std::vector<CHexListLine> CLocationDialog::BuildLocationLines(const CHexMap& map) {
    std::vector<CHexListLine> lines;
    for (const CMapLabel& label : map.GetLabels()) {
        if (label.m_size == 0) {
            continue;
        }
        const int column = Truncate(label.m_x);
        const int row = Truncate(label.m_y);
        // A label "Mill" at 12.7, 5.2 becomes "Mill (12, 5)" and names hex 12, 5.
        lines.push_back(
            {label.m_text.str() + " (" + std::to_string(column) + ", " + std::to_string(row) + ")",
             CHexLocation(column, row)});
    }
    return lines;
}

std::vector<CHexListLine> CLocationDialog::BuildLines() const {
    return BuildLocationLines(m_battle.m_map);
}
