// CMessageSender: who sent a message, as the receiving copy of a network session knows its
// players, and the one table of who may send each letter and when.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/HexLocation.h"
#include "engine/battle/BattleBase.h"
#include "net/MessageLetter.h"
#include "net/PlayerList.h"

class COobNode;

// The entry of the stack that stands for the same unit as `wanted`: a replacement leader shares
// its unit's path with the one it replaced and is told apart by its anonymous mark. Null when
// the stack (or none) holds none.
const CStackEntry* FindSameUnit(const CStackList* stack, const CStackEntry& wanted);
// The two entries stand for the same unit.
bool IsSameUnit(const CStackEntry& a, const CStackEntry& b);

// The entries of two stacks, or of two lists of entries, paired one to one by the unit they stand
// for. A side's supply wagons all stand for its one train, so that a hex may hold several entries
// of one unit: each is paired with a different one, first with one whose values it has, then
// with the one it differs from least (a strength raised counts most, a strength changed next), the
// earlier in the stack among equals.
class CUnitPairs {
public:
    CUnitPairs(std::vector<const CStackEntry*> was, std::vector<const CStackEntry*> now);
    CUnitPairs(const CStackList* was, const CStackList* now);

    // The entry paired with an entry of `now`, or with one of `was`; null when it has none.
    const CStackEntry* WasOf(const CStackEntry& now) const;
    const CStackEntry* NowOf(const CStackEntry& was) const;

    // The stack's entries from the top; none for no stack.
    static std::vector<const CStackEntry*> Entries(const CStackList* stack);

private:
    std::vector<const CStackEntry*> m_was;
    std::vector<const CStackEntry*> m_now;
    std::vector<int> m_wasOfNow;  // an index into m_was, or -1
};

// Every copy of a session applies what a peer sends, and the session stamps each message with
// its sender, so the receiver can ask whether that player may give it now. A refusal is a
// short reason for the log ("not the commander of the side to move"); null means allowed.
// A log, a recording or an e-mail file holds only what this copy's own hooks wrote or what
// the other player's copy wrote on its turn: the unchecked sender lets every message through.
class CMessageSender {
public:
    // The unchecked sender of a log or a replay.
    CMessageSender() = default;
    // A session's sender `id`, at a receiver that is the host or a caller, with the battle's
    // side to move and the two sides' player lists (not copied; they must outlive this).
    CMessageSender(std::uint32_t id, std::uint32_t hostId, bool receiverIsHost, int sideToMove,
                   const CPlayerList& side0, const CPlayerList& side1);

    bool IsChecked() const { return m_checked; }
    std::uint32_t GetId() const { return m_id; }
    bool IsHost() const { return !m_checked || m_id == m_hostId; }
    // The side whose list holds the sender; -1 when neither does.
    int GetSide() const;
    int GetSideToMove() const { return m_sideToMove; }
    // Nobody plays the side to move, and the host stands in for it.
    bool IsHostForEmptySide() const;
    // The sender runs the side to move: its commander, or the host standing in for nobody.
    bool RunsSideToMove() const {
        return !m_checked || IsCommanderOf(m_sideToMove) || IsHostForEmptySide();
    }
    // The sender commands the entry's unit: the player the assignments give it to, or the host
    // standing in for nobody on the side to move.
    bool Commands(const CStackEntry& entry) const;

    // The letter's rule in the table, for this sender now. The fields some rules name: the
    // side a 't' hands out, the player a 'j' or 'e' speaks for.
    const char* Refusal(MessageLetter letter, int namedSide = -1, std::uint32_t namedId = 0) const;

    // The unit rules of the orders, checked once the message was read, before it applies.
    // 'x': the stacks the two hexes get.
    const char* RefuseMove(const CBattleBase& battle, CHexLocation from, const CStackList& fromNew,
                           CHexLocation to, const CStackList& toNew) const;
    // 'o': the stack the hex gets.
    const char* RefuseStackChange(const CBattleBase& battle, CHexLocation hex,
                                  const CStackList& stack) const;
    // 'g': the stack the hex gets.
    const char* RefuseHexChange(const CBattleBase& battle, CHexLocation hex,
                                const CStackList& stack) const;
    // 'f': the unit that fired.
    const char* RefuseFirer(const COobNode& unit) const;
    // 'a': the hex the melee was fought at.
    const char* RefuseMelee(const CBattleBase& battle, CHexLocation hex) const;
    // 's': the side the sender says it plays.
    const char* RefuseFullStateSide(int senderSide) const;

private:
    const CPlayerList& Players(int side) const { return side == 0 ? *m_side0 : *m_side1; }
    bool IsPlayerOf(int side) const;
    bool IsCommanderOf(int side) const;
    // The player the assignments give the entry's unit to is the sender.
    bool IsAssigned(const CStackEntry& entry) const;
    // The entries of the side to move that `after` holds and `before` does not, and those of
    // `before` that `after` lacks, are the sender's; nothing else changes place or values. A
    // move may take enemy leaders out of the hex it enters (`captures`).
    const char* RefuseOrderedStack(const CStackList* before, const CStackList& after,
                                   bool captures) const;

    bool m_checked = false;
    std::uint32_t m_id = 0;
    std::uint32_t m_hostId = 0;
    bool m_receiverIsHost = false;
    int m_sideToMove = 0;
    const CPlayerList* m_side0 = nullptr;
    const CPlayerList* m_side1 = nullptr;
};
