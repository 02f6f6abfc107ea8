// CMainFrame: layer 13 of the game's main frame, the most derived: accelerators, icons, the Help
// menu and the map window's click callbacks, which decide what order a click means.
#pragma once

#include <string_view>

#include "engine/HexLocation.h"
#include "game/frame/MainFrameFile.h"

struct CArtEntry;

// The name of the game's accelerator table and of its two icons in the resources.
inline constexpr const char* kGameAccelerators = "ProgramAccel";
inline constexpr const char* kGameIconLarge = "ProgramIconLg";
inline constexpr const char* kGameIconSmall = "ProgramIconSm";

// What a click on the map orders, in the order the right click tries them.
enum class MapOrder {
    kRemoteRefusal,  // no local control: refused
    kOrderTarget,    // the computer opponent's order dialog took the hex as its target
    kArtilleryFire,  // the artillery dialog's current gun fires at the hex
    kFire,           // fire mode (or move mode with Ctrl): the selected units fire
    kBeginMelee,     // the Melee phase: the hex becomes the defending hex
    kMelee,          // a melee target of the hot spot's units: they attack it
    kMove,           // the selected units move to the hex (by column with Alt)
    kPathMove,       // drags and Alt clicks: a path move (by column with Alt)
    kHotSpotOnly,    // a drag with nothing selected: only the hot spot moves
};

// Registers the game's accelerator table "ProgramAccel", the two icons and the parameter
// listing's template. Idempotent.
void RegisterMainFrameResources();

class CMainFrame : public CMainFrameFile {
public:
    // Hands the command line's values to the file layer and gives the map window its five
    // callbacks, which it owns.
    CMainFrame(std::string_view fileName, int startMode, bool open, bool campaign,
               int campaignSide);
    // Destroys the window while every layer's handlers still exist.
    ~CMainFrame() override;

    // The map window's reports; the clicked hex is the map's last clicked hex.
    // The hot spot moved: results and the move undo cleared, the hex shown.
    void OnMapHexChanged();
    // With local control every unit of the information area's hex is selected.
    void OnMapDoubleClick();
    // Results cleared, then the first order of the right click's precedence that applies.
    void OnMapRightClick();
    // Results cleared, then the Alt right click's shorter precedence.
    void OnMapAltRightClick();
    // A left drag ended on another hex than the hot spot; results are kept.
    void OnMapDragEnd();

    // The Help menu.
    void OnGeneralHelp();
    void OnParameterData();
    void OnAbout();

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    // After the lower layers: the accelerators and the icons; a failure below is a failure.
    bool OnCreate() override;
    // The children cover the client area: nothing is erased.
    bool OnEraseBackground(platform::DrawContext& dc) override;

    // Carries out the order a click chose at the hex.
    virtual void CarryOut(MapOrder order, CHexLocation hex);

private:
    // The orders of the three clicks, decided in their precedence; the order dialog takes its
    // target while the right click is decided.
    MapOrder ChooseRightClickOrder(CHexLocation hex);
    MapOrder ChooseAltRightClickOrder(CHexLocation hex);
    MapOrder ChooseDragEndOrder(CHexLocation hex);
    // The artillery dialog's current gun, or none.
    const CArtEntry* CurrentArtilleryEntry() const;
    bool IsMeleeTargetOfHotSpot(CHexLocation hex);
};
