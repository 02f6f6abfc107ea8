// CMessageEffects: what the receiving side shows while a battle message is applied.
#pragma once

#include <string>

#include "engine/HexDirection.h"
#include "engine/HexLocation.h"

class COobNode;

// The message applier changes the battle and calls these for everything else: the display, the
// play mode's questions and the frame's own steps. The game's frame implements them; tests record
// them. Every hex passed lies on the map.
class CMessageEffects {
public:
    virtual ~CMessageEffects() = default;

    // The viewer may see what the hex holds.
    virtual bool IsHexVisibleToViewer(CHexLocation hex) = 0;
    // The hot spot should follow the other side's action to the hex.
    virtual bool ShouldScrollToAction(CHexLocation hex) = 0;
    // The map shows the objectives.
    virtual bool ShowsObjectives() = 0;
    // A replay is open.
    virtual bool IsReplaying() = 0;
    // The side this computer's player plays.
    virtual int GetLocalSide() = 0;

    virtual void JumpToHexForced(CHexLocation hex) = 0;
    virtual void RedrawHex(CHexLocation hex) = 0;
    virtual void PlayMeleeEffects(CHexLocation hex) = 0;
    // Draws the battle's line of fire as it is now set.
    virtual void RedrawFireLine() = 0;
    // The firing unit's sound and animation; `unit` is a combat unit or a gun.
    virtual void AnimateFireFrom(const COobNode* unit, CHexDirection facing, CHexLocation from,
                                 CHexLocation to) = 0;
    virtual void RedrawBetweenHexes(CHexLocation from, CHexLocation to) = 0;
    // The hex's objective changed: the information area shows it again if it is the hot spot.
    virtual void UpdateHexInfo(CHexLocation hex) = 0;
    // A report of one line, at the hex on the map.
    virtual void ShowOnMapResult(CHexLocation hex, const std::string& text) = 0;
    // A report of several lines, each ending in a line end.
    virtual void ShowRemoteReport(const std::string& text) = 0;
    // The local side's end-of-phase command report.
    virtual void ShowCommandReport(const std::string& text) = 0;
    // The other side advanced the phase: the frame's phase advance, not made locally.
    virtual void AdvancePhase() = 0;
    // The whole battle was read from a peer that plays `senderSide`: the frame's steps around
    // the read. False fails the message.
    virtual bool OnFullStateRead(int senderSide) = 0;
    // The battle changed.
    virtual void SetModified() = 0;
};
