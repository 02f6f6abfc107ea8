/*
 * Draw3DHex accepts a hex's column and row and draws nothing.
 */
#include "display/TerrainWindow.h"

void CTerrainWindow::Draw3DHex(int column, int row) {
    (void)column;
    (void)row;
}
