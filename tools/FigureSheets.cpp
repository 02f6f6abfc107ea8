/*
 * Registers diagnostic painters for the 3D figure, base and sprite sheets, and fits the figure
 * sheets' row counts to an order of battle. Registration happens during static initialisation
 * through kRegistered. Sizing happens later, on request: the units are scanned for the highest
 * picture number per sheet, and the results go into the shared sheet table through SetSheetRows.
 */
#include "tools/FigureSheets.h"

#include <algorithm>
#include <fstream>

#include "engine/GameInfo.h"
#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "tools/AssetRegistry.h"
#include "tools/Diagnostic.h"

namespace {

platform::Surface PaintStandIn(SheetId id, bool) {
    return PaintDiagnosticSheet(id);
}

bool RegisterStandIns() {
    const SheetId sprites[] = {SheetId::k3DExplosion100, SheetId::k3DExplosion50,
                               SheetId::k3DArtillery100, SheetId::k3DArtillery50,
                               SheetId::k3DInfantry100,  SheetId::k3DInfantry50};
    for (SheetId id : sprites) {
        RegisterSheetPainter(id, &PaintStandIn);
    }
    // Walks the enum by value, so the sheets from k3DUnits100a to k3DBases50d must stay
    // contiguous.
    for (int i = static_cast<int>(SheetId::k3DUnits100a);
         i <= static_cast<int>(SheetId::k3DBases50d); ++i) {
        RegisterSheetPainter(static_cast<SheetId>(i), &PaintStandIn);
    }
    return true;
}

const bool kRegistered = RegisterStandIns();

}  // namespace

void SizeFigureSheets(const COrderOfBattle& oob) {
    // The highest picture each figure sheet serves: a unlimbered artillery, b mounted cavalry,
    // c infantry and dismounted cavalry, f guns.
    int highest[6] = {0, 0, 0, 0, 0, 0};
    CUnitList units;
    oob.CollectUnits(units);
    for (const auto& item : units) {
        const COobNode* node = item.m_item;
        // A negative picture counts as 0, so it never lowers a sheet below one row.
        const int picture = std::max(0, node->GetPicture());
        if (node->GetType() == kOobGun) {
            highest[5] = std::max(highest[5], picture);
        } else if (node->GetType() == kOobUnit) {
            const int arm = node->GetArm();
            if (arm == kArmArtillery || arm == kArmHorseArtillery) {
                highest[0] = std::max(highest[0], picture);
            } else {
                // A cavalry unit counts for two sheets: with picture 7 it raises both c and b to
                // at least 7.
                highest[2] = std::max(highest[2], picture);
                if (arm == kArmCavalry) {
                    highest[1] = std::max(highest[1], picture);
                }
            }
        }
    }
    // Sheet d: limbered rows of the symbol-cell table (or one per side), then the wagons' row.
    const CurrentGameValues& game = CurrentGame();
    int limbered = std::max(1, game.m_wagonCell3D);
    if (game.m_symbolCells != nullptr) {
        for (int i = 0; i < 9; ++i) {
            limbered = std::max(limbered, game.m_symbolCells[i]);
        }
    }
    // Pictures count from 0, so a highest picture of 7 needs 8 rows, and 9 on sheet c with its
    // routed row. Sheet d works the same way from the largest cell found above: 2 gives 3 rows.
    // Sheet e has a fixed 3.
    const int rows[6] = {highest[0] + 1, highest[1] + 1, highest[2] + 2, limbered + 1, 3,
                         highest[5] + 1};
    for (int i = 0; i < 6; ++i) {
        SetSheetRows(FigureSheet(i, false), rows[i]);
        SetSheetRows(FigureSheet(i, true), rows[i]);
    }
}

void SizeFigureSheetsFromFolder(const std::string& folder) {
    std::ifstream in(folder + "/main.oob");
    COrderOfBattle oob;
    if (in && oob.Read(in)) {
        SizeFigureSheets(oob);
    }
}
