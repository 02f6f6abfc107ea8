/*
 * Turns battle state and session events into text messages, each a letter followed at once by its
 * fields. The Notify methods return lists in sending order, put together from the single-message
 * methods further down. Those append plain numbers and text to a string, or let the battle write
 * its own records into a string stream behind the letter. The battle is read at the moment of the
 * call, so a message shows a change only when that change was made before the call.
 */
#include "net/MessageBuilder.h"

#include <iterator>
#include <sstream>

#include "ai/Battle.h"
#include "net/MessageLetter.h"

namespace {

// No blank separates the letter from its number: kArrival with 3 gives "i3". Callers that add more
// fields put the blank in themselves.
std::string Letter(MessageLetter letter, int value) {
    std::string text = MessageText(letter);
    text += std::to_string(value);
    return text;
}

// Writes no blank before or after the pair, so column 12 and row 5 add just "12 5" and the caller
// supplies the separators.
void AppendHex(std::string& text, CHexLocation hex) {
    text += std::to_string(hex.m_column);
    text += ' ';
    text += std::to_string(hex.m_row);
}

// A letter, two numbers, a blank and a name or text.
std::string Named(MessageLetter letter, long long first, long long second, std::string_view name) {
    // long long holds a signed side and a full 32-bit id alike, so one helper serves both field
    // orders, and an id such as 4000000000 does not turn negative. The name stands last, where
    // blanks inside it cannot be taken for field separators.
    std::string text = MessageText(letter);
    text += std::to_string(first);
    text += ' ';
    text += std::to_string(second);
    text += ' ';
    text += name;
    return text;
}

}  // namespace

CMessageBuilder::Messages CMessageBuilder::NotifyPhaseAdvance() {
    return {PhaseAdvance()};
}

CMessageBuilder::Messages CMessageBuilder::NotifyHexes(const CHexList& hexes) const {
    Messages messages;
    for (const CHexListNode& node : hexes) {
        messages.push_back(HexStack(node.m_hex));
    }
    // Added even when the list of hexes is empty; the result is then this one message.
    messages.push_back(LossRecords());
    return messages;
}

CMessageBuilder::Messages CMessageBuilder::NotifyStackChanged(CHexLocation hex) const {
    return {StackChange(hex)};
}

CMessageBuilder::Messages CMessageBuilder::NotifyReinforcements(const CPositionList& positions) {
    // An empty list of positions gives an empty list of messages.
    Messages messages;
    for (int position : positions) {
        messages.push_back(ReinforcementArrival(position));
    }
    return messages;
}

CMessageBuilder::Messages CMessageBuilder::NotifyReleases(const CPositionList& positions) {
    Messages messages;
    for (int position : positions) {
        messages.push_back(Release(position));
    }
    return messages;
}

CMessageBuilder::Messages CMessageBuilder::NotifyFire(int position, CHexLocation firer,
                                                      CHexLocation target) const {
    Messages messages;
    std::string fire = FireResult(position, firer, m_battle.m_targetPosition, target);
    // FireResult answers with an empty string when the position names no entry. It must not enter
    // the list, since an empty message has no letter; the hex, loss and total messages still
    // follow.
    if (!fire.empty()) {
        messages.push_back(std::move(fire));
    }
    messages.push_back(HexChange(firer));
    messages.push_back(HexChange(target));
    messages.push_back(LossRecords());
    messages.push_back(BattleTotals());
    return messages;
}

CMessageBuilder::Messages CMessageBuilder::NotifyMelee(CHexLocation hex) const {
    Messages messages = {MeleeHex(hex)};
    Messages hexes = NotifyMeleeHexes(hex);
    // The strings are moved rather than copied, as the temporary list is not used again. The melee
    // message has to stay in front of them.
    messages.insert(messages.end(), std::make_move_iterator(hexes.begin()),
                    std::make_move_iterator(hexes.end()));
    return messages;
}

CMessageBuilder::Messages CMessageBuilder::NotifyMeleeHexes(CHexLocation hex) const {
    Messages messages;
    for (int d : kDirections) {
        CHexLocation next;
        // At the map's edge a direction without a neighbour is passed over, so such a hex yields
        // fewer messages.
        if (m_battle.m_map.GetNeighbour(d, hex.m_column, hex.m_row, next)) {
            messages.push_back(HexChange(next));
        }
    }
    // The melee hex comes after its neighbours, and the loss and total messages close the
    // sequence.
    messages.push_back(HexChange(hex));
    messages.push_back(LossRecords());
    messages.push_back(BattleTotals());
    return messages;
}

CMessageBuilder::Messages CMessageBuilder::NotifyLosses() const {
    return {LossRecords(), BattleTotals()};
}

CMessageBuilder::Messages CMessageBuilder::NotifyMove(CHexLocation from, CHexLocation to) const {
    return {Move(from, to)};
}

CMessageBuilder::Messages CMessageBuilder::NotifyHexChanged(CHexLocation hex) const {
    return {HexChange(hex)};
}

CMessageBuilder::Messages CMessageBuilder::NotifyObjectiveHex(CHexLocation hex) const {
    const CObjective* objective = m_battle.m_objectives.Find(hex.m_column, hex.m_row);
    // Only a negative value is sent: -5 gives a message, while 0, 5 or a hex without an objective
    // gives an empty list.
    if (!objective || objective->m_value >= 0) {
        return {};
    }
    return {ObjectiveValue(hex)};
}

CMessageBuilder::Messages CMessageBuilder::NotifyPlacement(int position, CHexLocation hex) const {
    // The hex record is read from the battle here, so the group must already stand in the hex for
    // the record to show it.
    return {Placement(position), HexStack(hex), BattleTotals()};
}

CMessageBuilder::Messages CMessageBuilder::NotifyHexStack(CHexLocation hex) const {
    return {HexStack(hex)};
}

CMessageBuilder::Messages CMessageBuilder::NotifyReport(std::string_view text, CHexLocation hex) {
    // Report takes the hex first and the text second, the reverse of this method's parameters.
    return {Report(hex, text)};
}

std::string CMessageBuilder::MeleeHex(CHexLocation hex) {
    std::string text = MessageText(MessageLetter::kMeleeHex);
    AppendHex(text, hex);
    return text;
}

// Writes the value whatever its sign; the limit to negative values lies in NotifyObjectiveHex, not
// here.
std::string CMessageBuilder::ObjectiveValue(CHexLocation hex) const {
    std::string text = MessageText(MessageLetter::kObjectiveValue);
    AppendHex(text, hex);
    text += ' ';
    text +=
        std::to_string(m_battle.m_objectives.Get(hex.m_column, hex.m_row, CObjective()).m_value);
    return text;
}

std::string CMessageBuilder::FireResult(int position, CHexLocation firer, CHexDirection direction,
                                        CHexLocation target) const {
    // One position is asked for, so the first entry is the one wanted and an empty result means
    // that the position matched nothing.
    const std::vector<CStackEntry*> entries =
        m_battle.ResolveSelection(firer.m_column, firer.m_row, {position});
    if (entries.empty()) {
        return std::string();
    }
    const CStackEntry& entry = *entries.front();
    std::string text = MessageText(MessageLetter::kFireResult);
    // The unit is named by its path in the order of battle, not by its position in the stack. With
    // facing 4, counter position 2, firer 12 5, direction 8 and target 13 5, the path is followed
    // by " 4 2 12 5 8 13 5".
    text += m_battle.m_oob.GetPath(entry.m_unit).str();
    text += ' ';
    text += std::to_string(entry.m_facing.Get());
    text += ' ';
    text += std::to_string(entry.m_counterPosition.Get());
    text += ' ';
    AppendHex(text, firer);
    text += ' ';
    text += std::to_string(direction.Get());
    text += ' ';
    AppendHex(text, target);
    return text;
}

// The three messages that carry one hex share this layout and differ only in their letter:
// kHexChange for column 12, row 5 starts "g12 5 " and the battle's record of the hex follows.
std::string CMessageBuilder::HexRecord(MessageLetter letter, CHexLocation hex) const {
    std::ostringstream out;
    out << ToChar(letter) << hex.m_column << ' ' << hex.m_row << ' ';
    m_battle.WriteHex(out, hex);
    // Calling str() on the moved stream lets C++20 hand over its buffer instead of copying it; the
    // stream is not used afterwards.
    return std::move(out).str();
}

std::string CMessageBuilder::HexChange(CHexLocation hex) const {
    return HexRecord(MessageLetter::kHexChange, hex);
}

std::string CMessageBuilder::HexStack(CHexLocation hex) const {
    return HexRecord(MessageLetter::kHexStack, hex);
}

std::string CMessageBuilder::ReinforcementArrival(int position) {
    return Letter(MessageLetter::kArrival, position);
}

std::string CMessageBuilder::LossRecords() const {
    std::ostringstream out;
    out << ToChar(MessageLetter::kLossRecords);
    m_battle.WriteEliminated(out);
    return std::move(out).str();
}

std::string CMessageBuilder::StackChange(CHexLocation hex) const {
    return HexRecord(MessageLetter::kStackChange, hex);
}

std::string CMessageBuilder::PhaseAdvance() {
    return MessageText(MessageLetter::kPhaseAdvance);
}

std::string CMessageBuilder::Placement(int position) {
    return Letter(MessageLetter::kPlacement, position);
}

std::string CMessageBuilder::FullState(int localSide) const {
    std::ostringstream out;
    // The line end closes the side's field, so the battle text starts on a line of its own: side 1
    // opens the message with "s1" and a line end.
    out << ToChar(MessageLetter::kFullState) << localSide << '\n';
    m_battle.WriteBattle(out);
    return std::move(out).str();
}

std::string CMessageBuilder::BattleTotals() const {
    std::ostringstream out;
    out << ToChar(MessageLetter::kBattleTotals);
    m_battle.WriteAmmunitionAndLosses(out);
    return std::move(out).str();
}

std::string CMessageBuilder::Release(int position) {
    return Letter(MessageLetter::kRelease, position);
}

// Both hexes travel in one message, each as its location and then its record. Both records are
// written at the same moment, so they agree with each other when the stack has already been moved.
std::string CMessageBuilder::Move(CHexLocation from, CHexLocation to) const {
    std::ostringstream out;
    out << ToChar(MessageLetter::kMove) << from.m_column << ' ' << from.m_row << ' ';
    m_battle.WriteHex(out, from);
    // The leading blank keeps the end of the first record apart from the second hex's column.
    out << ' ' << to.m_column << ' ' << to.m_row << ' ';
    m_battle.WriteHex(out, to);
    return std::move(out).str();
}

std::string CMessageBuilder::Report(CHexLocation hex, std::string_view text) {
    std::string message = MessageText(MessageLetter::kReport);
    AppendHex(message, hex);
    message += ' ';
    message += text;
    return message;
}

std::string CMessageBuilder::SideReport(int side, std::string_view text) {
    std::string message = Letter(MessageLetter::kSideReport, side);
    message += ' ';
    message += text;
    return message;
}

std::string CMessageBuilder::Timer(int minutes) {
    return Letter(MessageLetter::kTimer, minutes);
}

std::string CMessageBuilder::Chat(bool sideOnly, bool sameSide, std::string_view text) {
    std::string message = MessageText(MessageLetter::kChat);
    // Each flag is exactly one character with no blank around it, and the text starts right after
    // the second. For the side only, from a player of another side, "hi" becomes "c10hi".
    message += sideOnly ? '1' : '0';
    message += sameSide ? '1' : '0';
    message += text;
    return message;
}

std::string CMessageBuilder::SideAssignment(int side, std::uint32_t id, std::string_view name) {
    // The side comes before the id here, as in SideChange, while Join writes the id first: side 1
    // and id 7 give "d1 7 " here but "e7 1 " there.
    return Named(MessageLetter::kSideAssignment, side, id, name);
}

std::string CMessageBuilder::Join(std::uint32_t id, int side, std::string_view name) {
    return Named(MessageLetter::kJoin, id, side, name);
}

std::string CMessageBuilder::Ready(std::uint32_t id) {
    // Letter is not used because it takes an int, which cannot hold the upper half of the unsigned
    // ids.
    return MessageText(MessageLetter::kReady) + std::to_string(id);
}

std::string CMessageBuilder::EncryptionKey(std::string_view key) {
    std::string message = MessageText(MessageLetter::kEncryptionKey);
    // The key is appended as it stands, with no separator or length before it.
    message += key;
    return message;
}

std::string CMessageBuilder::SwapSides() {
    return MessageText(MessageLetter::kSwapSides);
}

std::string CMessageBuilder::Assignments(int side, std::uint32_t id,
                                         const CUnitList& organisations) const {
    std::string message = Letter(MessageLetter::kAssignments, side);
    message += ' ';
    message += std::to_string(id);
    message += ' ';
    // The count tells how many path lines follow. Side 1, id 7 and an empty list give "t1 7 0".
    message += std::to_string(organisations.GetCount());
    for (const auto& node : organisations) {
        // The line end goes before each path, so the message does not finish with one.
        message += '\n';
        message += m_battle.m_oob.GetPath(node.m_item).str();
    }
    return message;
}

std::string CMessageBuilder::SideChange(int side, std::uint32_t id, std::string_view name) {
    return Named(MessageLetter::kSideChange, side, id, name);
}

std::string CMessageBuilder::Promotion(int position, int side) {
    std::string message = Letter(MessageLetter::kPromotion, position);
    message += ' ';
    message += std::to_string(side);
    return message;
}

std::string CMessageBuilder::TimerWarning() {
    return MessageText(MessageLetter::kTimerWarning);
}

std::string CMessageBuilder::Refusal(MessageLetter refused, std::string_view why) {
    std::string message = MessageText(MessageLetter::kRefusal);
    // The refused letter follows the opening one directly: a refused kMove starts "Rx ", and the
    // reason takes up the rest.
    message += ToChar(refused);
    message += ' ';
    message += why;
    return message;
}
