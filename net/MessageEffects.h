// CMessageEffects: what the receiving side shows while a battle message is applied.
#pragma once

#include <string>

#include "engine/HexDirection.h"
#include "engine/HexLocation.h"

class COobNode;

// The message applier changes the battle and calls these for everything else: the display, the
// play mode's questions and the frame's own steps. The game's frame overrides them; tests record
// them. Here each does nothing and each question is answered no (side 0 for the local side, yes
// for the full state), which is what a battle without a display needs. Every hex passed lies on
// the map.
class CMessageEffects {
public:
    virtual ~CMessageEffects() = default;

    // The viewer may see what the hex holds.
    virtual bool IsHexVisibleToViewer(CHexLocation) { return false; }
    // The hot spot should follow the other side's action to the hex.
    virtual bool ShouldScrollToAction(CHexLocation) { return false; }
    // The map shows the objectives.
    virtual bool ShowsObjectives() { return false; }
    // The side this computer's player plays.
    virtual int GetLocalSide() { return 0; }

    virtual void JumpToHexForced(CHexLocation) {}
    virtual void RedrawHex(CHexLocation) {}
    virtual void PlayMeleeEffects(CHexLocation) {}
    // Draws the battle's line of fire as it is now set.
    virtual void RedrawFireLine() {}
    // The firing unit's sound and animation; `unit` is a combat unit or a gun.
    virtual void AnimateFireFrom(const COobNode* /*unit*/, CHexDirection /*facing*/,
                                 CHexLocation /*from*/, CHexLocation /*to*/) {}
    virtual void RedrawBetweenHexes(CHexLocation /*from*/, CHexLocation /*to*/) {}
    // The hex's objective changed: the information area shows it again if it is the hot spot.
    virtual void UpdateHexInfo(CHexLocation) {}
    // A report of one line, at the hex on the map.
    virtual void ShowOnMapResult(CHexLocation, const std::string&) {}
    // A report of several lines, each ending in a line end.
    virtual void ShowRemoteReport(const std::string&) {}
    // The local side's end-of-phase command report.
    virtual void ShowCommandReport(const std::string&) {}
    // The other side advanced the phase: the frame's phase advance, not made locally.
    virtual void AdvancePhase() {}
    // The whole battle was read from a peer that plays `senderSide`: the frame's steps around
    // the read. False fails the message.
    virtual bool OnFullStateRead(int /*senderSide*/) { return true; }
    // The battle changed.
    virtual void SetModified() {}
};
