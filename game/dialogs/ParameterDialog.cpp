/*
 * Builds one long text from the parameter data and shows it in a read-only, scrolling edit box.
 * When the dialog opens, OnInitDialog asks FillListing for the text; FillListing passes one string
 * through the section functions in turn, so the order of those calls is the order of the sections.
 * Short lines go through Listing, which counts the items on a line to place the tabs, while the
 * larger tables go through ItemTable, which appends to the same string directly. The side names
 * come from the current game and not from the data passed in.
 */
#include "game/dialogs/ParameterDialog.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "display/surfaces/BusyCursor.h"
#include "engine/GameInfo.h"
#include "engine/HexRecord.h"
#include "engine/ParameterData.h"
#include "game/dialogs/DialogLayout.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/Resources.h"

namespace {

// A Windows multi-line edit control breaks lines at this pair, not at a lone "\n".
constexpr const char* kEnd = "\r\n";
constexpr const char* kItem = "    ";
constexpr int kTerrainItems = CParameterData::kTerrainCount;
// Terrains and features share one numbering, the features straight after the terrains: 10 + 7 = 17
// items.
constexpr int kAllItems = CParameterData::kTerrainCount + CParameterData::kFeatureCount;

// Builds the listing line by line.
class Listing {
public:
    // Only a reference is kept, so the string must outlive the Listing. Nothing is buffered, so
    // other code may append to the same string between two calls, provided that the line has been
    // ended.
    explicit Listing(std::string& out) : m_out(out) {}

    // Does not touch the item count, so a line begun with Item has to be closed by EndLine first;
    // otherwise the text would run on behind the items.
    Listing& Line(std::string_view text) {
        m_out += text;
        m_out += kEnd;
        return *this;
    }
    Listing& Blank() { return Line(""); }
    // One item: the four blanks, then the text; a tab before every item but the line's first.
    Listing& Item(std::string_view text) {
        // The count is tested before it is raised: the first item sees 0 and gets no tab, the
        // second sees 1 and gets one.
        if (m_itemsOnLine++ > 0) {
            m_out += '\t';
        }
        m_out += kItem;
        m_out += text;
        return *this;
    }
    Listing& EndLine() {
        m_out += kEnd;
        // Without the reset the first item of the next line would start with a tab.
        m_itemsOnLine = 0;
        return *this;
    }

private:
    std::string& m_out;
    int m_itemsOnLine = 0;
};

std::string Num(int value) {
    return std::to_string(value);
}

std::string SideName(int side) {
    // Any value other than 1 reads as side 0, which keeps the index within the two names.
    return CurrentGame().m_sideNames[side == 1 ? 1 : 0];
}

// value x 100 / base, or "?" over a zero base.
std::string Percent(int value, int base) {
    if (base == 0) {
        return "?";
    }
    // The value is widened to 64 bits before the multiplication, so that a large one does not
    // overflow an int. The division drops the fraction: 2 over 3 gives "66%", and 3 over 1000
    // gives "0%".
    return std::to_string(static_cast<std::int64_t>(value) * 100 / base) + "%";
}

std::string Clock(int hour, int minute) {
    std::string text = Num(hour) + ":";
    // Hour 6, minute 5 gives "6:05"; the hour is not padded. A negative minute gets no zero and is
    // written as it is.
    if (minute >= 0 && minute < 10) {
        text += '0';
    }
    return text + Num(minute);
}

// Terrain names for item numbers 0 to 9, then feature names for 10 to 16.
std::string ItemName(int k) {
    // Item 10 is feature 0, item 16 is feature 6.
    return k < kTerrainItems ? GetTerrainName(k) : GetFeatureName(k - kTerrainItems);
}

// The terrain (and, with `count` 17, feature) items four a line, each line started afresh;
// `value(k)` gives item k's number and `unit` follows it; then the closing item on the last line.
template <class Value>
void ItemTable(std::string& out, std::string_view heading, int count, Value value,
               std::string_view unit, const std::string& closing) {
    // The heading is written without a line end, because the first pass of the loop supplies it.
    out += heading;
    for (int k = 0; k < count; ++k) {
        // Item 0 takes this branch too and so ends the heading's line. With 17 items the breaks
        // fall before items 0, 4, 8, 12 and 16.
        if (k % 4 == 0) {
            out += kEnd;
        } else {
            out += '\t';
        }
        out += kItem + ItemName(k) + ": " + Num(value(k)) + std::string(unit);
    }
    // The closing item continues the line of the last item: after 17 items it stands second,
    // behind item 16; after 10 items it stands third, behind items 8 and 9.
    out += '\t';
    out += kItem + closing;
    out += kEnd;
    // The second line end leaves a blank line after the table.
    out += kEnd;
}

// The getter comes in as a member pointer, so that the facing, about-face and formation costs
// share one layout. It is called once for each of the three arms.
void ArmCosts(Listing& listing, std::string_view heading, int (CParameterData::*cost)(int) const,
              const CParameterData& data) {
    listing.Line(heading)
        .Item("Infantry: " + Num((data.*cost)(CParameterData::kInfantryCost)))
        .Item("Cavalry: " + Num((data.*cost)(CParameterData::kCavalryCost)))
        .Item("Artillery: " + Num((data.*cost)(CParameterData::kArtilleryCost)))
        .EndLine()
        .Blank();
}

std::string WeaponTitle(char letter) {
    std::string name = GetWeaponName(letter);
    // A line break inside the name would split the title over two lines.
    std::replace(name.begin(), name.end(), '\n', ' ');
    return name;
}

void WeaponRuns(std::string& out, const CParameterData& data) {
    out += "Weapon Data";
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        // The value at range 1 opens the first run. A letter with zero there is skipped whole,
        // whatever its longer ranges hold.
        int v = data.GetFireValue(letter, 1);
        if (v == 0) {
            continue;
        }
        // For the first weapon this ends the heading's line; for later ones, whose predecessor has
        // ended its own line, it leaves a blank line between weapons.
        out += kEnd;
        out += kItem + WeaponTitle(letter) + ":";
        out += kEnd;
        // Each range is compared with the next, so r stops one short of kMaxRange and the last
        // value read is the one at kMaxRange.
        for (int r = 1; r < CParameterData::kMaxRange; ++r) {
            const int next = data.GetFireValue(letter, r + 1);
            // A run is written when its value changes, with the last range at which it held. The
            // values 8, 8, 5, 0 from range 1 on give "8 at 2 hexes" and "5 at 3 hexes".
            if (next != v) {
                out += "        " + Num(v) + " at " + Num(r) + (r == 1 ? " hex" : " hexes");
                out += kEnd;
                v = next;
            }
        }
    }
}

// General data and time.
void ListGeneralAndTime(std::string& out, const CParameterData& d) {
    // Each section function starts its own Listing with an item count of zero, which relies on the
    // section before it having ended its last line.
    Listing listing(out);
    listing.Line("General Data")
        .Item("Title: " + std::string(d.GetTitle().c_str()))
        .EndLine()
        .Item("First Side: " + SideName(d.GetFirstSide()))
        .EndLine()
        .Blank();
    listing.Line("Time Parameters")
        .Item("Dawn: " + Clock(d.GetDawnHour(), d.GetDawnMinute()))
        .Item("Dusk: " + Clock(d.GetDuskHour(), d.GetDuskMinute()))
        .EndLine()
        .Item("Day Turn: " + Num(d.GetDayTurn()) + " minutes")
        .Item("Night Turn: " + Num(d.GetNightTurn()) + " minutes")
        .EndLine()
        .Item("Hours of Twilight: " + Num(d.GetTwilightHours()))
        .Item("Twilight Visibility: " + Num(d.GetVisibility()) + " hexes")
        .EndLine();
}

// Stacking, the command distances (side 0 first) and fatigue.
void ListStackingAndFatigue(std::string& out, const CParameterData& d) {
    Listing listing(out);
    listing.Line("Stacking Parameters")
        .Item("Max Stacking: " + Num(d.GetMaxStacking()) + " men")
        .Item("Max Counters: " + Num(d.GetMaxCounters()))
        .Item("Strength Point: " + Num(d.GetStrengthPoint()) + " men")
        .EndLine();
    for (int side = 0; side < 2; ++side) {
        listing.Line(SideName(side) + " Command Distances")
            .Item("Regiment: " + Num(d.GetRegimentDistance(side)) + " hexes")
            .Item("Brigade: " + Num(d.GetBrigadeDistance(side)) + " hexes")
            .EndLine();
    }
    listing.Line("Fatigue Parameters")
        .Item("Max Fatigue: " + Num(d.GetMaxFatigue()))
        .Item("Day Recovery: " + Num(d.GetDayRecovery()) + "%")
        .Item("Night Recovery: " + Num(d.GetNightRecovery()) + "%")
        .EndLine()
        .Blank();
}

// Movement allowances and line disruption, the movement costs (one table per movement
// kind), the facing and formation costs.
void ListMovement(std::string& out, const CParameterData& d) {
    // The listing and the ItemTable calls below write to the same string in turn; this works
    // because each listing chain here finishes its line before a table begins.
    Listing listing(out);
    listing.Line("Movement Parameters")
        .Item("Infantry Allow: " + Num(d.GetInfantryAllowance()))
        .Item("Cavalry Allow: " + Num(d.GetCavalryAllowance()))
        .Item("Artillery Allow: " + Num(d.GetArtilleryAllowance()))
        .Item("Supply Allow: " + Num(d.GetSupplyAllowance()))
        .EndLine()
        .Item(SideName(0) + " Line Disruption: " + Num(d.GetLineDisruption(0)) + "%")
        .Item(SideName(1) + " Line Disruption: " + Num(d.GetLineDisruption(1)) + "%")
        .EndLine()
        .Blank();
    // The movement kind is the index, so the order must match the kind numbers of CParameterData.
    // If the count grew without a new heading, the extra entry would be a null pointer, which must
    // not be turned into a string_view.
    static constexpr const char* kCostHeadings[CParameterData::kMovementKindCount] = {
        "Line Infantry Movement Costs", "Column Infantry Movement Costs",
        "Mounted Cavalry Movement Costs", "Artillery Movement Costs",
        "Supply Wagon Movement Costs"};
    for (int kind = 0; kind < CParameterData::kMovementKindCount; ++kind) {
        ItemTable(
            out, kCostHeadings[kind], kAllItems,
            [&](int k) {
                // Turns the item number back into a terrain or a feature number, with the same
                // split as ItemName; the two must agree, or costs would stand beside the wrong
                // names.
                return k < kTerrainItems ? d.GetTerrainCost(kind, k)
                                         : d.GetFeatureCost(kind, k - kTerrainItems);
            },
            "", "Elevation: " + Num(d.GetElevationCost(kind)));
    }
    ArmCosts(listing, "Change Facing Costs", &CParameterData::GetFacingCost, d);
    ArmCosts(listing, "About Face Costs", &CParameterData::GetAboutFaceCost, d);
    ArmCosts(listing, "Formation Change Costs", &CParameterData::GetFormationCost, d);
}

// Ammunition loss (in percent of the ammunition base), the fire and terrain combat
// modifiers, the leader losses (in percent of the loss base).
void ListCombat(std::string& out, const CParameterData& d) {
    Listing listing(out);
    for (int side = 0; side < 2; ++side) {
        listing.Line(SideName(side) + " Ammo Loss")
            .Item("Infantry: " + Percent(d.GetInfantryAmmoLoss(side), d.GetAmmoBase()))
            .Item("Artillery: " + Percent(d.GetArtilleryAmmoLoss(side), d.GetAmmoBase()))
            .EndLine();
    }
    listing.Line("Fire Modifiers")
        .Item("Enfiladed: " + Num(d.GetEnfiladeModifier()) + "%")
        .Item("Cavalry: " + Num(d.GetCavalryModifier()) + "%")
        .EndLine();
    ItemTable(
        out, "Terrain Combat Modifiers", kAllItems,
        [&](int k) {
            return k < kTerrainItems ? d.GetTerrainModifier(k)
                                     : d.GetFeatureModifier(k - kTerrainItems);
        },
        "%", "Elevation: " + Num(d.GetElevationModifier()) + "%");
    for (int side = 0; side < 2; ++side) {
        // The four-letter helper spares each item the base; a zero loss base makes all five values
        // of the side show "?".
        auto loss = [&](int which) {
            return Percent(d.GetLeaderLoss(side, which), d.GetLossBase());
        };
        listing.Line(SideName(side) + " Leader Loss Values")
            .Item("Fire Wound: " + loss(CParameterData::kFireWound))
            .Item("Fire Kill: " + loss(CParameterData::kFireKill))
            .EndLine()
            .Item("Melee Wound: " + loss(CParameterData::kMeleeWound))
            .Item("Melee Kill: " + loss(CParameterData::kMeleeKill))
            .Item("Melee Capture: " + loss(CParameterData::kMeleeCapture))
            .EndLine();
    }
}

// Heights, breastworks and artillery resupply.
void ListHeightsAndSupply(std::string& out, const CParameterData& d) {
    Listing listing(out);
    // Only the terrain items are listed here, so the value function needs no feature branch.
    ItemTable(
        out, "Height Values", kTerrainItems, [&](int k) { return d.GetTerrainHeight(k); }, "ft",
        "Man: " + Num(d.GetManHeight()) + "ft");
    listing.Line("Breastworks Values")
        .Item("Movement: " + Num(d.GetBreastworksCost()))
        .Item("Combat: " + Num(d.GetBreastworksModifier()) + "%")
        .EndLine();
    listing.Line("Artillery Resupply Values")
        .Item(SideName(0) + ": " + Num(d.GetArtillerySupply(0)))
        .Item(SideName(1) + ": " + Num(d.GetArtillerySupply(1)))
        .EndLine()
        .Blank();
}

}  // namespace

// Only the reference is stored. The data is read when the dialog opens, so the listing shows the
// values of that moment.
CParameterDialog::CParameterDialog(const char* templateName, platform::Window* parent,
                                   const CParameterData& data)
    : Dialog(templateName), m_parent(parent), m_data(data) {}

void CParameterDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "Parameter Data Dialog", 420, 262);
    // The label above is 8 high and starts at kMargin, which leaves a gap of 3 before the listing.
    const int listingTop = kMargin + 11;
    t.controls = {
        {platform::ControlKind::kStatic, 100, "Parameter Data",
         platform::Rect::FromSize(kMargin, kMargin, 200, 8), 0},
        {platform::ControlKind::kEdit, kListingEdit, "",
         platform::Rect::FromSize(kMargin, listingTop, 420 - 2 * kMargin,
                                  dialog_layout::ButtonRowTop(t) - kMargin - listingTop),
         platform::kControlMultiLine | platform::kControlReadOnly | platform::kControlVScroll |
             platform::kControlTabStop},
    };
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}}, true);
    // The template is moved away here, so every control and button must have been added before.
    platform::Resources::Get().AddDialog(std::move(t));
}

bool CParameterDialog::OnInitDialog() {
    m_listing = GetEdit(kListingEdit);
    if (m_listing != nullptr) {
        CBusyCursor busy;
        // The tab stops are in place before the text arrives, so that its columns line up from the
        // start.
        m_listing->SetTabStops({96});
        m_listing->SetText(FillListing(m_data));
    }
    CenterOver(m_parent);
    // The listing takes the focus with the caret at its start, not with all of it selected.
    if (m_listing != nullptr) {
        m_listing->SetFocus();
        m_listing->SetSelection(0, 0);
        // By the dialog convention, false says that the focus has already been set; true would let
        // the dialog choose the control itself.
        return false;
    }
    return true;
}

std::string CParameterDialog::FillListing(const CParameterData& d) {
    std::string out;
    ListGeneralAndTime(out, d);
    ListStackingAndFatigue(out, d);
    ListMovement(out, d);
    ListCombat(out, d);
    ListHeightsAndSupply(out, d);
    // The weapons' fire tables as runs of equal values.
    WeaponRuns(out, d);
    return out;
}
