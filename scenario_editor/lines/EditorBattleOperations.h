// The battle operations only the scenario editor has: placement with the editor's checks, full
// strength for every unit, and the duplicate-leader report. The game never calls them.
#pragma once

#include "engine/Text.h"

class CBattle;
class CStackEntry;

// Places a copy of `entry` at the bottom of the hex's stack when the editor's rules allow it: no
// mixing of sides, and outside exit hexes the parameter data's limits of counters (non-leaders)
// and men (artillery counted 50 times). Answers the empty text when placed, else the refusal.
CText CheckPlacement(CBattle& battle, const CStackEntry& entry, int column, int row);

// Every entry on the map (columns outer, rows inner, stack order) and in every reinforcement
// group gets its unit's full strength; nothing else changes.
void RestoreUnits(CBattle& battle);

// The commanding leaders on the map and in the reinforcements that command the same
// organisation, one line per pair under a heading; the empty text when there are none.
CText ReportDuplicateLeaders(const CBattle& battle);
