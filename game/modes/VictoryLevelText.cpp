#include "game/modes/VictoryLevelText.h"

#include <string>

#include "engine/GameClock.h"
#include "game/app/VictoryLevel.h"
#include "game/dialogs/VictoryDialog.h"

CText FormatVictoryLevel(int side, int level) {
    if (level < kMajorDefeat || level > kMajorVictory) {
        return CText();
    }
    // The victory screen's words, so that a bid reads as the battle's end would.
    return CText(CVictoryDialog::GetOutcomeText(GetSideName(side), level));
}
