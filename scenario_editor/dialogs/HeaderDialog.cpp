/*
 * Carries a scenario's header values from the battle to the controls and back. Load copies them
 * into the dialog's members, OnInitDialog shows them, ReadControls reads them back and Store
 * writes them to the battle. The battle is touched in Load and Store alone, so nothing typed
 * reaches it until the caller calls Store. Point values change their order on the way, as the
 * dialog groups them by side and the battle by arm.
 */
#include "scenario_editor/dialogs/HeaderDialog.h"

#include <algorithm>
#include <string>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "engine/GameInfo.h"
#include "platform/ui/ComboBox.h"
#include "scenario_editor/dialogs/DateTimeLists.h"
#include "scenario_editor/dialogs/EditNumberReading.h"

namespace {

constexpr int kTitleEdit = 101;
constexpr int kYearList = 102;
constexpr int kMonthList = 103;
constexpr int kDayList = 104;
constexpr int kHourList = 105;
constexpr int kMinuteList = 106;
constexpr int kPhaseList = 107;
constexpr int kSideList = 108;
constexpr int kTurnsEdit = 109;
constexpr int kAmmunitionEdits[2] = {110, 111};
constexpr int kVictoryEdits[4] = {112, 113, 114, 115};
constexpr int kAiValueEdits[2] = {116, 117};
constexpr int kAiFlagEdit = 118;
// In the order of m_pointValues, so one index serves both. The supply edits, 1002 and 1003, stand
// outside the run of the other ids.
constexpr int kPointEdits[8] = {119, 120, 121, 1002, 122, 123, 124, 1003};
// Labels that carry a side's name alone, then those that add an arm.
constexpr int kSideLabels[2][2] = {{133, 137}, {128, 132}};
// Indexed by side and arm. The ids do not rise evenly: for side 0, label 131 is cavalry and 130
// artillery, and side 1 has the same swap.
constexpr int kArmLabels[2][4] = {{129, 131, 130, 1000}, {134, 136, 135, 1001}};
constexpr const char* kArmWords[4] = {" Infantry", " Cavalry", " Artillery", " Supply"};
constexpr std::size_t kMaxTitle = 255;

// The dialog keeps a side's four point values together; the battle keeps each arm's two sides
// together (infantry of side 0, of side 1, then cavalry, artillery and supply).
std::size_t BattlePointIndex(int side, int arm) {
    // Infantry of side 1 gets 1, cavalry of side 0 gets 2 and supply of side 1 gets 7.
    return static_cast<std::size_t>(arm * 2 + side);
}

}  // namespace

int ParseEditNumber(std::string_view text, int maxCharacters) {
    // An empty field and a typed 0 look the same here; a caller that must tell them apart needs
    // TryParseEditNumber.
    return TryParseEditNumber(text, maxCharacters).value_or(0);
}

CHeaderDialog::CHeaderDialog() : CReadBackDialog("HeaderDialog") {}

void CHeaderDialog::Load(const CBattle& battle) {
    m_title = battle.m_title;
    m_time = battle.m_clock.m_time;
    m_side = battle.m_clock.m_side;
    m_phase = battle.m_clock.m_phase;
    m_turn = battle.m_clock.m_turn;
    m_lastTurn = battle.m_clock.m_lastTurn;
    m_victoryLevels = battle.m_victoryLevels;
    m_ammunition = battle.m_artilleryAmmunition;
    m_aiValues = battle.m_aiValues;
    m_aiFlag = battle.m_aiFlags;
    for (int side = 0; side < 2; ++side) {
        for (int arm = 0; arm < 4; ++arm) {
            // Cavalry of side 1 lies at 1 * 4 + 1 = 5 in the dialog and at 1 * 2 + 1 = 3 in the
            // battle. Store must use the same pair of indices, or values would change places on a
            // round trip.
            m_pointValues[static_cast<std::size_t>(side * 4 + arm)] =
                battle.m_pointValues[BattlePointIndex(side, arm)];
        }
    }
}

void CHeaderDialog::Store(CBattle& battle) const {
    battle.m_title = m_title;
    // The current turn is not passed on, so m_turn has no effect on the battle.
    battle.SetStartingClock(m_time, m_side, m_phase, m_lastTurn);
    battle.m_victoryLevels = m_victoryLevels;
    battle.m_artilleryAmmunition = m_ammunition;
    battle.m_aiValues = m_aiValues;
    battle.m_aiFlags = m_aiFlag;
    for (int side = 0; side < 2; ++side) {
        for (int arm = 0; arm < 4; ++arm) {
            battle.m_pointValues[BattlePointIndex(side, arm)] =
                m_pointValues[static_cast<std::size_t>(side * 4 + arm)];
        }
    }
}

bool CHeaderDialog::OnInitDialog() {
    SetControlText(kTitleEdit, m_title.str());
    FillDateTimeLists({GetCombo(kYearList), GetCombo(kMonthList), GetCombo(kDayList),
                       GetCombo(kHourList), GetCombo(kMinuteList)},
                      m_time);
    // Entries go in by phase number, so a list index is the phase itself, here and in
    // ReadControls. The side list works the same way.
    if (platform::ComboBox* phases = GetCombo(kPhaseList)) {
        for (int phase = 0; phase < 4; ++phase) {
            phases->AddString(GetPhaseName(phase));
        }
        phases->SetCurSel(m_phase);
    }
    const CurrentGameValues& game = CurrentGame();
    if (platform::ComboBox* sides = GetCombo(kSideList)) {
        for (const std::string& name : game.m_sideNames) {
            sides->AddString(name);
        }
        sides->SetCurSel(m_side);
    }
    const auto number = [this](int id, int value) { SetControlText(id, std::to_string(value)); };
    number(kTurnsEdit, m_lastTurn);
    for (int side = 0; side < 2; ++side) {
        number(kAmmunitionEdits[side], m_ammunition[side]);
        number(kAiValueEdits[side], m_aiValues[side]);
        for (int id : kSideLabels[side]) {
            SetControlText(id, game.m_sideNames[side]);
        }
        for (int arm = 0; arm < 4; ++arm) {
            SetControlText(kArmLabels[side][arm], game.m_sideNames[side] + kArmWords[arm]);
        }
    }
    for (int level = 0; level < 4; ++level) {
        number(kVictoryEdits[level], m_victoryLevels[level]);
    }
    // Shown as 1 or 0, but any number other than 0 reads back as set.
    number(kAiFlagEdit, m_aiFlag ? 1 : 0);
    for (int value = 0; value < 8; ++value) {
        number(kPointEdits[value], m_pointValues[value]);
    }
    CenterOver(GetParent());
    return true;
}

// An edit without a valid number reads as 0 and does not keep its earlier value, while a list
// without a selection does keep it.
void CHeaderDialog::ReadControls() {
    std::string title = GetControlText(kTitleEdit);
    if (title.size() > kMaxTitle) {
        title.resize(kMaxTitle);
    }
    m_title = CText(title);
    m_time = ReadDateTimeLists({GetCombo(kYearList), GetCombo(kMonthList), GetCombo(kDayList),
                                GetCombo(kHourList), GetCombo(kMinuteList)},
                               m_time);
    if (const platform::ComboBox* phases = GetCombo(kPhaseList);
        phases && phases->GetCurSel() >= 0) {
        m_phase = phases->GetCurSel();
    }
    if (const platform::ComboBox* sides = GetCombo(kSideList); sides && sides->GetCurSel() >= 0) {
        m_side = sides->GetCurSel();
    }
    const auto number = [this](int id) { return ParseEditNumber(GetControlText(id)); };
    // A count below nothing is a number the battle cannot hold, taken as no number is.
    const auto count = [&number](int id) { return std::max(0, number(id)); };
    // Replaces the turn Load took from the clock, since the header describes a scenario's start.
    m_turn = 1;
    m_lastTurn = count(kTurnsEdit);
    for (int side = 0; side < 2; ++side) {
        m_ammunition[side] = count(kAmmunitionEdits[side]);
        m_aiValues[side] = number(kAiValueEdits[side]);
    }
    // Victory levels, like the computer-opponent and point values, may be negative, so they are
    // not raised to 0 as the turn and ammunition counts are.
    for (int level = 0; level < 4; ++level) {
        m_victoryLevels[level] = number(kVictoryEdits[level]);
    }
    m_aiFlag = number(kAiFlagEdit) != 0;
    for (int value = 0; value < 8; ++value) {
        m_pointValues[value] = number(kPointEdits[value]);
    }
}
