/*
 * Turns one received battle message into changes of the battle and effects on the screen. Apply
 * picks a handler by the letter, asks whether the sender may send it, sets up the rules for a
 * checked sender and runs the handler over the text after the letter. A handler usually reads its
 * fields, asks the sender's unit rule and the phase rules, and writes to the battle only after
 * both let it pass. A handler's false means malformed unless Refuse has noted a reason. The rules,
 * the text and the reason are members that serve one message at a time, so a call of Apply must
 * end before the next begins on the same object.
 */
#include "net/MessageApplier.h"

#include <optional>
#include <string>

#include "ai/Battle.h"
#include "net/MessageEffects.h"
#include "net/MessageFields.h"
#include "net/MessageLetter.h"

namespace {

// The record at a 1-based position of a list, 0 naming the last; null for any other position.
template <class List>
auto* RecordAt(List& list, int position) {
    if (position == 0) {
        return list.GetLast();
    }
    // A position past the end runs onto the null after the last record: in a list of two, position
    // 3 steps to the second record, then to null, and the loop stops there.
    auto* node = position > 0 ? list.GetFirst() : nullptr;
    for (int i = 1; node && i < position; ++i) {
        node = node->m_next;
    }
    return node;
}

// The hex a report without a hex of its own is shown at.
CHexLocation CentreHex(const CHexMap& map) {
    return CHexLocation(map.GetWidth() / 2, map.GetHeight() / 2);
}

}  // namespace

// An empty message or an unlisted letter returns the default result, kIgnored with no delay,
// before the sender is asked anything.
CMessageResult CMessageApplier::Apply(std::string_view message) {
    if (message.empty()) {
        return {};
    }
    using Handler = bool (CMessageApplier::*)(CMessageFields&);
    // The switch only chooses. No handler runs until the sender's check after it has passed, so a
    // new letter added here comes under that check too.
    Handler handler = nullptr;
    const MessageLetter letter = LetterOf(message);
    switch (letter) {
        case MessageLetter::kMeleeHex:
            handler = &CMessageApplier::ReceiveMeleeHex;
            break;
        case MessageLetter::kObjectiveValue:
            handler = &CMessageApplier::ReceiveObjectiveValue;
            break;
        case MessageLetter::kFireResult:
            handler = &CMessageApplier::ReceiveFireResult;
            break;
        case MessageLetter::kHexChange:
            handler = &CMessageApplier::ReceiveHexChange;
            break;
        case MessageLetter::kHexStack:
            handler = &CMessageApplier::ReceiveHexStack;
            break;
        case MessageLetter::kArrival:
            handler = &CMessageApplier::ReceiveReinforcementArrival;
            break;
        case MessageLetter::kLossRecords:
            handler = &CMessageApplier::ReceiveLossRecords;
            break;
        case MessageLetter::kStackChange:
            handler = &CMessageApplier::ReceiveStackChange;
            break;
        case MessageLetter::kPhaseAdvance:
            handler = &CMessageApplier::ReceivePhaseAdvance;
            break;
        case MessageLetter::kPlacement:
            handler = &CMessageApplier::ReceivePlacement;
            break;
        case MessageLetter::kFullState:
            handler = &CMessageApplier::ReceiveFullState;
            break;
        case MessageLetter::kBattleTotals:
            handler = &CMessageApplier::ReceiveBattleTotals;
            break;
        case MessageLetter::kRelease:
            handler = &CMessageApplier::ReceiveRelease;
            break;
        case MessageLetter::kMove:
            handler = &CMessageApplier::ReceiveMove;
            break;
        case MessageLetter::kReport:
            handler = &CMessageApplier::ReceiveReport;
            break;
        case MessageLetter::kRemoteReport:
            handler = &CMessageApplier::ReceiveRemoteReport;
            break;
        case MessageLetter::kSideReport:
            handler = &CMessageApplier::ReceiveSideReport;
            break;
        default:
            return {};
    }
    // Who sent it is asked before anything is read.
    m_refusal = m_sender.Refusal(letter);
    // Null means the letter is allowed. The assignment has also cleared a reason left by the
    // previous message, which a plain failure would otherwise report as its own.
    if (m_refusal != nullptr) {
        return {MessageOutcome::kRefused, 0, m_refusal};
    }
    // A session's message is judged by what its sender did in the phase so far.
    CPeerActions unrecorded;
    CPeerActions& actions = m_actions != nullptr ? *m_actions : unrecorded;
    std::optional<CPeerRules> rules;
    CPeerActions::CRecord* record = nullptr;
    std::optional<CPeerActions::CRecord> before;
    if (m_sender.IsChecked()) {
        record = &actions.Of(m_sender.GetId(), m_battle.m_clock);
        // Kept so that the record can be put back when the handler answers false. A message can
        // pass its judgement and still fail afterwards, as loss records do when the list cannot be
        // read.
        before = *record;
        rules.emplace(m_battle, m_sender, *record);
    }
    // The rules live in this call's frame, so the member must be null again before Apply returns.
    m_rules = rules ? &*rules : nullptr;
    // A view into the caller's buffer, not a copy. The handler's reader and the judging of loss
    // records both start from this same text.
    m_fields = message.substr(1);
    CMessageFields fields(m_fields);
    const bool handled = (this->*handler)(fields);
    // Must be read after the handler, not before. ReceiveFullState sets m_rules to null when it
    // clears the senders' actions; the record pointer may then no longer be good, and this keeps
    // the restoring below from writing through it.
    const bool judged = m_rules != nullptr;
    m_rules = nullptr;
    if (!handled) {
        // A message dropped began nothing.
        if (judged) {
            *record = *before;
        }
        if (m_refusal != nullptr) {
            return {MessageOutcome::kRefused, 0, m_refusal};
        }
        return {MessageOutcome::kFailed, 0};
    }
    // A battle read whole is on show as long as an action: the first move after it is seen
    // from where it started, not over the position the viewer had before.
    const bool paced = letter == MessageLetter::kMeleeHex || letter == MessageLetter::kFireResult ||
                       letter == MessageLetter::kMove || letter == MessageLetter::kFullState;
    // A move answers 500 ms, a phase advance 0.
    return {MessageOutcome::kApplied, paced ? kActionDelay : 0};
}

// Only the pointer is kept, and Apply hands it out in its result, so the reason must be text that
// outlives the call, as a literal does. It must not be null, or Apply would take the refusal for a
// malformed message.
bool CMessageApplier::Refuse(const char* why) {
    m_refusal = why;
    return false;
}

bool CMessageApplier::ReceiveMeleeHex(CMessageFields& fields) {
    CHexLocation hex;
    if (!fields.ReadHex(hex) || !m_battle.m_map.IsOnMap(hex) || !fields.AtEnd()) {
        return false;
    }
    // The sender's own rule is asked for every message that gets here, while Judged has rules to
    // ask only for a checked sender and lets a log's message through.
    if (const char* why = m_sender.RefuseMelee(m_battle, hex)) {
        return Refuse(why);
    }
    if (const char* why = Judged([hex](CPeerRules& r) { return r.JudgeMelee(hex); })) {
        return Refuse(why);
    }
    // The jump comes first, so that the effects play on a map that already shows the hex. The
    // handler itself changes nothing in the battle and does not mark it modified.
    if (m_effects.ShouldScrollToAction(hex)) {
        m_effects.JumpToHexForced(hex);
    }
    m_effects.PlayMeleeEffects(hex);
    return true;
}

bool CMessageApplier::ReceiveObjectiveValue(CMessageFields& fields) {
    CHexLocation hex;
    int value = 0;
    // A correct sender writes only exit objectives, whose values are below 0.
    if (!fields.ReadHex(hex) || !m_battle.m_map.IsOnMap(hex) || !fields.ReadInt(value) ||
        value >= 0 || !fields.AtEnd()) {
        return false;
    }
    if (const char* why =
            Judged([hex, value](CPeerRules& r) { return r.JudgeObjective(hex, value); })) {
        return Refuse(why);
    }
    CObjective& objective = m_battle.m_objectives.At(hex.m_column, hex.m_row);
    objective.m_value = value;
    // The owner is compared with -1 first, because the fog of war is asked for by side and -1 is
    // none. Under the owner's fog the value still changes, only the hex information is not
    // refreshed.
    if (objective.m_owner != -1 && !m_battle.IsFogOfWar(objective.m_owner)) {
        m_effects.UpdateHexInfo(hex);
    }
    m_effects.SetModified();
    return true;
}

bool CMessageApplier::ReceiveFireResult(CMessageFields& fields) {
    std::string_view path;
    int facing = 0;
    int counter = 0;
    CHexLocation firer;
    int direction = 0;
    CHexLocation target;
    // The order of the reads is the order of the fields in the message: path, facing, counter,
    // firer's hex, direction, target hex. The reader moves on with each call, so the calls cannot
    // be reordered.
    if (!fields.ReadWord(path) || !fields.ReadInt(facing) || !fields.ReadInt(counter) ||
        !fields.ReadHex(firer) || !fields.ReadInt(direction) || !fields.ReadHex(target) ||
        !fields.AtEnd()) {
        return false;
    }
    const COobNode* unit = m_battle.m_oob.FindByExactPath(CText(path));
    // Only a combat unit or a gun fires; the animation needs one.
    if (!unit || (unit->GetType() != kOobUnit && unit->GetType() != kOobGun) ||
        !m_battle.m_map.IsOnMap(firer) || !m_battle.m_map.IsOnMap(target)) {
        return false;
    }
    if (const char* why = m_sender.RefuseFirer(*unit)) {
        return Refuse(why);
    }
    if (const char* why = Judged(
            [unit, firer, target](CPeerRules& r) { return r.JudgeFire(*unit, firer, target); })) {
        return Refuse(why);
    }
    m_battle.SpotHex(firer.m_column, firer.m_row);
    // The fire line stays in the battle only until ClearFireLine below. It is drawn before the
    // animation, and the hexes between are redrawn after the clearing, since a redraw before it
    // would show the line again. The facing, counter and direction were read without a range, so
    // each passes through SanitiseDirection before use.
    m_battle.SetFireLine(SanitiseDirection(counter), firer, SanitiseDirection(direction), target);
    m_effects.RedrawFireLine();
    if (m_effects.ShouldScrollToAction(target)) {
        m_effects.JumpToHexForced(target);
    }
    m_effects.AnimateFireFrom(unit, SanitiseDirection(facing), firer, target);
    m_battle.ClearFireLine();
    m_effects.RedrawBetweenHexes(firer, target);
    m_effects.SetModified();
    return true;
}

// The common path of the letters that replace one hex. The contents are read into a local record,
// so a false answer leaves the battle's hex alone, though the caller's hex may already hold the
// location read. Showing the change and marking the battle modified are left to the caller, since
// the letters differ in that.
bool CMessageApplier::ReplaceHex(CMessageFields& fields, MessageLetter letter, bool applySpotting,
                                 HexRule rule, CHexLocation& hex) {
    CHexContents contents;
    if (!fields.ReadHex(hex) || !m_battle.m_map.IsOnMap(hex) ||
        !m_battle.ReadHexContents(fields.Stream(), contents) || !fields.AtEnd()) {
        return false;
    }
    if (rule != nullptr) {
        if (const char* why = (m_sender.*rule)(m_battle, hex, contents.m_entries)) {
            return Refuse(why);
        }
    }
    // The judgement fills this with the units that the new contents bring in and the hexes they
    // stood in. For a log's message nothing is judged, the list stays empty and Vacate does
    // nothing.
    CPeerRules::CVacated vacated;
    if (const char* why = Judged([&](CPeerRules& r) {
            return r.JudgeHex(letter, hex, CHexView::Of(contents), vacated);
        })) {
        return Refuse(why);
    }
    // Both changes wait for the judgement: the new contents go in, then the units named in the
    // list leave their old hexes, so that they do not stand in two places.
    m_battle.ApplyHexContents(hex, contents, applySpotting);
    Vacate(vacated);
    return true;
}

void CMessageApplier::Vacate(const CPeerRules::CVacated& vacated) {
    for (const auto& [hex, unit] : vacated) {
        const CStackList* stack = m_battle.GetStackList(hex.m_column, hex.m_row);
        // Counts along with the entries from 1, as RemoveEntries takes positions and not pointers:
        // a unit found as the third entry is removed as position 3.
        int position = 1;
        for (const CStackEntry* entry = stack ? stack->GetFirst() : nullptr; entry != nullptr;
             entry = entry->m_next, ++position) {
            if (IsSameUnit(*entry, unit)) {
                m_battle.RemoveEntries(hex.m_column, hex.m_row, {position});
                m_effects.RedrawHex(hex);
                // The loop has to end here, as the entry it stands on has just been removed and
                // its link to the next must not be followed. A hex without a stack, or without the
                // unit, is passed over.
                break;
            }
        }
    }
}

bool CMessageApplier::ReceiveHexChange(CMessageFields& fields) {
    CHexLocation hex;
    if (!ReplaceHex(fields, MessageLetter::kHexChange, false, &CMessageSender::RefuseHexChange,
                    hex)) {
        return false;
    }
    // A change out of the viewer's sight is applied to the battle but not redrawn.
    if (m_effects.IsHexVisibleToViewer(hex)) {
        m_effects.RedrawHex(hex);
    }
    m_effects.SetModified();
    return true;
}

// Differs from the other two hex letters in applying the spotting with the contents, in having no
// unit rule, and in redrawing the hex without asking whether the viewer sees it.
bool CMessageApplier::ReceiveHexStack(CMessageFields& fields) {
    CHexLocation hex;
    // The phase's checks, a new battle and placements change any unit of either side.
    if (!ReplaceHex(fields, MessageLetter::kHexStack, true, nullptr, hex)) {
        return false;
    }
    m_effects.RedrawHex(hex);
    m_effects.SetModified();
    return true;
}

bool CMessageApplier::ReceiveReinforcementArrival(CMessageFields& fields) {
    int position = 0;
    if (!fields.ReadInt(position) || !fields.AtEnd()) {
        return false;
    }
    // A position outside the list does nothing and is no error.
    if (CReinforcementGroup* group = RecordAt(m_battle.m_reinforcements, position)) {
        if (const char* why = Judged([group](CPeerRules& r) { return r.JudgeArrival(*group); })) {
            return Refuse(why);
        }
        // Reached only with a group found and allowed. For a position outside the list the battle
        // is not marked modified, though the message still counts as applied.
        m_battle.ArriveGroup(group);
        m_effects.SetModified();
    }
    return true;
}

bool CMessageApplier::ReceiveLossRecords(CMessageFields& fields) {
    // Judged from the raw text, because the reader below replaces the battle's list as it reads;
    // afterwards the old list would be gone and a refusal could not leave it as it was. The
    // judging uses m_fields and does not move the handler's reader.
    if (const char* why = Judged([this](CPeerRules& r) { return r.JudgeLosses(m_fields); })) {
        return Refuse(why);
    }
    // The record reader replaces the list only when the whole list was read.
    if (!m_battle.ReadEliminated(fields.Stream())) {
        return false;
    }
    m_effects.SetModified();
    return true;
}

bool CMessageApplier::ReceiveStackChange(CMessageFields& fields) {
    CHexLocation hex;
    if (!ReplaceHex(fields, MessageLetter::kStackChange, false, &CMessageSender::RefuseStackChange,
                    hex)) {
        return false;
    }
    m_battle.SpotHex(hex.m_column, hex.m_row);
    // The hex is either jumped to or redrawn, not both; the redraw is for a visible hex that the
    // view does not move to.
    if (m_effects.ShouldScrollToAction(hex)) {
        m_effects.JumpToHexForced(hex);
    } else if (m_effects.IsHexVisibleToViewer(hex)) {
        m_effects.RedrawHex(hex);
    }
    m_effects.SetModified();
    return true;
}

// The letter carries no fields, so there is nothing to judge here: whether the sender may advance
// the phase was settled in Apply by the letter alone.
bool CMessageApplier::ReceivePhaseAdvance(CMessageFields& fields) {
    if (!fields.AtEnd()) {
        return false;
    }
    m_effects.AdvancePhase();
    return true;
}

bool CMessageApplier::ReceivePlacement(CMessageFields& fields) {
    int position = 0;
    if (!fields.ReadInt(position) || !fields.AtEnd()) {
        return false;
    }
    CUnitGroupList& arrived = m_battle.GetArrivedList(-1);
    CUnitGroupNode* group = RecordAt(arrived, position);
    // Unlike an arrival or a release, a placement whose position names no group fails the message.
    if (!group) {
        return false;
    }
    if (const char* why =
            Judged([group](CPeerRules& r) { return r.JudgePlacement(group->m_group); })) {
        return Refuse(why);
    }
    // The judgement reads the group, so it has to come before the removal, and the pointer must
    // not be used after it.
    arrived.Remove(group);
    m_effects.SetModified();
    return true;
}

bool CMessageApplier::ReceiveFullState(CMessageFields& fields) {
    int senderSide = 0;
    if (!fields.ReadInt(senderSide, 0, 1) || !fields.ReadLineEnd()) {
        return false;
    }
    // Asked before the text is read, so that a battle sent for the wrong side costs no trial
    // reading.
    if (const char* why = m_sender.RefuseFullStateSide(senderSide)) {
        return Refuse(why);
    }
    // The whole battle as the sender's copy holds it, with the computer opponent's part and
    // the fog of war of both sides. The map window and the information area point at the live
    // battle, so it cannot be swapped: a scratch copy reads the text first, and the live one
    // only a text known to read.
    const std::string_view text = fields.ReadRest();
    {
        CBattle scratch;
        // The trial must read under the same data folder as the live battle, or its success would
        // say little about the live reading.
        scratch.SetDataFolder(m_battle.GetDataFolder());
        CMessageFields trial(text);
        if (!scratch.ReadBattle(trial.Stream())) {
            return false;
        }
        // The host's battle is the session's; another copy's may differ from this one only as
        // its orders could have made it.
        if (const char* why = Judged([&](CPeerRules& r) {
                // A unit that stands twice is refused from any judged sender, the host included.
                // If none does, the host's battle passes with null and another sender's goes on to
                // the full comparison with the live battle, which is still unchanged at this
                // point.
                const char* twice = CPeerRules::JudgeUnitsOnce(scratch);
                return twice != nullptr || m_sender.IsHost() ? twice : r.JudgeFullState(scratch);
            })) {
            return Refuse(why);
        }
    }
    // A new reader over the same text, since the trial's has already moved through it. The scratch
    // battle is gone by now, its block having ended.
    CMessageFields battle(text);
    if (!m_battle.ReadBattle(battle.Stream())) {
        return false;
    }
    // What the senders had begun belongs to the battle that is gone; the host's new battle may
    // send its changed hexes after it.
    if (m_rules != nullptr && m_actions != nullptr) {
        // The rules were built on a record that the next line clears away, so they must not be
        // asked again for this message. The null also tells Apply not to put the old record back.
        m_rules = nullptr;
        m_actions->Clear();
        // Looked up only after the reading, so that the new record is filed under the clock of the
        // battle just read and not of the one replaced. The flag is true for the host alone.
        m_actions->Of(m_sender.GetId(), m_battle.m_clock).m_newBattle = m_sender.IsHost();
    }
    return m_effects.OnFullStateRead(senderSide);
}

bool CMessageApplier::ReceiveBattleTotals(CMessageFields& fields) {
    // The reader takes all or nothing; the totals read are judged against those they replace.
    const std::array<int, 2> ammunition = m_battle.m_artilleryAmmunition;
    const std::array<int, 8> tallies = m_battle.m_lossTallies;
    if (!m_battle.ReadAmmunitionAndLosses(fields.Stream())) {
        return false;
    }
    const std::array<int, 2> newAmmunition = m_battle.m_artilleryAmmunition;
    const std::array<int, 8> newTallies = m_battle.m_lossTallies;
    // The old values go back before the judging, because the rules look at the live battle. If 10
    // was read over 12, they find 12 in the battle and get 10 as the argument, and a refusal
    // leaves 12 in place with nothing more to undo.
    m_battle.m_artilleryAmmunition = ammunition;
    m_battle.m_lossTallies = tallies;
    if (const char* why =
            Judged([&](CPeerRules& r) { return r.JudgeTotals(newAmmunition, newTallies); })) {
        return Refuse(why);
    }
    m_battle.m_artilleryAmmunition = newAmmunition;
    m_battle.m_lossTallies = newTallies;
    m_effects.SetModified();
    return true;
}

bool CMessageApplier::ReceiveRelease(CMessageFields& fields) {
    int position = 0;
    if (!fields.ReadInt(position) || !fields.AtEnd()) {
        return false;
    }
    if (CReleaseRecord* record = RecordAt(m_battle.m_releases, position)) {
        if (const char* why = Judged([record](CPeerRules& r) { return r.JudgeRelease(*record); })) {
            return Refuse(why);
        }
        // Later records move up when one goes: after position 1 is removed, the former second
        // record answers to 1. Release messages therefore have to be applied in the order they
        // were sent.
        m_battle.m_releases.Remove(record);
        m_effects.SetModified();
    }
    return true;
}

bool CMessageApplier::ReceiveMove(CMessageFields& fields) {
    // Both hexes are read and checked before either changes.
    CHexLocation from;
    CHexLocation to;
    CHexContents fromContents;
    CHexContents toContents;
    // The message holds the start hex and its contents, then the end hex and its contents. One
    // reader runs through all four, so the second hex can be read only once the first contents
    // have been taken whole.
    if (!fields.ReadHex(from) || !m_battle.m_map.IsOnMap(from) ||
        !m_battle.ReadHexContents(fields.Stream(), fromContents) || !fields.ReadHex(to) ||
        !m_battle.m_map.IsOnMap(to) || !m_battle.ReadHexContents(fields.Stream(), toContents) ||
        !fields.AtEnd()) {
        return false;
    }
    if (const char* why =
            m_sender.RefuseMove(m_battle, from, fromContents.m_entries, to, toContents.m_entries)) {
        return Refuse(why);
    }
    if (const char* why = Judged([&](CPeerRules& r) {
            return r.JudgeMove(from, CHexView::Of(fromContents), to, CHexView::Of(toContents));
        })) {
        return Refuse(why);
    }
    // Both hexes are replaced without spotting; the end hex is spotted once, after both hold their
    // new contents.
    m_battle.ApplyHexContents(from, fromContents, false);
    m_battle.ApplyHexContents(to, toContents, false);
    // The enemy may spot the units where they arrived.
    m_battle.SpotHex(to.m_column, to.m_row);
    // The hot spot follows the move when the viewer may watch it.
    if (m_effects.ShouldScrollToAction(to)) {
        // The jump goes to the end hex, so a start hex in sight is redrawn on its own first, or it
        // could go on showing the units that left.
        if (m_effects.IsHexVisibleToViewer(from)) {
            m_effects.RedrawHex(from);
        }
        m_effects.JumpToHexForced(to);
    } else if (m_effects.ShouldScrollToAction(from)) {
        // Reached when the end hex is not one to scroll to but the start is: the view then goes to
        // where the move began.
        m_effects.JumpToHexForced(from);
    } else {
        for (CHexLocation hex : {from, to}) {
            if (m_effects.IsHexVisibleToViewer(hex)) {
                m_effects.RedrawHex(hex);
            }
        }
    }
    // An objective taken shows its new owner.
    if (m_battle.m_objectives.At(to.m_column, to.m_row).m_value > 0 &&
        m_effects.ShowsObjectives()) {
        m_effects.RedrawHex(to);
    }
    // The battle has changed.
    m_effects.SetModified();
    return true;
}

bool CMessageApplier::ReceiveReport(CMessageFields& fields) {
    CHexLocation hex;
    // One blank parts the hex from the text. The rest is taken as it stands, with its own blanks
    // and line ends, so there is no check for the end.
    if (!fields.ReadHex(hex) || !fields.ReadBlank()) {
        return false;
    }
    // A report about no hex on the map (none included) is shown as one without a hex.
    ShowReport(m_battle.m_map.IsOnMap(hex) ? hex : CentreHex(m_battle.m_map), fields.ReadRest());
    return true;
}

bool CMessageApplier::ReceiveRemoteReport(CMessageFields& fields) {
    ShowReport(CentreHex(m_battle.m_map), fields.ReadRest());
    return true;
}

bool CMessageApplier::ReceiveSideReport(CMessageFields& fields) {
    int side = 0;
    if (!fields.ReadInt(side, 0, 1) || !fields.ReadBlank()) {
        return false;
    }
    const std::string_view text = fields.ReadRest();
    // A report for the other side is well formed and counts as applied; it is just not shown here.
    if (side == m_effects.GetLocalSide()) {
        m_effects.ShowCommandReport(std::string(text));
    }
    return true;
}

void CMessageApplier::ShowReport(CHexLocation hex, std::string_view text) {
    const std::size_t end = text.find('\n');
    // A single line end at the very end still makes one line: a text of three letters and a line
    // end has its end at 3 and a size of 4, and goes onto the map without it. With no line end at
    // all, the substring takes the whole text, even an empty one.
    if (end == std::string_view::npos || end + 1 == text.size()) {
        m_effects.ShowOnMapResult(hex, std::string(text.substr(0, end)));
        return;
    }
    std::string lines(text);
    // The text holds a line end here, so it is not empty and has a last character. The report box
    // gets every line closed by a line end, the last included; the hex plays no part in this case.
    if (lines.back() != '\n') {
        lines += '\n';
    }
    m_effects.ShowRemoteReport(lines);
}
