/*
 * Shows the strength tallies of both sides in two lists. BuildLines has the battle recompute its
 * tallies, then filters them by side and formats each one; OnInitDialog does this once per list
 * and writes the titles. The title control ids are chosen by the caller, and RegisterTemplate and
 * the constructor must be given the same pair, or the titles find no matching controls.
 */
#include "game/dialogs/StrengthDialog.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/GameClock.h"
#include "engine/OobNode.h"
#include "engine/StrengthTally.h"
#include "engine/battle/BattleBase.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

namespace {

constexpr int kListWidth = 150;
constexpr int kTitleHeight = 8;
constexpr const char* kListFace = "DejaVu Sans Condensed";

}  // namespace

CStrengthDialog::CStrengthDialog(platform::Window* parent, CBattleBase& battle, int side0Title,
                                 int side1Title)
    : Dialog(kTemplateName),
      m_parent(parent),
      m_battle(battle),
      m_side0Title(side0Title),
      m_side1Title(side1Title) {}

void CStrengthDialog::RegisterTemplate(int side0Title, int side1Title) {
    using dialog_layout::kMargin;
    // Two lists with a margin at the left, between them and at the right.
    constexpr int kWidth = 3 * kMargin + 2 * kListWidth;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Strength Dialog", kWidth, 200);
    const int listTop = kMargin + kTitleHeight + 3;
    // What remains between the list top and the button row, less one margin.
    const int listHeight = dialog_layout::ButtonRowTop(t) - kMargin - listTop;
    const int right = 2 * kMargin + kListWidth;
    constexpr unsigned kListStyle =
        platform::kControlVScroll | platform::kControlTabStops | platform::kControlTabStop;
    // The titles start empty because the side names are filled in by OnInitDialog.
    t.controls = {
        {platform::ControlKind::kStatic, side0Title, "",
         platform::Rect::FromSize(kMargin, kMargin, kListWidth, kTitleHeight), 0},
        {platform::ControlKind::kListBox, kSide0List, "",
         platform::Rect::FromSize(kMargin, listTop, kListWidth, listHeight), kListStyle},
        {platform::ControlKind::kStatic, side1Title, "",
         platform::Rect::FromSize(right, kMargin, kListWidth, kTitleHeight), 0},
        {platform::ControlKind::kListBox, kSide1List, "",
         platform::Rect::FromSize(right, listTop, kListWidth, listHeight), kListStyle},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::string CStrengthDialog::FormatLine(const CStrengthTally& tally) {
    std::string line;
    if (tally.m_organisation != nullptr) {
        // One tab per level indents the line; a negative depth is taken as 0, since the cast to
        // size_t would turn it into a huge count.
        line.assign(static_cast<std::size_t>(std::max(tally.m_organisation->GetDepth(), 0)), '\t');
    }
    char total[16];
    // Pads to six places, so 450 becomes three spaces and "450". Larger numbers widen the field,
    // and a 32-bit int needs at most 11 characters plus the terminator, which fits the buffer.
    std::snprintf(total, sizeof total, "%6d", tally.m_total);
    line += total;
    line += '\t';
    if (tally.m_organisation != nullptr) {
        line += tally.m_organisation->GetName().str();
    }
    // The share appears only when something is disordered, and the test for a positive total also
    // keeps the division from a zero divisor.
    if (tally.m_disordered > 0 && tally.m_total > 0) {
        // Widened to 64 bits before the multiplication by 100, which could overflow an int for
        // large totals. The division truncates: a total of 450 with 100 disordered gives 35000 /
        // 450 = 77.
        const std::int64_t good =
            (static_cast<std::int64_t>(tally.m_total) - tally.m_disordered) * 100 / tally.m_total;
        line += " [" + std::to_string(good) + "%]";
    }
    return line;
}

std::vector<std::string> CStrengthDialog::BuildLines(CBattleBase& battle, int side) {
    // Changes the battle's stored tallies, which is why the battle is not const here. It runs
    // before the fog test, so the tallies are rebuilt even when no lines come back.
    battle.TallyStrength();
    std::vector<std::string> lines;
    if (battle.IsFogOfWar(side)) {
        return lines;
    }
    for (const CStrengthTally& tally : battle.m_strengthTallies) {
        // Tallies without an organisation have no side to match and are left out.
        if (tally.m_organisation != nullptr && tally.m_organisation->m_side == side) {
            lines.push_back(FormatLine(tally));
        }
    }
    return lines;
}

bool CStrengthDialog::OnInitDialog() {
    const int lists[2] = {kSide0List, kSide1List};
    for (int side = 0; side < 2; ++side) {
        if (platform::ListBox* list = GetList(lists[side])) {
            // The narrower cut keeps the longest names of a deep chain of command whole.
            list->SetFont(platform::Font(kListFace, platform::Font::kDefaultHeight));
            // Stops at even steps of 12 turn the leading tabs from FormatLine into the indentation
            // of the chain of command.
            list->SetTabStops({12, 24, 36, 48});
            for (const std::string& line : BuildLines(m_battle, side)) {
                list->AddString(line);
            }
        }
    }
    // The ids come from the constructor, so a template with the two titles swapped still gets each
    // name over the right list.
    SetControlText(m_side0Title, std::string(GetSideName(0)) + " Strength");
    SetControlText(m_side1Title, std::string(GetSideName(1)) + " Strength");
    CenterOver(m_parent);
    return true;
}

bool CStrengthDialog::OnCommand(int id, int code) {
    // A double click in a list closes the dialog as OK does.
    if ((id == kSide0List || id == kSide1List) && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}
