/*
 * Holds view decisions that need no window: stepping the zoom, sorting a found node into an
 * outcome, and wording the boxes. The functions keep no state and change nothing in the battle. A
 * find goes through ClassifyFoundNode first, and its outcome then selects the text in
 * GetFindMessage.
 */
#include "game/app/ViewRules.h"

#include "display/sheets/ViewModes.h"
#include "engine/OobNode.h"
#include "engine/battle/BattleBase.h"

int ZoomInViewMode(int mode) {
    switch (mode) {
        case kView2DZoomOut:
            return kView2DNormal;
        case kView2DNormal:
            return kView3DZoomOut;
        case kView3DZoomOut:
            return kView3DNormal;
        default:
            return mode;
    }
}

// Undoes ZoomInViewMode step by step, so the two switches must change together.
int ZoomOutViewMode(int mode) {
    switch (mode) {
        case kView3DNormal:
            return kView3DZoomOut;
        case kView3DZoomOut:
            return kView2DNormal;
        case kView2DNormal:
            return kView2DZoomOut;
        default:
            return mode;
    }
}

FindResult ClassifyFoundNode(const CBattleBase& battle, const COobNode* node) {
    FindResult result;
    if (node == nullptr)
        return result;
    // Fog is tested before the node's type or place, so the outcome gives away neither for a
    // hidden side.
    if (battle.IsFogOfWar(node->m_side)) {
        result.m_outcome = FindOutcome::kHiddenSide;
        return result;
    }
    // Relies on the order of the type values: those up to kOobRegiment count as organisations, and
    // larger ones are looked up on the map.
    if (node->GetType() <= kOobRegiment) {
        result.m_outcome = FindOutcome::kOrganisation;
        return result;
    }
    CHexLocation hex;
    const int position = battle.FindUnitHex(node, hex);
    // A position of zero or less means the unit is in no hex. The result then keeps its default
    // hex and position.
    if (position <= 0) {
        result.m_outcome = FindOutcome::kUnitOffMap;
        return result;
    }
    // The hex and position are filled in for a hidden unit too, so a caller must check the outcome
    // before revealing them.
    result.m_hex = hex;
    result.m_position = position;
    result.m_outcome = battle.HexHasVisibleUnits(hex.m_column, hex.m_row)
                           ? FindOutcome::kUnitShown
                           : FindOutcome::kUnitHidden;
    return result;
}

FindMessage GetFindMessage(FindOutcome outcome) {
    switch (outcome) {
        case FindOutcome::kNotFound:
            return {"Unable to find string in order-of-battle", "Find Error", true};
        case FindOutcome::kHiddenSide:
            return {"Cannot attempt to find units under Extreme FOW", "Find FOW", false};
        case FindOutcome::kUnitHidden:
            return {"Unit is not visible at this time", "Find FOW", false};
        case FindOutcome::kUnitOffMap:
            return {"Unable to find selected unit on map", "Find Error", true};
        case FindOutcome::kOrganisation:
        case FindOutcome::kUnitShown:
            break;
    }
    // The two outcomes that need no box leave the switch and get a null text, as does a value
    // outside the enum.
    return {};
}

std::string GetMusicNameText(std::string_view fileName) {
    if (fileName.empty())
        return "No background music is playing";
    // The extension is ".wav"; a name no longer than that is shown whole rather than cut to
    // nothing or past its start.
    constexpr std::size_t kExtension = 4;
    if (fileName.size() > kExtension)
        fileName.remove_suffix(kExtension);
    return "Background music playing is: " + std::string(fileName);
}
