// CMessageBuilder: the one-letter messages, and the messages of each notification hook in the
// order the hooks send them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "engine/OobNode.h"
#include "engine/battle/BattleBase.h"
#include "net/MessageLetter.h"

class CBattle;

// A message is its letter followed at once by its fields; the texts here are ready to send or
// to log. The builder reads the battle and never changes it.
class CMessageBuilder {
public:
    using Messages = std::vector<std::string>;

    explicit CMessageBuilder(const CBattle& battle) : m_battle(battle) {}

    // The hooks' sequences.
    // 'p'.
    static Messages NotifyPhaseAdvance();
    // 'h' for each hex, then 'l'.
    Messages NotifyHexes(const CHexList& hexes) const;
    // 'o'.
    Messages NotifyStackChanged(CHexLocation hex) const;
    // 'i' for each position.
    static Messages NotifyReinforcements(const CPositionList& positions);
    // 'w' for each position.
    static Messages NotifyReleases(const CPositionList& positions);
    // 'f' (left out when `position` names no entry of the firer hex), 'g' of the firer hex and of
    // the target hex, 'l', 'v'. The target's direction is the line of fire's, as the fire display
    // set it.
    Messages NotifyFire(int position, CHexLocation firer, CHexLocation target) const;
    // 'a', 'g' of each neighbour on the map (directions 1 to 32 in order), 'g' of the hex, 'l',
    // 'v'.
    Messages NotifyMelee(CHexLocation hex) const;
    // The melee's hexes as its resolution left them: NotifyMelee without the 'a'.
    Messages NotifyMeleeHexes(CHexLocation hex) const;
    // 'l', 'v'.
    Messages NotifyLosses() const;
    // 'x'.
    Messages NotifyMove(CHexLocation from, CHexLocation to) const;
    // 'g'.
    Messages NotifyHexChanged(CHexLocation hex) const;
    // 'b' for an exit objective (a value below 0); nothing otherwise.
    Messages NotifyObjectiveHex(CHexLocation hex) const;
    // 'r', 'h' of the hex, 'v'.
    Messages NotifyPlacement(int position, CHexLocation hex) const;
    // 'h'.
    Messages NotifyHexStack(CHexLocation hex) const;
    // 'B'.
    static Messages NotifyReport(std::string_view text, CHexLocation hex);

    // The battle letters.
    static std::string MeleeHex(CHexLocation hex);       // 'a'
    std::string ObjectiveValue(CHexLocation hex) const;  // 'b'
    // 'f'; empty when `position` (1-based, 0 the last) names no entry of the firer hex.
    std::string FireResult(int position, CHexLocation firer, CHexDirection direction,
                           CHexLocation target) const;
    std::string HexChange(CHexLocation hex) const;          // 'g'
    std::string HexStack(CHexLocation hex) const;           // 'h'
    static std::string ReinforcementArrival(int position);  // 'i'
    std::string LossRecords() const;                        // 'l'
    std::string StackChange(CHexLocation hex) const;        // 'o'
    static std::string PhaseAdvance();                      // 'p'
    static std::string Placement(int position);             // 'r'
    // 's': the sender's local side, a line end and the whole battle text.
    std::string FullState(int localSide) const;
    std::string BattleTotals() const;                                    // 'v'
    static std::string Release(int position);                            // 'w'
    std::string Move(CHexLocation from, CHexLocation to) const;          // 'x'
    static std::string Report(CHexLocation hex, std::string_view text);  // 'B'
    static std::string SideReport(int side, std::string_view text);      // 'n'

    // The administration letters.
    static std::string Timer(int minutes);                                                 // 'A'
    static std::string Chat(bool sideOnly, bool sameSide, std::string_view text);          // 'c'
    static std::string SideAssignment(int side, std::uint32_t id, std::string_view name);  // 'd'
    static std::string Join(std::uint32_t id, int side, std::string_view name);            // 'e'
    static std::string Ready(std::uint32_t id);                                            // 'j'
    static std::string EncryptionKey(std::string_view key);                                // 'k'
    static std::string SwapSides();                                                        // 'q'
    // 't': the organisations' paths, one a line.
    std::string Assignments(int side, std::uint32_t id, const CUnitList& organisations) const;
    static std::string SideChange(int side, std::uint32_t id, std::string_view name);  // 'u'
    static std::string Promotion(int position, int side);                              // 'y'
    static std::string TimerWarning();                                                 // 'z'
    // 'R': the letter of the refused message, a blank and the reason.
    static std::string Refusal(MessageLetter refused, std::string_view why);

private:
    // The letter, the hex and the hex's record.
    std::string HexRecord(MessageLetter letter, CHexLocation hex) const;

    const CBattle& m_battle;
};
