// The view rules that the game's and the scenario editor's View layers share: the zoom steps
// between view modes, the highlight toggle and how Find ends for the node it found.
#pragma once

#include <string>
#include <string_view>

#include "engine/HexLocation.h"

class CBattleBase;
class COobNode;

// The view mode one step nearer: 2D zoom-out, 2D normal, 3D zoom-out, 3D normal. 3D normal (and
// any mode outside the four) answers itself.
int ZoomInViewMode(int mode);
// The view mode one step farther: 3D normal, 3D zoom-out, 2D normal, 2D zoom-out. 2D zoom-out
// (and any mode outside the four) answers itself.
int ZoomOutViewMode(int mode);

// How Find ends for the node the find dialog answered.
enum class FindOutcome {
    kNotFound,      // no node matched
    kHiddenSide,    // the node's side plays under fog of war
    kOrganisation,  // an organisation: highlight it
    kUnitShown,     // on the map in a hex whose units the battle shows: jump and select it
    kUnitHidden,    // on the map in a hex whose units the battle hides
    kUnitOffMap,    // not on the map
};

struct FindResult {
    FindOutcome m_outcome = FindOutcome::kNotFound;
    CHexLocation m_hex;  // the entry's hex for kUnitShown and kUnitHidden, else none
    int m_position = 0;  // the entry's 1-based stack position there, else 0
};

// Classifies the found node (null: nothing found) on the battle, asking the battle's own fog of
// war and shown-units operations.
FindResult ClassifyFoundNode(const CBattleBase& battle, const COobNode* node);

// The message box an outcome shows; a null text for the outcomes that show none
// (kOrganisation, kUnitShown). `warning` asks for the exclamation icon.
struct FindMessage {
    const char* m_text = nullptr;
    const char* m_caption = nullptr;
    bool m_warning = false;
};
FindMessage GetFindMessage(FindOutcome outcome);

// The text of "Name of Music" for the playing music file: "Background music playing is: " and
// the name without a four-character extension, only cut when the name is longer than four
// characters; "No background music is playing" for an empty name.
std::string GetMusicNameText(std::string_view fileName);
// The caption of that box.
inline constexpr const char* kMusicNameCaption = "Background Music";
