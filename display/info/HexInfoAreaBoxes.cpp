// The unit, leader and unknown boxes of the hex information area.
#include <algorithm>
#include <array>
#include <cstdio>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/sheets/SheetLayout.h"
#include "display/surfaces/BitmapSurface.h"
#include "display/windows/TerrainWindow.h"
#include "engine/HexMap.h"
#include "engine/HexRecord.h"
#include "engine/OobNode.h"
#include "engine/Organisation.h"
#include "engine/ParameterData.h"
#include "engine/StackEntry.h"
#include "engine/battle/BattleFatigue.h"

using platform::Color;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::Size;

namespace {

// Indexed by fatigue level 0 to 2, from green through yellow to orange. DrawUnitDetails clamps the
// level to this range, so a further level needs a further colour and a wider clamp.
constexpr std::array<Color, 3> kFatigueColors = {Rgb(0, 235, 0), Rgb(235, 235, 0),
                                                 Rgb(255, 206, 41)};
constexpr Color kLabelRed = Rgb(235, 0, 0);
constexpr Color kLabelOrange = Rgb(255, 128, 0);
constexpr Size kSymbolCell{32, 32};
constexpr int kSymbolsPerRow = 12;
// Detail lines are 14 pixels apart but their rectangles are 18 high, so neighbours overlap by 4.
// The transparent text background set by TextContext keeps a line from painting over the one
// above.
constexpr int kLineHeight = 14;
constexpr int kTextHeight = 18;
// Status label slots: their rows within the box, in the order they are filled.
constexpr std::array<std::array<int, 2>, 4> kLabelSlots = {{{25, 45}, {41, 61}, {57, 77}, {9, 29}}};

// The format must take a string and then an int, in that order. Text beyond 127 characters is cut
// off.
std::string Format(const char* format, const char* word, int value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, word, value);
    return buffer;
}

std::string FormatLetter(const char* word, char letter) {
    return std::string(word) + " " + letter;
}

bool IsFirePhase(int phase) {
    return phase == kDefensiveFirePhase || phase == kOffensiveFirePhase;
}

// The formation a unit's box names; a gun on water is a ship.
const char* FormationName(const CStackEntry& entry, const CHexMap& map, int column, int row) {
    // The order of the tests decides the name, because kFormationFlag reads differently by kind:
    // mounted for cavalry, limbered for artillery, column for the rest. Guns are tested before
    // artillery and ignore the flag; their name depends only on the terrain of the hex.
    const char* formation = "Line";
    if (entry.IsCavalry()) {
        formation = entry.HasFlags(kFormationFlag) ? "Mounted" : "Dismounted";
    } else if (entry.IsGun()) {
        formation = map.GetTerrain(column, row) == kWater ? "Ship" : "Emplaced";
    } else if (entry.IsArtilleryUnit()) {
        formation = entry.HasFlags(kFormationFlag) ? "Limbered" : "Unlimbered";
    } else if (entry.HasFlags(kFormationFlag)) {
        formation = "Column";
    } else if (entry.HasFlags(kExtendedOrderFlag)) {
        formation = "Extended";
    }
    return formation;
}

}  // namespace

// Used like a function: each call writes one line and moves `offset` on, so callers need not count
// lines. It holds references to the area and the drawing context and must not outlive them. It has
// to be passed by reference, as to DrawPhaseLine, or the next line would land on the last one.
struct CHexInfoArea::DetailLines {
    CHexInfoArea& area;
    platform::DrawContext& dc;
    Point at;
    int right;
    int offset = 6;

    void operator()(const std::string& text, Color color) {
        dc.SetTextColor(color);
        // Lines start at 6, 20, 34 and so on below the box's top. The 96 pixels from the left
        // clear the unit picture, which ends at 10 + 66 = 76.
        area.DrawTextIn(dc, text, {at.x + 96, at.y + offset, right, at.y + offset + kTextHeight},
                        platform::kTextLeft);
        offset += kLineHeight;
    }
};

char CHexInfoArea::RatingLetter(int value) {
    if (value > 6) {
        return 'A';
    }
    if (value < 0) {
        return 'G';
    }
    // Higher values give earlier letters: 6 is A, 3 is D and 0 is G. The two tests above keep the
    // result between A and G.
    return static_cast<char>('G' - value);
}

int CHexInfoArea::StrengthPercent(long long strength, long long fullStrength) {
    if (fullStrength <= 0) {
        return 0;
    }
    // The division drops the fraction, so 437 of 500 shows as 87. Working in long long keeps the
    // multiplication by 100 from overflowing an int.
    return static_cast<int>(strength * 100 / fullStrength);
}

std::string CHexInfoArea::FormatStrength(const CStackEntry& entry, bool hidden) {
    const int strength = entry.m_strength;
    char buffer[128];
    if (!hidden || entry.IsUnlimberedArtillery()) {
        // For a hidden side the noun is asked for with the number 2 instead of the true strength,
        // so its form gives nothing away about the count.
        const char* noun = GetStrengthNoun(entry.m_unit, hidden ? 2 : strength);
        std::snprintf(buffer, sizeof buffer, "%d %s", strength, noun);
        return buffer;
    }
    // The enemy sees only the order of magnitude: the leading digit and an X per place.
    const char* noun = GetStrengthNoun(entry.m_unit, 2);
    // Examples for a hidden side: 7 becomes "X", 58 becomes "5X", 437 becomes "4XX" and 2350
    // becomes "2XXX". The digits are cut off, not rounded up.
    if (strength <= 9) {
        std::snprintf(buffer, sizeof buffer, "X %s", noun);
    } else if (strength < 100) {
        std::snprintf(buffer, sizeof buffer, "%dX %s", strength / 10, noun);
    } else if (strength < 1000) {
        std::snprintf(buffer, sizeof buffer, "%dXX %s", strength / 100, noun);
    } else {
        std::snprintf(buffer, sizeof buffer, "%dXXX %s", strength / 1000, noun);
    }
    return buffer;
}

bool CHexInfoArea::IsHidden(const CStackEntry& entry) const {
    // Needs a battle. The drawing gets here only for entries of a stack, which DrawAll asks for
    // only when there is one.
    return m_battle->IsFogOfWar(entry.GetSide());
}

bool CHexInfoArea::IsVisibleToLocal(const CStackEntry& entry) const {
    // Weaker than IsHidden: a hidden entry becomes visible when its hex lies in a zone of control
    // hostile to its side. This frees the name only; strength, fatigue and the other details still
    // go by IsHidden.
    return !IsHidden(entry) || m_battle->IsInEnemyZoc(m_column, m_row, entry.GetSide());
}

bool CHexInfoArea::ShowsAlternate(const CStackEntry& entry) const {
    // A hidden entry keeps its normal box while the right button is held, so the alternate display
    // does not reveal its weapon or its organisation.
    return m_alternate && !IsHidden(entry);
}

void CHexInfoArea::DrawBoxBackground(const CBitmapSurface& sheet, Size size, int row, bool selected,
                                     Point at) {
    // The selected picture lies right of the plain one, and the caller picks the row. A box of 200
    // x 120 in row 1, selected, is taken from (200, 120).
    const Point source{selected ? size.width : 0, row * size.height};
    if (!sheet.HasSurface() || size.width <= 0 || size.height <= 0 ||
        source.x + size.width > sheet.GetWidth() || source.y + size.height > sheet.GetHeight()) {
        return;
    }
    BlitToSurfaceAt(Rect::FromSize(at, size), sheet, source, false, true);
}

void CHexInfoArea::DrawUnitBox(const CStackEntry& entry, bool selected) {
    // The box is drawn from a copy of the cursor. DrawUnits moves the cursor on afterwards, and by
    // the leader box's height for a leader in a vertical strip, so it must not be moved here.
    const Point at = m_cursor;
    DrawBoxBackground(*m_pictures[kUnitbox], m_unitBox, entry.GetSide() == 1 ? 0 : 1, selected, at);
    const int right = at.x + m_unitBox.width;
    // The alternate display replaces everything but the background.
    if (ShowsAlternate(entry)) {
        DrawAlternatePlates(entry, at, m_unitBox.height);
        DrawUnitAlternate(entry, at, right);
        return;
    }
    // Picture, name plates, facing and names.
    const COobNode* unit = entry.m_unit;
    DrawCell(m_pictures[kUnits].get(), kUnitCell, kUnitsPerRow,
             unit != nullptr ? unit->GetPicture() : -1, {at.x + 10, at.y + 3}, true);
    // The plates are drawn without a transparent colour, so they must come before the names that
    // stand on them. The status labels come last because they lie over the unit picture.
    DrawNamePlates({at.x + 2, at.y + 76});
    DrawFacing(entry, {at.x + 87, at.y + 90});
    DrawNames(entry, {at.x + 2, at.y + 76});
    // Strength, quality, phase status, fatigue, class and formation.
    DrawUnitDetails(entry, at, right);
    // Status labels.
    DrawStatusLabels(entry, at, false);
}

void CHexInfoArea::DrawLeaderBox(const CStackEntry& entry, bool selected) {
    const Point at = m_cursor;
    // In a vertical strip a leader stands on the unit box picture.
    const bool onUnitBox = IsVertical();
    const Size size = onUnitBox ? m_unitBox : m_leaderBox;
    // The two sheets order their sides differently: side 1 is the first row of the unit box sheet
    // but the second row of the leader box sheet.
    const int row = onUnitBox ? (entry.GetSide() == 1 ? 0 : 1) : (entry.GetSide() == 1 ? 1 : 0);
    DrawBoxBackground(onUnitBox ? *m_pictures[kUnitbox] : *m_pictures[kLeaderbox], size, row,
                      selected, at);
    const int right = at.x + size.width;
    if (ShowsAlternate(entry)) {
        DrawAlternatePlates(entry, at, size.height);
        DrawLeaderAlternate(entry, at, right);
        return;
    }
    DrawNamePlates({at.x + 2, at.y + 76});
    DrawFace(entry, at);
    DrawNames(entry, {at.x + 2, at.y + 76});
    DrawStatusLabels(entry, at, true);
}

void CHexInfoArea::DrawNamePlates(Point at) {
    const CBitmapSurface* plate = m_pictures[kUnitname].get();
    DrawPicture(plate, at, false);
    // The upper plate takes the entry's own name, the lower one its organisation.
    DrawPicture(plate, {at.x, at.y + SizeOf(kUnitname).height}, false);
}

void CHexInfoArea::DrawFacing(const CStackEntry& entry, Point at) {
    const int direction = DirectionIndex(entry.GetFacing());
    // An index above 5 is no hexside, so no facing is drawn.
    if (direction > 5) {
        return;
    }
    // Each formation has six symbols in a row, one per direction, and the direction is added to
    // the first. An entry with both flags set shows the column symbol.
    int base = kSym2DInfoLine;
    if (entry.HasFlags(kFormationFlag)) {
        base = kSym2DInfoColumn;
    } else if (entry.HasFlags(kExtendedOrderFlag)) {
        base = kSym2DInfoExtended;
    }
    DrawCell(CTerrainWindow::GetSymbolSurface(), kSymbolCell, kSymbolsPerRow, base + direction, at,
             true);
}

void CHexInfoArea::DrawNames(const CStackEntry& entry, Point at) {
    const Size plate = SizeOf(kUnitname);
    platform::DrawContext dc = TextContext(m_fonts.names, platform::kWhite);
    Rect line = Rect::FromSize(at.x, at.y + 2, plate.width, plate.height);
    const unsigned centred = platform::kTextCenter | platform::kTextVCenter;
    // An unknown entry shows neither its organisation nor whether it is detached.
    if (!IsVisibleToLocal(entry)) {
        DrawTextIn(dc, "Unknown", line, centred);
        return;
    }
    DrawTextIn(dc, entry.GetName().c_str(), line, centred);
    const COobNode* organisation = entry.GetOrganisation();
    // An entry that is its own organisation would only repeat its name on the second plate.
    if (organisation != nullptr && organisation != entry.m_unit) {
        line = Rect::FromSize(line.left, line.top + plate.height, plate.width, plate.height);
        // The yellow marks a leader who is not the commanding one.
        dc.SetTextColor(entry.IsLeader() && !entry.IsCommandingLeader() ? kHighlight
                                                                        : platform::kWhite);
        DrawTextIn(dc, organisation->GetName().c_str(), line, centred);
    }
    if (entry.HasFlags(kOutOfCommandFlag)) {
        // `line` still holds the last rectangle used, so the text stands 13 pixels below the
        // organisation, or below the entry's own name when no organisation was drawn.
        line = Rect::FromSize(line.left, line.top + 13, plate.width, plate.height);
        dc.SetTextColor(platform::kWhite);
        DrawTextIn(dc, "Detached", line, centred);
    }
}

std::string CHexInfoArea::MovementText(const CStackEntry& entry, bool& reduced) const {
    const int allowance = m_battle->GetMovementAllowance(entry);
    // An allowance of 12 with 5 used leaves 7 and sets `reduced`. More used than allowed shows as
    // 0, not as a negative number.
    const int remaining = std::max(0, allowance - entry.m_movementUsed);
    reduced = remaining < allowance;
    return Format(entry.HasFlags(kAboardFlag) ? "%s %dB" : "%s %d", "Movement", remaining);
}

// Each path writes exactly one line, so the lines below keep their places whatever the phase. The
// first two branches serve the side to move in its fire and melee phases; the rest tell what the
// entry has done or how far it can still move.
void CHexInfoArea::DrawPhaseLine(const CStackEntry& entry, bool hidden, DetailLines& line) {
    const int phase = m_battle->m_clock.m_phase;
    const bool toMove = entry.GetSide() == m_battle->m_clock.m_side;
    if (toMove && IsFirePhase(phase)) {
        // The two flags play different parts: kFiredFlag settles the line as "Has Fired", while
        // kHasFiredFlag only chooses the wording for a unit that can still fire.
        if (entry.HasFlags(kFiredFlag)) {
            line("Has Fired", kHighlight);
        } else if (m_battle->CanUnitFire(entry)) {
            line(entry.HasFlags(kHasFiredFlag) ? "Can Fire" : "Has Not Fired", platform::kWhite);
        } else {
            line("Cannot Fire", platform::kWhite);
        }
    } else if (toMove && phase == kMeleePhase) {
        if (entry.HasFlags(kMeleeAttackerFlag)) {
            line("Attacking", kHighlight);
        } else if (entry.HasFlags(kMeleedFlag)) {
            line("Has Meleed", kHighlight);
        } else if (m_battle->CanUnitAttack(entry)) {
            // The plus marks a unit that may attack and does not have kFiredFlag set.
            line(entry.HasFlags(kFiredFlag) ? "Can Melee" : "Can Melee+", platform::kWhite);
        } else {
            line("Cannot Melee", platform::kWhite);
        }
    } else if (entry.HasFlags(kMeleedFlag)) {
        // Stands before the hidden test, so a past melee is shown for either side. Attacking,
        // firing and movement come after it and are kept from view for a hidden entry.
        line("Has Meleed", kHighlight);
    } else if (hidden) {
        line("Movement ?", platform::kWhite);
    } else if (entry.HasFlags(kMeleeAttackerFlag)) {
        line("Attacking", kHighlight);
    } else if (entry.HasFlags(kFiredFlag)) {
        line("Has Fired", kHighlight);
    } else {
        bool reduced = false;
        const std::string text = MovementText(entry, reduced);
        line(text, reduced ? kHighlight : platform::kWhite);
    }
}

// The unit box's detail lines right of the picture: strength, quality, phase status, fatigue,
// class and formation.
void CHexInfoArea::DrawUnitDetails(const CStackEntry& entry, Point at, int right) {
    platform::DrawContext dc = TextContext(m_fonts.details, platform::kWhite);
    const COobNode* unit = entry.m_unit;
    const bool hidden = IsHidden(entry);
    // All the lines below share this one object, so their order here is their order on the screen.
    DetailLines line{*this, dc, at, right};
    // Strength, two lines.
    const int full = unit != nullptr ? unit->GetStrength() : 0;
    // Yellow marks losses, but never for a hidden side, where the colour would tell that the unit
    // is below full strength.
    line(FormatStrength(entry, hidden),
         !hidden && entry.m_strength < full ? kHighlight : platform::kWhite);
    line(hidden ? std::string("Strength ?")
                : Format("%s %d%%", "Strength", StrengthPercent(entry.m_strength, full)),
         platform::kWhite);
    // Quality.
    if (!entry.IsSupplyWagon()) {
        const int quality = unit != nullptr ? unit->GetQuality() : 0;
        // The letter shown is the unit's own quality. Only the colour tells that its morale in
        // this hex is now lower, and it is withheld for a hidden side.
        const bool shaken = !hidden && m_battle->GetMoraleValue(entry, m_column, m_row) < quality;
        line(FormatLetter("Quality", RatingLetter(quality)),
             shaken ? kHighlight : platform::kWhite);
    }
    // What the unit has done and may do in this phase.
    DrawPhaseLine(entry, hidden, line);
    // Fatigue, in its level's colour once there is any.
    if (hidden) {
        line("Fatigue ?", platform::kWhite);
    } else {
        // The clamp keeps the level within the three colours. Without any fatigue the line is
        // white, although the level would pick green.
        const int level = std::clamp(CBattleFatigue::GetFatigueLevel(entry), 0, 2);
        const Color color = entry.m_fatigue > 0 ? kFatigueColors[static_cast<std::size_t>(level)]
                                                : platform::kWhite;
        line(entry.m_fatigue == m_battle->m_parameters.GetMaxFatigue()
                 ? std::string("Max Fatigue")
                 : Format("%s %d", "Fatigue", entry.m_fatigue),
             color);
    }
    // The unit's class.
    const char* unitClass = GetUnitClassName(unit);
    // A missing or empty class name takes up no line.
    if (unitClass != nullptr && *unitClass != '\0') {
        line(unitClass, kHighlight);
    }
    // Formation, in its own place.
    const char* formation = FormationName(entry, m_battle->m_map, m_column, m_row);
    dc.SetTextColor(platform::kWhite);
    // The place is fixed, so it does not move when the quality or class line is left out. With all
    // six lines the last runs from 76 to 94 below the top, which ends above this one at 98.
    DrawTextIn(dc, formation, {at.x + 112, at.y + 98, right, at.y + 116}, platform::kTextLeft);
}

void CHexInfoArea::DrawStatusLabels(const CStackEntry& entry, Point at, bool leader) {
    const bool hidden = IsHidden(entry);
    struct Label {
        const char* text;
        Color color;
    };
    // Labels are gathered in order of importance, because only the first four get a slot. A unit
    // that is routed, without leaders, out of ammunition and fixed fills them all, and its
    // isolation is not shown. Ammunition and fixed labels are left out for a hidden side.
    std::vector<Label> labels;
    if (leader) {
        if (entry.HasFlags(kFixedFlag) && !hidden) {
            labels.push_back({" FIXED ", kLabelOrange});
        }
    } else {
        // Of routed and disrupted only the graver is shown, which saves a slot; the ammunition
        // labels below work the same way.
        if (entry.HasFlags(kRoutedFlag)) {
            labels.push_back({" ROUTED ", kLabelRed});
        } else if (entry.HasFlags(kDisruptedFlag)) {
            labels.push_back({" DISRUPTED ", kLabelRed});
        }
        if (entry.HasFlags(kLostLeadersFlag)) {
            labels.push_back({" NO LEADERS ", kLabelOrange});
        }
        if (!hidden && entry.HasFlags(kNoAmmoFlag)) {
            labels.push_back({" NO AMMO ", kLabelOrange});
        } else if (!hidden && entry.HasFlags(kLowAmmoFlag)) {
            labels.push_back({" LOW AMMO ", kLabelOrange});
        }
        if (!hidden && entry.HasFlags(kFixedFlag)) {
            labels.push_back({" FIXED ", kLabelOrange});
        }
        // The last two only while a slot is free.
        if (entry.HasFlags(kIsolatedFlag)) {
            labels.push_back({" ISOLATED ", kLabelRed});
        }
        if (entry.HasFlags(kDismountingFlag)) {
            labels.push_back({" Dismounting ", platform::kBlack});
        }
    }
    platform::DrawContext dc = TextContext(m_fonts.details, platform::kWhite);
    // Labels stand on a filled background to be readable over the picture. The blanks at both ends
    // of each text widen the filled patch.
    dc.SetBackgroundMode(platform::BackgroundMode::kOpaque);
    const int width = SizeOf(kUnitname).width;
    // The slots go down the box at 25, 41 and 57; the fourth label goes above them, at 9.
    for (std::size_t i = 0; i < labels.size() && i < kLabelSlots.size(); ++i) {
        dc.SetTextColor(labels[i].color);
        DrawTextIn(dc, labels[i].text,
                   {at.x + 3, at.y + kLabelSlots[i][0], at.x + 3 + width, at.y + kLabelSlots[i][1]},
                   platform::kTextCenter | platform::kTextVCenter);
    }
}

void CHexInfoArea::DrawFace(const CStackEntry& entry, Point at) {
    const COobNode* unit = entry.m_unit;
    if (unit == nullptr) {
        return;
    }
    const int side = entry.GetSide();
    const int picture = unit->GetPicture();
    const bool anonymous = entry.HasFlags(kAnonymousFlag);
    // A hidden leader shows a stand-in face unless an enemy zone of control gives him away.
    const bool faceHidden = IsHidden(entry) && !m_battle->IsInEnemyZoc(m_column, m_row, side);
    if (!m_defaultFaces) {
        // In the battle's own sheet the named leaders come first, then one hidden face per side,
        // then eight anonymous faces for side 0 and eight for side 1. The numbers therefore start
        // from the leader count.
        const int named = m_battle->m_oob.GetLeaderCount();
        int cell = picture;
        if (faceHidden) {
            cell = named + (side == 1 ? 1 : 0);
        } else if (anonymous) {
            // With 30 leaders, an anonymous leader of side 1 with picture 13 gets 5 + 30 + 10 =
            // 45. Taking the remainder twice keeps a negative picture in range: -3 gives 5.
            cell = (picture % 8 + 8) % 8 + named + (side == 0 ? 2 : 10);
        }
        const Point face{at.x + (m_leaderBox.width - kFaceCell.width) / 2,
                         at.y + m_leaderBox.height / 3 - 30};
        DrawCell(m_faces.get(), kFaceCell, kFacesPerRow, cell, face, true);
        return;
    }
    const Point face{at.x + 24, at.y + 6};
    if (faceHidden || anonymous) {
        // The anonymous sheet has a row of 12 per side: the hidden face first, then eleven
        // anonymous ones. Picture 25 of side 1 gives 3 + 12 + 1 = 16. Without that sheet m_anon is
        // null and DrawCell draws nothing.
        const int cell = faceHidden ? 12 * side : (picture % 11 + 11) % 11 + 12 * side + 1;
        DrawCell(m_anon.get(), kFaceCell, kFacesPerRow, cell, face, true);
        return;
    }
    DrawCell(m_faces.get(), kFaceCell, kFacesPerRow, picture, face, true);
}

void CHexInfoArea::DrawAlternatePlates(const CStackEntry& entry, Point at, int height) {
    const Size plate = SizeOf(kUnitname);
    // An empty or missing plate lays nothing rather than never filling the box.
    if (plate.width <= 0 || plate.height <= 0) {
        return;
    }
    platform::DrawContext dc = TextContext(m_fonts.names, platform::kWhite);
    const COobNode* node = nullptr;
    bool first = true;
    // The entry's own name comes first, then its organisation and that one's parents, until the
    // chain ends or no whole plate fits. In a box of 120 with plates of 20 they lie at 2, 22, 42,
    // 62 and 82; a sixth would end at 122.
    for (int y = at.y + 2; y + plate.height <= at.y + height; y += plate.height) {
        std::string name;
        if (first) {
            name = entry.GetName().c_str();
            node = entry.GetOrganisation();
            first = false;
        } else {
            // Tested before the plate is drawn, so the end of the chain leaves no blank plate.
            if (node == nullptr || node == entry.m_unit) {
                break;
            }
            name = node->GetName().c_str();
            node = node->m_parent;
        }
        DrawPicture(m_pictures[kUnitname].get(), {at.x + 2, y}, false);
        DrawTextIn(dc, name, Rect::FromSize(at.x + 2, y, plate.width, plate.height),
                   platform::kTextCenter | platform::kTextVCenter);
    }
}

void CHexInfoArea::DrawUnitAlternate(const CStackEntry& entry, Point at, int right) {
    const COobNode* unit = entry.m_unit;
    if (unit == nullptr) {
        return;
    }
    platform::DrawContext dc = TextContext(m_fonts.details, platform::kWhite);
    DetailLines line{*this, dc, at, right};
    line(m_battle->GetUnitClassName(unit, m_column, m_row), platform::kWhite);
    const char weapon = unit->GetWeapon();
    const std::string name = GetWeaponName(weapon);
    // DrawTextIn draws single lines only, so a weapon name with a line break is split by hand into
    // two lines.
    const std::size_t lineBreak = name.find('\n');
    if (lineBreak == std::string::npos) {
        line(name, platform::kWhite);
    } else {
        line(name.substr(0, lineBreak), platform::kWhite);
        line(name.substr(lineBreak + 1), platform::kWhite);
    }
    const int range = m_battle->GetMaxRange(weapon);
    // A range of 0 or less gets no line, so the next line moves up into its place.
    if (range > 0) {
        line(Format("%s %d", "Range", range), platform::kWhite);
    }
    if (m_battle->HasIndirectFireWeapon(unit, m_column, m_row)) {
        line("Indirect Fire", kHighlight);
    }
}

void CHexInfoArea::DrawLeaderAlternate(const CStackEntry& entry, Point at, int right) {
    // The normal leader box shows no facing; it appears only here.
    DrawFacing(entry, {at.x + 68, at.y + 84});
    const COobNode* unit = entry.m_unit;
    platform::DrawContext dc = TextContext(m_fonts.alternate, platform::kWhite);
    int y = at.y + 84;
    auto line = [&](const std::string& text, Color color) {
        dc.SetTextColor(color);
        DrawTextIn(dc, text, {at.x + 6, y, right, y + kTextHeight}, platform::kTextLeft);
        // These lines are only 11 pixels apart, at 84, 95 and 106 below the top, closer than the
        // 14 of DetailLines.
        y += 11;
    };
    // For a leader m_strength holds the command rating, not a number of men, so it is shown as a
    // letter.
    line(FormatLetter("Command", RatingLetter(entry.m_strength)),
         entry.HasFlags(kDisruptedFlag) ? kHighlight : platform::kWhite);
    line(FormatLetter("Leadership", RatingLetter(unit != nullptr ? unit->GetQuality() : 0)),
         platform::kWhite);
    bool reduced = false;
    // `reduced` is filled in because MovementText requires it, but the line stays white either
    // way.
    line(MovementText(entry, reduced), platform::kWhite);
}

void CHexInfoArea::DrawUnknownBox() {
    // Unlike the unit and leader boxes, this one moves the cursor on itself, since DrawAll calls
    // it directly and not through the loop of DrawUnits. It adds nothing to m_boxes, so a click on
    // it selects nothing.
    const Point at = m_cursor;
    // Only the occupying side is told: it picks the background row and one of the two pictures of
    // the unknown sheet.
    const int side = m_battle->GetOccupyingSide(m_column, m_row);
    DrawBoxBackground(*m_pictures[kUnitbox], m_unitBox, side == 1 ? 0 : 1, false, at);
    DrawNamePlates({at.x + 2, at.y + 76});
    DrawCell(m_pictures[kUnknown].get(), kUnitCell, 2, side == 1 ? 1 : 0, {at.x + 10, at.y + 3},
             true);
    const Size plate = SizeOf(kUnitname);
    platform::DrawContext dc = TextContext(m_fonts.names, platform::kWhite);
    DrawTextIn(dc, "Unknown", Rect::FromSize(at.x + 2, at.y + 78, plate.width, plate.height),
               platform::kTextCenter | platform::kTextVCenter);
    dc.SetFont(m_fonts.details);
    DrawTextIn(dc, "Unknown", {at.x + 96, at.y + 6, at.x + m_unitBox.width, at.y + 6 + kTextHeight},
               platform::kTextLeft);
    if (IsVertical()) {
        m_cursor.y += m_unitBox.height;
    } else {
        m_cursor.x += m_unitBox.width;
    }
}
