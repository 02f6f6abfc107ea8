// CHeaderDialog: the scenario's title, starting date and time, side and phase, length, victory
// levels, ammunition, computer-opponent values and point values.
#pragma once

#include <array>
#include <string_view>

#include "engine/GameTime.h"
#include "engine/Text.h"
#include "scenario_editor/dialogs/ReadBackDialog.h"

class CBattle;

class CHeaderDialog : public CReadBackDialog {
public:
    CHeaderDialog();

    // Takes the battle's header values.
    void Load(const CBattle& battle);
    // Puts the values into the battle: the clock starts at turn 1 with the dialog's last turn.
    void Store(CBattle& battle) const;

    CText m_title;
    CGameTime m_time;
    int m_side = 0;
    int m_phase = 0;
    int m_turn = 1;
    int m_lastTurn = 1;
    // Major defeat, minor defeat, minor victory, major victory.
    std::array<int, 4> m_victoryLevels = {};
    std::array<int, 2> m_ammunition = {};
    std::array<int, 2> m_aiValues = {};
    bool m_aiFlag = false;
    // Infantry, cavalry, artillery and supply of side 0, then of side 1.
    std::array<int, 8> m_pointValues = {};

protected:
    bool OnInitDialog() override;

private:
    // Reads every control back into the values, whatever the button.
    void ReadControls() override;
};

// The leading decimal integer of `text` (blanks before it skipped; with a limit, only the first
// `maxCharacters` characters of sign and digits count); 0 when there is none or when it lies
// beyond 32 bits.
int ParseEditNumber(std::string_view text, int maxCharacters = 0);
