/*
 * Supplies the lines for a hex list by scanning the battle's supply source grid. The base class
 * gets the template name and the callback, and obtains the lines through BuildLines, which
 * forwards to the static BuildSourceLines.
 */
#include "game/dialogs/SourceDialog.h"

#include "engine/GameClock.h"
#include "engine/battle/BattleBase.h"

CSourceDialog::CSourceDialog(platform::Window* parent, const CBattleBase& battle,
                             std::unique_ptr<CMemberCallback> onSelect)
    : CHexListDialog(kTemplateName, parent, std::move(onSelect)), m_battle(battle) {}

void CSourceDialog::RegisterTemplate() {
    RegisterListTemplate(kTemplateName, "Supply Source Dialog", 160, "Supply Source", true);
}

std::vector<CHexListLine> CSourceDialog::BuildSourceLines(const CBattleBase& battle) {
    std::vector<CHexListLine> lines;
    const int columns = battle.m_supplySources.GetWidth();
    const int rows = battle.m_supplySources.GetHeight();
    for (int column = 0; column < columns; ++column) {
        for (int row = 0; row < rows; ++row) {
            const int side = battle.m_supplySources.At(column, row);
            // Only 0 and 1 name a side; a cell with another value is no source and gets no line.
            // Each line carries its hex, so skipped cells cannot shift the match between text and
            // place.
            if (side != 0 && side != 1) {
                continue;
            }
            lines.push_back(
                {GetSideName(side) + HexColumnText(column, row), CHexLocation(column, row)});
        }
    }
    return lines;
}

std::vector<CHexListLine> CSourceDialog::BuildLines() const {
    return BuildSourceLines(m_battle);
}
