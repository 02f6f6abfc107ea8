/*
 * Keeps the two sides' player lists of a network game, and with them who commands a side, which
 * organisations a player orders, who is done with the phase, and the turn timer. The head of a
 * side's list is its commander. A change is normally made in m_players first, then shown in the
 * multi-player dialog and the map highlight, then sent to the peers through SendPlayersMessage.
 * The play mode and local side must be set before ResetPlayers, because a host enters itself
 * there. Without a link the ownership checks let everything through.
 */
#include "game/modes/MainFrameModes.h"

#include <algorithm>
#include <string>

#include "ai/Battle.h"
#include "display/windows/HighlightWindow.h"
#include "display/windows/MapWindow.h"
#include "engine/GameClock.h"
#include "engine/OrderOfBattle.h"
#include "engine/StackEntry.h"
#include "game/frame/GameStatusBar.h"
#include "game/modes/CommDialog.h"
#include "game/modes/KeyDialog.h"
#include "game/modes/MultiDialog.h"
#include "game/modes/TimerDialog.h"
#include "net/MessageBuilder.h"
#include "net/NetLink.h"
#include "platform/core/Application.h"
#include "platform/ui/MessageBox.h"

namespace {

constexpr const char* kMultiPlayerCaption = "Multi-Player Message";
constexpr const char* kNoSelection = "No selections have been made for assignment";
constexpr const char* kOtherSide = "Cannot make assignments for other side";
constexpr const char* kAcrossSides = "Cannot make assignments across sides";
constexpr const char* kNotCommander = "Only the commander of your side can make assignments";
constexpr const char* kNotHost = "Only the host can promote players or switch their sides";
constexpr const char* kTimerNeedsNetwork = "Timer can only be established under network play";
constexpr const char* kTimerNeedsHost = "Only the modem host can establish timer";

// The control icon's states.
constexpr int kIconNone = 0;
constexpr int kIconLocal = 1;
// The two warning states double as the turn timer's memory: OnTurnTimer reads the icon back to
// tell its second firing, which ends the phase, from its first, which only warns.
constexpr int kIconLocalWarning = 2;
constexpr int kIconRemoteWarning = 3;
constexpr int kIconRemote = 4;

constexpr std::int64_t kMinuteMs = 60000;
// A forced advance that falls into a modal loop (a box, a dialog) waits this long and tries
// again, so that the phase never ends under an open dialog.
constexpr std::uint32_t kModalRetryMs = 1000;

// Replaces the target's contents rather than adding to them. The two must be different lists,
// since the target is emptied before the source is read. Only pointers are copied; the
// organisations stay in the order of battle.
void CopyUnits(const CUnitList& from, CUnitList& to) {
    to.RemoveAll();
    for (const CUnitList::Node& item : from) {
        to.Append(item.m_item);
    }
}

// Takes the first entry of the organisation out of the list; false when it holds none.
bool RemoveUnit(CUnitList& list, const COobNode* organisation) {
    for (CUnitList::Node& item : list) {
        if (item.m_item == organisation) {
            // Returning at once matters: the loop must not step on from a node that has just been
            // taken out of the list.
            list.Remove(&item);
            return true;
        }
    }
    return false;
}

}  // namespace

// The link as the players' rules see it; tests put a stand-in in its place.

bool CMainFrameModes::HasPlayersLink() const {
    return m_linkStandIn != nullptr || m_session->HasLink();
}

std::uint32_t CMainFrameModes::LocalPlayerId() const {
    return m_linkStandIn ? m_linkStandIn->m_localId : GetLocalPlayerId();
}

void CMainFrameModes::SendPlayersMessage(std::uint32_t id, std::string_view text) {
    if (m_linkStandIn != nullptr) {
        m_linkStandIn->m_sent.emplace_back(id, std::string(text));
    } else if (id == 0) {
        SendMessage(text);
    } else {
        SendToPlayer(id, text);
    }
}

// Appends without clearing, so the caller must pass an empty list if it wants just this side's
// organisations. The entries point into the current battle's order of battle and have to be
// rebuilt when another battle is read.
void CMainFrameModes::AssignAllTopLevel(int side, CUnitList& organisations) const {
    for (COobNode& node : GetBattle().m_oob.GetTopLevel()) {
        if (node.m_side == side) {
            organisations.Append(&node);
        }
    }
}

bool CMainFrameModes::IsShowingCommandedUnits() {
    return GetMapWindow().GetHighlightType() == kHighlightCommandedUnits;
}

int CMainFrameModes::GetControlIcon() {
    const CGameStatusBar* bar = GetGameStatusBar();
    return bar != nullptr ? bar->GetControlIcon() : kIconNone;
}

void CMainFrameModes::SetControlIcon(int state) {
    if (CGameStatusBar* bar = GetGameStatusBar()) {
        bar->SetControlIcon(state);
    }
}

void CMainFrameModes::RefreshMultiDialog() {
    if (m_multiDialog) {
        m_multiDialog->RefreshPlayers();
        m_multiDialog->RefreshTrees();
    }
}

void CMainFrameModes::SetMultiCommanderState(bool commander) {
    if (m_multiDialog) {
        m_multiDialog->SetCommanderState(commander);
    }
}

void CMainFrameModes::ShowMultiPlayerMessage(std::string_view text) {
    ShowSessionBox(std::string(text), kMultiPlayerCaption);
}

// Players and their lists.

void CMainFrameModes::SetLocalSide(int side) {
    const bool changed = side != m_localSide;
    m_localSide = side;
    if (changed && HasPlayersLink()) {
        SwapPlayerLists();
        SendPlayersMessage(0, CMessageBuilder::SwapSides());
    }
}

// Starts a session's bookkeeping from nothing. A caller ends here with both lists empty and its
// dialog states off. The host goes on to add itself, and being the first of its side it becomes
// commander with all of that side's top-level organisations.
void CMainFrameModes::ResetPlayers() {
    m_players[0].Clear();
    m_players[1].Clear();
    m_peerActions.Clear();
    RefreshMultiDialog();
    if (m_multiDialog) {
        m_multiDialog->SetHostState(false);
        m_multiDialog->SetCommanderState(false);
    }
    m_scrollToAction = true;
    UpdateTurnTimer();
    if (GetPlayMode() != kNetworkHost) {
        return;
    }
    CText name;
    if (m_linkStandIn != nullptr) {
        name = m_linkStandIn->m_localName;
    } else if (m_session->HasLink()) {
        name = m_session->GetPlayerName();
    }
    AddPlayer(name, m_localSide, LocalPlayerId());
    if (m_multiDialog) {
        m_multiDialog->SetHostState(true);
        m_multiDialog->SetCommanderState(true);
    }
}

void CMainFrameModes::AddPlayer(const CText& name, int side, std::uint32_t id) {
    // A player is in one list at most.
    RemovePlayer(id);
    // The first of a side is its commander and starts with the whole side.
    CPlayerList& list = GetPlayers(side);
    // Must be read before the append, after which the list is no longer empty. Removing the player
    // first also counts: someone who was alone on this side and is added to it again is once more
    // the first.
    const bool first = list.IsEmpty();
    CPlayerRecord& record = list.Append(id, name);
    if (first) {
        AssignAllTopLevel(side, record.m_organisations);
    }
    if (m_multiDialog) {
        m_multiDialog->AddPlayer(record, side);
    }
    // The host tells everybody; a caller who alone plays the other side commands it, and
    // his key protects the host's saved battle.
    if (GetPlayMode() == kNetworkHost) {
        SendPlayersMessage(0, CMessageBuilder::SideAssignment(side, id, name.str()));
    } else if (!m_sameSideAsHost && id == LocalPlayerId() && list.GetCount() == 1) {
        ShowMultiPlayerMessage("You are the Commander for your side");
        SetMultiCommanderState(true);
        // The key dialog is queued instead of opened here, as this can run while a message is
        // still being handled; OnSystemMessage, for one, runs the queued prompts only after its
        // message is done. The side and the host's id are read when the prompt runs, not when it
        // is queued.
        QueueSessionPrompt([this] {
            CKeyDialog dialog(m_localSide);
            const bool ok = dialog.DoModal(this) == platform::kIdOk;
            const std::string key = ok ? dialog.GetKey().str() : std::string();
            const std::uint32_t host = m_linkStandIn ? m_linkStandIn->m_hostId : GetHostPlayerId();
            SendPlayersMessage(host, CMessageBuilder::EncryptionKey(key));
        });
    }
    // With company on the other side, its actions no longer pull the view around.
    if ((side & 1) != m_localSide && list.GetCount() > 1) {
        m_scrollToAction = false;
    }
}

// Looks in both lists, so the caller need not know the side. An id that is in neither list only
// loses its chat allowance and causes a refresh of the highlight.
void CMainFrameModes::RemovePlayer(std::uint32_t id) {
    m_chatAllowance.Forget(id);
    for (int side = 0; side < 2; ++side) {
        CPlayerList& list = m_players[side];
        const int index = list.Find(id);
        if (index < 0) {
            continue;
        }
        // The dialog is told before the record goes, because it is handed the record itself and
        // the index it still has.
        if (m_multiDialog) {
            m_multiDialog->RemovePlayer(*list.GetAt(index), index, side);
        }
        // The next in line now commands the side; a departure tells him so, a move to the other
        // side does not.
        list.Remove(id);
    }
    // The departed player's organisations are no longer commanded by anyone until they are
    // assigned again, so a highlight that shows ownership has to be rebuilt.
    if (IsShowingCommandedUnits()) {
        ShowPlayerUnits();
    }
}

// Brings one player up to date with both lists. Records go out in list order, which keeps the
// commander first. A player's side and name precede his organisations, since ApplyAssignments
// drops assignments for an id that has no record yet.
void CMainFrameModes::SendPlayerListsTo(std::uint32_t id) {
    const CMessageBuilder builder(GetBattle());
    for (int side = 0; side < 2; ++side) {
        for (const auto& record : m_players[side]) {
            SendPlayersMessage(
                id, CMessageBuilder::SideAssignment(side, record->m_id, record->m_name.str()));
            SendPlayersMessage(id,
                               builder.Assignments(side, record->m_id, record->m_organisations));
        }
    }
}

void CMainFrameModes::SwapPlayerLists() {
    m_players[0].Swap(m_players[1]);
    RefreshMultiDialog();
}

// Command is not stored anywhere; it follows from being first in the list. An empty side has no
// commander, so the answer is false. HandleSystemMessage compares the answers before and after a
// removal to notice that command has passed to the local player.
bool CMainFrameModes::IsLocalCommander(int side) const {
    const CPlayerRecord* first = GetPlayers(side).GetAt(0);
    return first != nullptr && first->m_id == LocalPlayerId();
}

// The records hold pointers to nodes of the order of battle, so both sides are rebuilt from the
// new battle before the dialog, the timer or the base class can use them.
bool CMainFrameModes::OnBattleLoaded() {
    // The organisations of the battle just read go back to the commanders.
    ResetSideAssignments(0);
    ResetSideAssignments(1);
    RefreshMultiDialog();
    UpdateTurnTimer();
    return CMainFrameSettings::OnBattleLoaded();
}

// The players and their order stay as they are. With three players on a side, index 0 receives
// every top-level organisation and indexes 1 and 2 are left with none, so earlier assignments do
// not survive a load.
void CMainFrameModes::ResetSideAssignments(int side) {
    CPlayerList& list = GetPlayers(side);
    for (int index = 0; index < list.GetCount(); ++index) {
        CUnitList& organisations = list.GetAt(index)->m_organisations;
        organisations.RemoveAll();
        if (index == 0) {
            AssignAllTopLevel(side & 1, organisations);
        }
    }
}

// Ownership of units.

std::int64_t CMainFrameModes::GetCommandingPlayer(const COobNode* organisation) const {
    if (organisation == nullptr || (organisation->m_side != 0 && organisation->m_side != 1)) {
        return -1;
    }
    const std::optional<std::uint32_t> id =
        GetPlayers(organisation->m_side).GetCommandingPlayer(organisation);
    return id ? static_cast<std::int64_t>(*id) : -1;
}

bool CMainFrameModes::IsEntryOwned(const CStackEntry& entry) const {
    if (!HasPlayersLink()) {
        return true;
    }
    // The host playing a side that has no player orders all of its units.
    if (IsStandingInForSideToMove() && entry.GetSide() == GetBattle().m_clock.m_side) {
        return true;
    }
    // An entry without a commanding player yields -1 here, which equals no 32-bit id, so nobody
    // owns it unless the host stands in for its side.
    return GetCommandingPlayer(entry.GetOrganisation()) ==
           static_cast<std::int64_t>(LocalPlayerId());
}

// True only when every selected entry is owned; one foreign unit in the selection refuses the
// whole of it. A selection that resolves to no entries counts as owned.
bool CMainFrameModes::AreSelectedUnitsOwned(std::span<const int> positions, int column,
                                            int row) const {
    if (!HasPlayersLink()) {
        return true;
    }
    const CSelection selection(positions.begin(), positions.end());
    const std::vector<CStackEntry*> entries = GetBattle().ResolveSelection(column, row, selection);
    return std::all_of(entries.begin(), entries.end(),
                       [this](const CStackEntry* entry) { return IsEntryOwned(*entry); });
}

// One owned entry is enough here, unlike AreSelectedUnitsOwned, which wants them all. Without a
// link the answer is true even for an empty hex; with one, a hex without a stack gives false.
bool CMainFrameModes::HexHasOwnUnit(int column, int row) const {
    if (!HasPlayersLink()) {
        return true;
    }
    const CStackList* stack = GetBattle().GetStackList(column, row);
    if (stack == nullptr) {
        return false;
    }
    for (const CStackEntry& entry : *stack) {
        if (IsEntryOwned(entry)) {
            return true;
        }
    }
    return false;
}

// Splits the local side's units into the local player's and those of his fellow players. Without a
// link both lists are left as they came in, so ShowPlayerUnits then hands the map two empty lists.
void CMainFrameModes::CollectPlayerUnits(CUnitList& own, CUnitList& others) const {
    if (!HasPlayersLink()) {
        return;
    }
    GetPlayers(m_localSide).CollectPlayerUnits(LocalPlayerId(), own, others);
}

void CMainFrameModes::ShowPlayerUnits() {
    CUnitList own;
    CUnitList others;
    CollectPlayerUnits(own, others);
    GetMapWindow().SetPlayerUnitLists(own, others);
}

// Phase readiness.

void CMainFrameModes::SendPlayerReady() {
    if (!HasPlayersLink()) {
        return;
    }
    CPlayerList& list = GetPlayers(m_localSide);
    if (CPlayerRecord* record = list.GetAt(list.Find(LocalPlayerId()))) {
        record->m_flags |= CPlayerRecord::kDone;
    }
    if (m_multiDialog) {
        m_multiDialog->RefreshFlags();
    }
    SendPlayersMessage(0, CMessageBuilder::Ready(LocalPlayerId()));
}

// The side only decides which list is searched first: side 3 gives the order 1, 0. Looking in the
// other list as well finds a player whose side differs from the one given.
void CMainFrameModes::MarkPlayerReady(std::uint32_t id, int side) {
    for (int list : {side & 1, (side & 1) ^ 1}) {
        if (CPlayerRecord* record = m_players[list].GetAt(m_players[list].Find(id))) {
            record->m_flags |= CPlayerRecord::kDone;
        }
    }
    if (m_multiDialog) {
        m_multiDialog->RefreshFlags();
    }
}

// The flags are cleared before the base class advances, while the clock still names the side whose
// phase is ending. Clearing them afterwards could hit the wrong side's players.
bool CMainFrameModes::AdvancePhase(bool local) {
    // The side to move starts its next phase with nobody done.
    for (const auto& record : GetPlayers(GetBattle().m_clock.m_side)) {
        record->m_flags &= ~CPlayerRecord::kDone;
    }
    if (m_multiDialog) {
        m_multiDialog->RefreshFlags();
    }
    return CMainFrameSettings::AdvancePhase(local);
}

// Assignments.

void CMainFrameModes::ApplyAssignments(std::uint32_t id, int side, const CUnitList& organisations) {
    CPlayerList& list = GetPlayers(side);
    bool found = false;
    for (int index = 0; index < list.GetCount(); ++index) {
        CPlayerRecord* record = list.GetAt(index);
        if (record->m_id != id) {
            continue;
        }
        found = true;
        CopyUnits(organisations, record->m_organisations);
        if (m_multiDialog) {
            m_multiDialog->UpdateRow(index, side & 1);
        }
    }
    if (!found) {
        return;
    }
    if (IsShowingCommandedUnits() && (side & 1) == m_localSide) {
        ShowPlayerUnits();
    }
    if (HasPlayersLink() && id == LocalPlayerId()) {
        OnMultiPlayerDialog();
        ShowMultiPlayerMessage("Your org assignments have been changed");
    }
}

// The position counts from 1, as PromoteRow sends row + 1: row 2 travels as position 3. Moving to
// the front is the whole promotion, and the organisations each player holds stay with him.
void CMainFrameModes::PromoteToCommander(int position, int side) {
    CPlayerList& list = GetPlayers(side);
    const int index = list.IndexOfPosition(position);
    if (index <= 0) {
        return;  // nobody there, or the commander already
    }
    // Both ids are taken before the move, because afterwards index 0 is already the promoted
    // player.
    const std::uint32_t former = list.GetAt(0)->m_id;
    const std::uint32_t promoted = list.GetAt(index)->m_id;
    list.MoveToFront(index);
    RefreshMultiDialog();
    // The host made this choice itself and needs no notice; the boxes are for a caller who gained
    // or lost command.
    if (GetPlayMode() == kNetworkHost || !HasPlayersLink()) {
        return;
    }
    if (former == LocalPlayerId()) {
        ShowMultiPlayerMessage("You have been demoted from Commander of your side");
        SetMultiCommanderState(false);
    } else if (promoted == LocalPlayerId()) {
        ShowMultiPlayerMessage("You have been promoted to Commander of your side");
        SetMultiCommanderState(true);
    }
}

void CMainFrameModes::ApplySideChange(int side, std::uint32_t id, const CText& name) {
    // The record itself moves by the host's 'd'; this tells the players.
    if (id == LocalPlayerId()) {
        m_localSide = side;
        m_sameSideAsHost = !m_sameSideAsHost;
        CBattle& battle = GetBattle();
        // The fog setting is read before either call changes it, then handed to the side left
        // behind. A move from side 0 to side 1 reads side 1's setting, turns side 1's off and
        // gives what was read to side 0.
        const bool formerFog = battle.IsFogOfWar(side);
        battle.SetAIFogOfWar(side, false);
        battle.SetAIFogOfWar(OtherSide(side), formerFog);
        if (IsShowingCommandedUnits()) {
            ShowPlayerUnits();
        } else {
            GetMapWindow().RedrawMap(false);
        }
        UpdateHexInfo();
        ClearMoveUndo();
        RefreshMultiDialog();
        ShowMultiPlayerMessage("You have been switched to the other side");
    } else {
        RefreshMultiDialog();
        if (IsShowingCommandedUnits()) {
            ShowPlayerUnits();
        }
        // The name is the peer's text: shown as it is, never read as a format.
        ShowMultiPlayerMessage("Player '" + name.str() + "' has changed sides");
    }
    // Worked out afresh for whoever moved: a departure can make the local player first on his
    // side, and a local move can cost him the command he had.
    SetMultiCommanderState(IsLocalCommander(m_localSide));
}

// The multi-player dialog's callbacks.

void CMainFrameModes::OnMultiShowOrganisation() {
    if (m_multiDialog) {
        GetMapWindow().HighlightUnit(m_multiDialog->GetSelectedOrganisation());
    }
}

// The selection is read from the dialog at the moment of the call and passed on as plain values.
// The methods that receive them do the checking, so they also work with no dialog open.
void CMainFrameModes::OnMultiAssign() {
    if (m_multiDialog) {
        AssignOrganisation(m_multiDialog->GetSelectedOrganisation(),
                           m_multiDialog->GetSelectedRow(), m_multiDialog->GetSelectedSide());
    }
}

void CMainFrameModes::OnMultiDeassign() {
    if (m_multiDialog) {
        DeassignOrganisation(m_multiDialog->GetSelectedOrganisation());
    }
}

void CMainFrameModes::OnMultiPromote() {
    if (m_multiDialog) {
        PromoteRow(m_multiDialog->GetSelectedRow(), m_multiDialog->GetSelectedSide());
    }
}

void CMainFrameModes::OnMultiSwitch() {
    if (m_multiDialog) {
        SwitchRow(m_multiDialog->GetSelectedRow(), m_multiDialog->GetSelectedSide());
    }
}

// The checks run from missing selection to missing rights, and the first that fails gives the
// message. The side is compared with m_localSide unmasked, so it must be plainly 0 or 1.
void CMainFrameModes::AssignOrganisation(const COobNode* organisation, int row, int side) {
    // Refusals.
    if (side < 0 || organisation == nullptr) {
        ShowError(kNoSelection);
        return;
    }
    if (side != m_localSide) {
        ShowError(kOtherSide);
        return;
    }
    if (organisation->m_side != side) {
        ShowError(kAcrossSides);
        return;
    }
    if (!MayAssign(side)) {
        ShowError(kNotCommander);
        return;
    }
    // Whoever held it gives it up first, and the others learn that first.
    DeassignOrganisation(organisation);
    // The chosen player takes it, and everybody is told.
    CPlayerList& list = GetPlayers(side);
    // Row -1 means the last player of the side: with three players it becomes index 2. On an empty
    // side it stays -1, and the null check below ends the call.
    const int index = row == -1 ? list.GetCount() - 1 : row;
    CPlayerRecord* record = list.GetAt(index);
    if (record == nullptr) {
        return;
    }
    // The list only points at the order of battle's nodes; it never changes them.
    record->m_organisations.Append(const_cast<COobNode*>(organisation));
    if (m_multiDialog) {
        m_multiDialog->UpdateRow(index, side);
    }
    if (IsShowingCommandedUnits()) {
        ShowPlayerUnits();
    }
    const CMessageBuilder builder(GetBattle());
    // The player's whole list is sent, not just the organisation added, because the receiving
    // ApplyAssignments replaces what it had.
    SendPlayersMessage(0, builder.Assignments(side, record->m_id, record->m_organisations));
}

// Takes the organisation from the first player found holding it and sends that player's remaining
// list. If nobody holds it nothing is sent. A null organisation or one of the other side returns
// silently; only missing rights show an error.
void CMainFrameModes::DeassignOrganisation(const COobNode* organisation) {
    if (organisation == nullptr || organisation->m_side != m_localSide) {
        return;
    }
    if (!MayAssign(m_localSide)) {
        ShowError(kNotCommander);
        return;
    }
    CPlayerList& list = GetPlayers(m_localSide);
    for (int index = 0; index < list.GetCount(); ++index) {
        CPlayerRecord* record = list.GetAt(index);
        if (!RemoveUnit(record->m_organisations, organisation)) {
            continue;
        }
        if (m_multiDialog) {
            m_multiDialog->UpdateRow(index, m_localSide);
        }
        if (IsShowingCommandedUnits()) {
            ShowPlayerUnits();
        }
        const CMessageBuilder builder(GetBattle());
        SendPlayersMessage(0,
                           builder.Assignments(m_localSide, record->m_id, record->m_organisations));
        return;
    }
}

bool CMainFrameModes::MayAssign(int side) const {
    // As the session takes a 't': from the host, or from the commander of the side it names.
    return !HasPlayersLink() || GetPlayMode() == kNetworkHost || IsLocalCommander(side);
}

// Row 0 is the commander, so there is nothing to promote. The local list is changed first and the
// same position is then sent, which relies on the peers keeping their lists in the same order.
void CMainFrameModes::PromoteRow(int row, int side) {
    if (row <= 0 || side < 0) {
        return;  // nothing chosen, or the commander himself
    }
    if (HasPlayersLink() && GetPlayMode() != kNetworkHost) {
        ShowError(kNotHost);
        return;
    }
    PromoteToCommander(row + 1, side);
    SendPlayersMessage(0, CMessageBuilder::Promotion(row + 1, side));
}

// Unlike in PromoteRow, row 0 is allowed: a commander can be moved, and the next in line then
// takes over. The local player cannot be switched this way.
void CMainFrameModes::SwitchRow(int row, int side) {
    if (row < 0 || side < 0) {
        return;
    }
    if (HasPlayersLink() && GetPlayMode() != kNetworkHost) {
        ShowError(kNotHost);
        return;
    }
    const CPlayerRecord* record = GetPlayers(side).GetAt(row);
    if (record == nullptr || record->m_id == LocalPlayerId()) {
        return;
    }
    // AddPlayer takes the record out of its list: keep what the message needs.
    const CText name = record->m_name;
    const std::uint32_t id = record->m_id;
    const int newSide = OtherSide(side & 1);
    AddPlayer(name, newSide, id);
    if (IsShowingCommandedUnits()) {
        ShowPlayerUnits();
    }
    // On the host, AddPlayer has already broadcast the side assignment that moves the record. This
    // second message follows it so that ApplySideChange finds the lists up to date when it informs
    // the player.
    SendPlayersMessage(0, CMessageBuilder::SideChange(newSide, id, name.str()));
}

// The turn timer.

void CMainFrameModes::ApplyTimer(int minutes) {
    m_timerMinutes = minutes;
    UpdateTurnTimer();
    const std::string text = minutes != 0
                                 ? "Timer has been set to " + std::to_string(minutes) + " minutes"
                                 : std::string("Timer has been canceled");
    ShowSessionBox(text, "Timer Message");
}

void CMainFrameModes::OnSetMultiPlayerTimer() {
    if (!HasPlayersLink()) {
        ShowError(kTimerNeedsNetwork);
        return;
    }
    if (GetPlayMode() != kNetworkHost) {
        ShowError(kTimerNeedsHost);
        return;
    }
    CTimerDialog dialog(m_timerMinutes);
    if (dialog.DoModal(this) != platform::kIdOk) {
        return;
    }
    m_timerMinutes = dialog.GetMinutes();
    UpdateTurnTimer();
    SendPlayersMessage(0, CMessageBuilder::Timer(m_timerMinutes));
}

// Works out icon and timer afresh, so it can be called after any change of mode, side, players or
// minutes. Stopping the old timer and resetting the icon together also drops a warning in
// progress; the next firing then counts as the first again.
void CMainFrameModes::UpdateTurnTimer() {
    KillTimer(kTurnTimer);
    if (GetPlayMode() == kNormalPlay) {
        SetControlIcon(kIconNone);
        return;
    }
    SetControlIcon(IsLocalControl() ? kIconLocal : kIconRemote);
    // Only the commander in control runs a timer. Five minutes give 5 * 60000 - 60000 = 240000 ms,
    // and one minute gives 0, so the warning comes at once. The product is 64-bit and clamped
    // because SetTimer takes 32 bits, enough for about 71582 minutes.
    if (IsLocalCommanderInControl() && m_timerMinutes != 0) {
        // The last minute is the warning's: the timer first fires a minute before the end.
        const std::int64_t ms = static_cast<std::int64_t>(m_timerMinutes) * kMinuteMs - kMinuteMs;
        SetTimer(kTurnTimer, static_cast<std::uint32_t>(
                                 std::clamp<std::int64_t>(ms, 0, std::int64_t{UINT32_MAX})));
    }
}

// Runs in two stages told apart by the icon. The first firing switches to a warning icon, sets one
// more minute and warns the peers; the second ends the phase. While a modal loop is open the icon
// is left alone, so the retry lands in the second stage again.
void CMainFrameModes::OnTurnTimer() {
    const int icon = GetControlIcon();
    if (icon == kIconLocalWarning || icon == kIconRemoteWarning) {
        const platform::Application* app = platform::Application::Current();
        if (app != nullptr && app->GetModalDepth() > 0) {
            SetTimer(kTurnTimer, kModalRetryMs);
            return;
        }
        AdvancePhase(true);
        return;
    }
    SetControlIcon(IsLocalControl() ? kIconLocalWarning : kIconRemoteWarning);
    SetTimer(kTurnTimer, static_cast<std::uint32_t>(kMinuteMs));
    SendPlayersMessage(0, CMessageBuilder::TimerWarning());
}

// Chat.

void CMainFrameModes::SendChat() {
    if (m_commDialog) {
        SendChatText(m_commDialog->GetMessage().str(), m_commDialog->IsSideOnly());
    }
}

// Text beyond kMaxText is cut off before the message is built. A message for everybody is one
// broadcast; a side-only one is sent separately to each fellow player, since id 0 would reach the
// other side too. The sender is skipped.
void CMainFrameModes::SendChatText(std::string_view text, bool sideOnly) {
    const std::string message =
        CMessageBuilder::Chat(sideOnly, m_sameSideAsHost, text.substr(0, CCommDialog::kMaxText));
    if (!sideOnly) {
        SendPlayersMessage(0, message);
        return;
    }
    for (const auto& record : GetPlayers(m_localSide)) {
        if (record->m_id != LocalPlayerId()) {
            SendPlayersMessage(record->m_id, message);
        }
    }
}
