#include "scenario_editor/dialogs/HeaderDialog.h"

#include <cctype>
#include <string>

#include "ai/Battle.h"
#include "engine/GameClock.h"
#include "engine/GameInfo.h"
#include "engine/Saturate.h"
#include "platform/ui/ComboBox.h"
#include "scenario_editor/dialogs/DateTimeLists.h"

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
constexpr int kPointEdits[8] = {119, 120, 121, 1002, 122, 123, 124, 1003};
// Labels that carry a side's name alone, then those that add an arm.
constexpr int kSideLabels[2][2] = {{133, 137}, {128, 132}};
constexpr int kArmLabels[2][4] = {{129, 131, 130, 1000}, {134, 136, 135, 1001}};
constexpr const char* kArmWords[4] = {" Infantry", " Cavalry", " Artillery", " Supply"};
constexpr std::size_t kMaxTitle = 255;

}  // namespace

int ParseEditNumber(std::string_view text, int maxCharacters) {
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) {
        ++i;
    }
    std::string_view number = text.substr(i);
    if (maxCharacters > 0 && number.size() > static_cast<std::size_t>(maxCharacters)) {
        number = number.substr(0, static_cast<std::size_t>(maxCharacters));
    }
    std::size_t at = 0;
    bool negative = false;
    if (at < number.size() && (number[at] == '-' || number[at] == '+')) {
        negative = number[at] == '-';
        ++at;
    }
    long long value = 0;
    for (; at < number.size() && std::isdigit(static_cast<unsigned char>(number[at])); ++at) {
        // Past the range of int the value only needs to stay past it.
        if (value <= 1LL << 32) {
            value = value * 10 + (number[at] - '0');
        }
    }
    return SaturateToInt(negative ? -value : value);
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
    m_pointValues = battle.m_pointValues;
}

void CHeaderDialog::Store(CBattle& battle) const {
    battle.m_title = m_title;
    battle.SetStartingClock(m_time, m_side, m_phase, m_lastTurn);
    battle.m_victoryLevels = m_victoryLevels;
    battle.m_artilleryAmmunition = m_ammunition;
    battle.m_aiValues = m_aiValues;
    battle.m_aiFlags = m_aiFlag;
    battle.m_pointValues = m_pointValues;
}

bool CHeaderDialog::OnInitDialog() {
    SetControlText(kTitleEdit, m_title.str());
    FillDateTimeLists({GetCombo(kYearList), GetCombo(kMonthList), GetCombo(kDayList),
                       GetCombo(kHourList), GetCombo(kMinuteList)},
                      m_time);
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
    number(kAiFlagEdit, m_aiFlag ? 1 : 0);
    for (int value = 0; value < 8; ++value) {
        number(kPointEdits[value], m_pointValues[value]);
    }
    CenterOver(GetParent());
    return true;
}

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
    m_turn = 1;
    m_lastTurn = number(kTurnsEdit);
    for (int side = 0; side < 2; ++side) {
        m_ammunition[side] = number(kAmmunitionEdits[side]);
        m_aiValues[side] = number(kAiValueEdits[side]);
    }
    for (int level = 0; level < 4; ++level) {
        m_victoryLevels[level] = number(kVictoryEdits[level]);
    }
    m_aiFlag = number(kAiFlagEdit) != 0;
    for (int value = 0; value < 8; ++value) {
        m_pointValues[value] = number(kPointEdits[value]);
    }
}
