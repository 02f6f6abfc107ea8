// Diagnostic sheets: each cell (or free piece) one flat colour that names its sheet and cell,
// with the cell number in a corner, so that display tests can tell what was drawn where.
#pragma once

#include <optional>

#include "display/sheets/SheetLayout.h"
#include "platform/draw/Color.h"
#include "platform/draw/Surface.h"

struct DiagnosticCell {
    SheetId sheet;
    int cell;
};

// The flat colour of a cell; never the key.
platform::Color DiagnosticColor(SheetId sheet, int cell);
// The sheet and cell a diagnostic colour names; none for any other colour.
std::optional<DiagnosticCell> DecodeDiagnostic(platform::Color color);
// A whole diagnostic sheet.
platform::Surface PaintDiagnosticSheet(SheetId sheet);
