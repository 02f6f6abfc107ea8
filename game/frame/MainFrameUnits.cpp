/*
 * Serves the Units menu through three dialogs that are built once and run modally on request. Menu
 * commands arrive in OnCommand, and ids not handled here pass to the layer below. Each dialog also
 * holds a callback into this class, so a choice can act on the map while the dialog is still open.
 * Placing a group is the one path that changes the battle: it takes the group from the arrived
 * list, updates the map and notifies the peer. CreateDialogs must run first; until then the
 * handlers find null pointers and open nothing.
 */
#include "game/frame/MainFrameUnits.h"

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "game/dialogs/ArrivedDialog.h"
#include "game/dialogs/ReleaseDialog.h"
#include "game/dialogs/ScheduleDialog.h"
#include "platform/ui/Control.h"

CMainFrameUnits::CMainFrameUnits(bool campaign, int campaignSide)
    : CMainFrameAI(campaign, campaignSide) {}

// Defined here rather than in the header because unique_ptr needs the complete dialog types to
// delete them, and the header only forward-declares them.
CMainFrameUnits::~CMainFrameUnits() = default;

void CMainFrameUnits::CreateDialogs() {
    CMainFrameAI::CreateDialogs();
    CBattle& battle = GetBattle();
    m_scheduleDialog = std::make_unique<CScheduleDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameUnits::JumpToScheduledHex));
    m_arrivedDialog = std::make_unique<CArrivedDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameUnits::PlaceArrivedUnits));
    m_releaseDialog = std::make_unique<CReleaseDialog>(
        this, battle, NewMemberCallback(this, &CMainFrameUnits::ShowReleasedUnit));
}

void CMainFrameUnits::DestroyDialogs() {
    m_scheduleDialog.reset();
    m_arrivedDialog.reset();
    m_releaseDialog.reset();
    CMainFrameAI::DestroyDialogs();
}

// Only a click notice is matched against the menu ids; the same id with another code goes down to
// the layer below.
bool CMainFrameUnits::OnCommand(int id, int code) {
    if (code == platform::kNoticeClicked) {
        switch (id) {
            case kCommandScheduled:
                OnScheduled();
                return true;
            case kCommandArrived:
                OnArrived();
                return true;
            case kCommandReleases:
                OnReleases();
                return true;
            default:
                break;
        }
    }
    return CMainFrameAI::OnCommand(id, code);
}

bool CMainFrameUnits::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as status texts, so the items stay available.
    if (state.id >= kCommandScheduled && state.id <= kCommandReleases) {
        state.enabled = true;
        return true;
    }
    return CMainFrameAI::OnUpdateCommand(state);
}

void CMainFrameUnits::OnScheduled() {
    if (m_scheduleDialog) {
        m_scheduleDialog->DoModal(this);
    }
}

void CMainFrameUnits::OnArrived() {
    ShowArrived();
}

void CMainFrameUnits::OnReleases() {
    if (!IsLocalControl()) {
        ShowError("Cannot show releases while under remote control");
        return;
    }
    // Any result other than Cancel leaves the chosen unit highlighted on the map.
    if (m_releaseDialog && m_releaseDialog->DoModal(this) == platform::kIdCancel) {
        GetMapWindow().HighlightUnit(nullptr);
    }
}

// OnNextPhase also calls this when groups are waiting: true stops that advance so the placed units
// can be seen, while false lets the phase go on.
bool CMainFrameUnits::ShowArrived() {
    if (!IsLocalControl()) {
        ShowError("Cannot show arrived units while under remote control");
        return false;
    }
    if (!IsLocalCommanderInControl()) {
        ShowError("Only Commander can place reinforcements");
        return false;
    }
    if (!m_arrivedDialog || m_arrivedDialog->DoModal(this) != platform::kIdOk) {
        return false;
    }
    PlaceArrivedUnits();
    return true;
}

// Reached from the dialog's callback while it is open and from ShowArrived after OK.
void CMainFrameUnits::PlaceArrivedUnits() {
    // The chosen group of the side to move.
    const int number = m_arrivedDialog ? m_arrivedDialog->GetSelectedGroup() : 0;
    if (number <= 0) {
        return;
    }
    CBattle& battle = GetBattle();
    CUnitGroupList& arrived = battle.GetArrivedList(-1);
    CUnitGroupNode* node = arrived.GetFirst();
    // The selection counts from 1: for number 3 the loop steps twice and stops at the third node.
    // A number beyond the list ends with null and places nothing.
    for (int i = 1; node != nullptr && i < number; ++i) {
        node = CUnitGroupList::GetNext(node);
    }
    if (node == nullptr) {
        return;
    }
    // The battle places it or says why not.
    CHexList redraw;
    const CText refusal = battle.PlaceUnit(node->m_group, redraw);
    if (!refusal.IsEmpty()) {
        ShowError(refusal.c_str());
        return;
    }
    // The map and the peer follow; the placed units are copies, so the group can go.
    SetModified(true);
    ClearMoveUndo();
    const CHexLocation entry = node->m_group.m_hex;
    JumpToHexForced(entry.m_column, entry.m_row, false);
    for (const CHexListNode& changed : redraw) {
        RedrawHex(changed.m_hex.m_column, changed.m_hex.m_row);
    }
    NotifyPlacement(number, entry.m_column, entry.m_row);
    NotifyHexes(redraw);
    // Removal comes last because the entry hex is read from the node, and the number sent to the
    // peer is the group's position before the list shrinks.
    arrived.Remove(node);
    if (arrived.IsEmpty()) {
        // When the callback placed the last group, the posted OK ends the modal loop. ShowArrived
        // then calls PlaceArrivedUnits once more, which finds the list empty and returns.
        if (m_arrivedDialog && m_arrivedDialog->IsCreated()) {
            m_arrivedDialog->Post(platform::Message{platform::kMessageCommand, platform::kIdOk,
                                                    platform::kNoticeClicked});
        }
        UpdateHexInfo();
    }
}

void CMainFrameUnits::JumpToScheduledHex() {
    const CHexLocation hex = m_scheduleDialog ? m_scheduleDialog->GetSelectedHex() : CHexLocation();
    if (GetBattle().m_map.IsOnMap(hex)) {
        JumpToHex(hex.m_column, hex.m_row, false);
    }
}

// With no unit selected the highlight is cleared; a unit whose centre is off the map is still
// highlighted, but the view does not jump.
void CMainFrameUnits::ShowReleasedUnit() {
    const COobNode* unit = m_releaseDialog ? m_releaseDialog->GetSelectedUnit() : nullptr;
    if (unit != nullptr) {
        const CHexLocation centre = GetBattle().GetUnitsCentre(unit);
        if (GetBattle().m_map.IsOnMap(centre)) {
            JumpToHex(centre.m_column, centre.m_row, false);
        }
    }
    // After the jump: the new hot spot's empty selection would take the highlight away again.
    GetMapWindow().HighlightUnit(unit);
}
