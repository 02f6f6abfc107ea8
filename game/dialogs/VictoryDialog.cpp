/*
 * Lays out and fills the summary of a battle's losses, points and victory level. RegisterTemplate
 * places the controls with empty or zero texts, and OnInitDialog later writes the battle's figures
 * into them by control id. The two meet in the id tables, whose order of arms and levels has to
 * match the order in which the values are listed. Points are counted from the first side's view,
 * so its own losses lower the total and the other side's raise it.
 */
#include "game/dialogs/VictoryDialog.h"

#include <array>

#include "engine/GameClock.h"
#include "engine/Saturate.h"
#include "engine/battle/BattlePhases.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/Resources.h"

namespace {

using platform::ControlKind;
using platform::Rect;

// Shared by the fixed captions, which are not written to after the template is made and so need no
// id of their own.
constexpr int kLabel = -1;
constexpr int kBoxWidth = 130;
constexpr int kRowHeight = 11;
constexpr int kNumberWidth = 36;

// The controls of one side's losses, infantry to leaders: the count lost, then the points.
struct LossControls {
    std::array<int, 5> lost;
    std::array<int, 5> points;
};
// The outer index is the side, the inner one the arm. The supply ids 1003 to 1006 lie outside the
// runs 104 to 111 and 113 to 120, so an id has to be looked up here and cannot be computed from
// the arm.
constexpr LossControls kLossControls[2] = {
    {{104, 105, 106, 1003, 107}, {108, 109, 110, 1005, 111}},
    {{113, 114, 115, 1004, 116}, {117, 118, 119, 1006, 120}},
};
// Same order as the id table and as the two value arrays in OnInitDialog; changing one means
// changing all of them.
constexpr const char* kArms[5] = {"Infantry", "Cavalry", "Artillery", "Supply", "Leaders"};

long long SumOfPoints(const CSideVictoryPoints& p) {
    // The first term is widened, which makes the whole left-to-right sum long long, so five large
    // int values cannot overflow it.
    return static_cast<long long>(p.m_infantryPoints) + p.m_cavalryPoints + p.m_artilleryPoints +
           p.m_supplyPoints + p.m_leaderValue;
}

void AddText(platform::DialogTemplate& t, int id, const char* text, Rect r, unsigned style = 0) {
    t.controls.push_back({ControlKind::kStatic, id, text, r, style});
}

// One side's group box at `left`, `top`: a row per arm with its losses and their points.
void AddLossBox(platform::DialogTemplate& t, int boxId, const LossControls& ids, int left,
                int top) {
    // Six rows are the heading and the five arms: 12 + 6 * 11 makes the box 78 high.
    t.controls.push_back({ControlKind::kGroupBox, boxId, "",
                          Rect::FromSize(left, top, kBoxWidth, 12 + 6 * kRowHeight), 0});
    // Both columns are measured from the box's right edge. With a width of 130 the losses start at
    // left + 50 and the points at left + 88, 2 units after the losses end.
    const int lostLeft = left + kBoxWidth - 2 * kNumberWidth - 8;
    const int pointsLeft = left + kBoxWidth - kNumberWidth - 6;
    int y = top + 11;
    AddText(t, kLabel, "Lost", Rect::FromSize(lostLeft, y, kNumberWidth, 8),
            platform::kControlRight);
    AddText(t, kLabel, "Points", Rect::FromSize(pointsLeft, y, kNumberWidth, 8),
            platform::kControlRight);
    // y moves before a row is placed, so the heading keeps top + 11, infantry lands at top + 22
    // and leaders at top + 66.
    for (std::size_t arm = 0; arm < 5; ++arm) {
        y += kRowHeight;
        AddText(t, kLabel, kArms[arm], Rect::FromSize(left + 6, y, 50, 8));
        AddText(t, ids.lost[arm], "0", Rect::FromSize(lostLeft, y, kNumberWidth, 8),
                platform::kControlRight);
        AddText(t, ids.points[arm], "0", Rect::FromSize(pointsLeft, y, kNumberWidth, 8),
                platform::kControlRight);
    }
}

}  // namespace

CVictoryDialog::CVictoryDialog(platform::Window* parent, const CBattlePhases& battle)
    : Dialog(kTemplateName), m_parent(parent), m_battle(battle) {}

void CVictoryDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    // Room for two boxes side by side with a margin before, between and after them.
    constexpr int kWidth = 3 * kMargin + 2 * kBoxWidth;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Victory Dialog", kWidth, 180);
    const int right = 2 * kMargin + kBoxWidth;
    // The side measured and its objective points.
    AddText(t, kLabel, "Victory for:", Rect::FromSize(kMargin, kMargin, 60, 8));
    AddText(t, kFirstSideName, "", Rect::FromSize(kMargin + 62, kMargin, 120, 8));
    AddText(t, kLabel, "Objective Points:", Rect::FromSize(kMargin, kMargin + kRowHeight, 60, 8));
    AddText(t, kObjectivePoints, "0",
            Rect::FromSize(kMargin + 62, kMargin + kRowHeight, kNumberWidth, 8),
            platform::kControlRight);
    const int boxTop = kMargin + 2 * kRowHeight + 4;
    AddLossBox(t, kSide0Losses, kLossControls[0], kMargin, boxTop);
    AddLossBox(t, kSide1Losses, kLossControls[1], right, boxTop);
    // The scenario's levels, then the total and where it falls.
    int y = boxTop + 12 + 6 * kRowHeight + 6;
    const char* levels[4] = {"Major Defeat:", "Minor Defeat:", "Minor Victory:", "Major Victory:"};
    // Ordered from worst to best like the captions, and used in the same order when OnInitDialog
    // writes the scenario's levels.
    const int levelIds[4] = {kMajorDefeatValue, kMinorDefeatValue, kMinorVictoryValue,
                             kMajorVictoryValue};
    // i / 2 picks the column and i % 2 the row: Minor Defeat (1) goes left on the second row,
    // Minor Victory (2) right on the first.
    for (int i = 0; i < 4; ++i) {
        // Defeats on the left, victories on the right.
        const int left = i < 2 ? kMargin : right;
        const int top = y + (i % 2) * kRowHeight;
        AddText(t, kLabel, levels[i], Rect::FromSize(left, top, 60, 8));
        AddText(t, levelIds[i], "0", Rect::FromSize(left + 62, top, kNumberWidth, 8),
                platform::kControlRight);
    }
    y += 2 * kRowHeight + 4;
    AddText(t, kLabel, "Total Points:", Rect::FromSize(kMargin, y, 60, 8));
    AddText(t, kTotalPoints, "0", Rect::FromSize(kMargin + 62, y, kNumberWidth, 8),
            platform::kControlRight);
    // The outcome holds a side name from data; without this style an ampersand in it could be
    // taken as a shortcut mark.
    AddText(t, kOutcome, "", Rect::FromSize(right, y, kBoxWidth, 8), platform::kControlNoPrefix);
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    platform::Resources::Get().AddDialog(std::move(t));
}

int CVictoryDialog::GetTotalPoints(const CBattlePhases& battle, int firstSide) {
    // A value other than 1 counts as side 0, which keeps both array indexes below within 0 and 1.
    const int first = firstSide == 1 ? 1 : 0;
    const std::array<CSideVictoryPoints, 2> points = battle.GetVictoryPoints();
    // With 50 objective points, 120 points lost by the other side and 80 by the first, the total
    // is 50 + 120 - 80 = 90. The sum is made in long long and brought into int range only at the
    // end.
    const long long total = static_cast<long long>(battle.GetObjectiveVictoryPoints()) +
                            SumOfPoints(points[static_cast<std::size_t>(1 - first)]) -
                            SumOfPoints(points[static_cast<std::size_t>(first)]);
    return SaturateToInt(total);
}

std::string CVictoryDialog::GetOutcomeText(const std::string& sideName, int level) {
    // A draw belongs to neither side, so the name is left out.
    if (level == kDraw) {
        return GetVictoryLevelName(kDraw);
    }
    // Side names come from data: joined, never used as a format.
    return sideName + " " + GetVictoryLevelName(level);
}

bool CVictoryDialog::OnInitDialog() {
    const std::array<CSideVictoryPoints, 2> points = m_battle.GetVictoryPoints();
    for (std::size_t side = 0; side < 2; ++side) {
        const CSideVictoryPoints& p = points[side];
        // Both arrays follow the order of kArms. Artillery counts guns, supply counts wagons, and
        // the leaders' points come from m_leaderValue.
        const int lost[5] = {p.m_infantryLost, p.m_cavalryLost, p.m_gunsLost, p.m_wagonsLost,
                             p.m_leaderCount};
        const int lostPoints[5] = {p.m_infantryPoints, p.m_cavalryPoints, p.m_artilleryPoints,
                                   p.m_supplyPoints, p.m_leaderValue};
        for (std::size_t arm = 0; arm < 5; ++arm) {
            SetControlText(kLossControls[side].lost[arm], std::to_string(lost[arm]));
            SetControlText(kLossControls[side].points[arm], std::to_string(lostPoints[arm]));
        }
    }
    // The template is registered without a battle at hand, so the box titles stay empty until
    // here.
    SetControlText(kSide0Losses, std::string(GetSideName(0)) + " Losses");
    SetControlText(kSide1Losses, std::string(GetSideName(1)) + " Losses");

    // The same reduction to 0 or 1 as in GetTotalPoints, so the name shown and the total belong to
    // one side.
    const int first = m_battle.m_parameters.GetFirstSide() == 1 ? 1 : 0;
    const std::string firstName = GetSideName(first);
    SetControlText(kFirstSideName, firstName);
    SetControlText(kObjectivePoints, std::to_string(m_battle.GetObjectiveVictoryPoints()));
    const std::array<int, 4>& levels = m_battle.m_victoryLevels;
    const int levelIds[4] = {kMajorDefeatValue, kMinorDefeatValue, kMinorVictoryValue,
                             kMajorVictoryValue};
    for (std::size_t i = 0; i < 4; ++i) {
        SetControlText(levelIds[i], std::to_string(levels[i]));
    }
    const int total = GetTotalPoints(m_battle, first);
    SetControlText(kTotalPoints, std::to_string(total));
    // An agreed level replaces only the outcome text. The total above still shows the points as
    // counted, so the two may differ.
    const int level = m_agreedLevel >= 0
                          ? m_agreedLevel
                          : GetVictoryLevel(total, levels[0], levels[1], levels[2], levels[3]);
    SetControlText(kOutcome, GetOutcomeText(firstName, level));
    CenterOver(m_parent);
    return true;
}
