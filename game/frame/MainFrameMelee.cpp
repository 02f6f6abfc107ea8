#include "game/frame/MainFrameMelee.h"

#include "ai/Battle.h"
#include "display/windows/MapWindow.h"
#include "engine/HexMath.h"
#include "platform/ui/MessageBox.h"

CMainFrameMelee::CMainFrameMelee(bool campaign, int campaignSide)
    : CMainFrameCommand(campaign, campaignSide) {}

void CMainFrameMelee::BeginMeleeAt(int column, int row) {
    CBattle& battle = GetBattle();
    const CHexLocation previous = battle.m_defendingHex;
    const CText refusal = battle.SetDefenderHex(column, row);
    if (refusal.GetLength() > 0) {
        ShowError(refusal.c_str());
        return;
    }
    if (!previous.IsNone()) {
        RedrawHex(previous.m_column, previous.m_row);
        RedrawNeighbours(previous.m_column, previous.m_row);
    }
    GetMapWindow().EnableMeleeMarker(true);
    PlaceHotSpot(column, row);
}

bool CMainFrameMelee::IsMeleeTarget(int hotColumn, int hotRow, int column, int row) const {
    if (HexDistance(hotColumn, hotRow, column, row) != 1) {
        return false;
    }
    const CBattle& battle = GetBattle();
    if (battle.IsFiredOn(column, row)) {
        return true;
    }
    if (battle.HexHasVisibleUnits(column, row) || battle.HasSuspectedUnits(column, row)) {
        const int hotSide = battle.GetOccupyingSide(hotColumn, hotRow);
        const int side = battle.GetOccupyingSide(column, row);
        if (hotSide >= 0 && side == 1 - hotSide) {
            return true;
        }
    }
    return battle.m_defendingHex == CHexLocation(column, row);
}

void CMainFrameMelee::MeleeOrder(int column, int row) {
    // Results cleared; the hot spot's selection, which the local player must command.
    ClearResults();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    const CSelection positions = GetSelectedPositions();
    if (!CheckOwned(positions, hot)) {
        return;
    }
    // Lone enemy leaders are taken by moving into their hex, not by a melee.
    CBattle& battle = GetBattle();
    if (battle.m_clock.m_phase == kMovementPhase &&
        battle.CanCaptureLeaders(hot.m_column, hot.m_row, column, row, positions)) {
        ClearMeleeTarget();
        MoveSelectedTo(column, row);
        return;
    }
    // The melee built, the map told, its status shown.
    CText text;
    bool added = false;
    BuildMelee(text, hot.m_column, hot.m_row, positions, column, row, added);
    if (added) {
        GetMapWindow().EnableMeleeMarker(true);
        RefreshHotSpot();
        RedrawHex(hot.m_column, hot.m_row);
        RedrawNeighbours(hot.m_column, hot.m_row);
        SetModified(true);
    }
    platform::ShowMessageBox(this, text.c_str(), "Melee Status", platform::kMessageOk);
    // The defender may answer the committed attackers with fire, which may leave the melee
    // without them: that is said at once.
    if (added && AutomaticFireAt(hot.m_column, hot.m_row)) {
        const CText readiness = battle.GetMeleeReadiness();
        if (!readiness.IsEmpty()) {
            ShowError(readiness.c_str());
        }
    }
}

void CMainFrameMelee::BuildMelee(CText& result, int hotColumn, int hotRow,
                                 const std::vector<int>& positions, int column, int row,
                                 bool& added) {
    CBattle& battle = GetBattle();
    // The clicked hex becomes the defending hex unless it already is.
    const CHexLocation previous = battle.m_defendingHex;
    if (previous.IsNone() || previous != CHexLocation(column, row)) {
        const CText refusal = battle.SetDefenderHex(column, row);
        if (refusal.GetLength() > 0) {
            result = refusal;
            return;
        }
        if (!previous.IsNone()) {
            RedrawHex(previous.m_column, previous.m_row);
            RedrawNeighbours(previous.m_column, previous.m_row);
        }
    }
    // Each unit on its own, so that every refusal is listed.
    if (positions.empty()) {
        result = "No attacking units have been selected";
    }
    for (const int position : positions) {
        const CText refusal = battle.AddAttacker(hotColumn, hotRow, CSelection{position});
        if (refusal.GetLength() > 0) {
            result += refusal;
            result += "\n";
        } else {
            added = true;
        }
    }
    // The odds of what was built; a declaration that took nobody is taken back.
    if (added) {
        result += battle.GetOddsText();
    } else if (previous.IsNone()) {
        battle.ClearMelee();
    }
}

bool CMainFrameMelee::OnCommand(int id, int code) {
    if (code == platform::kNoticeClicked) {
        switch (id) {
            case kCommandBeginMelee: {
                // A declaration commits nothing, so it needs no control check.
                const CHexLocation hot = GetMapWindow().GetHotSpot();
                BeginMeleeAt(hot.m_column, hot.m_row);
                return true;
            }
            case kCommandClearMelee:
                OnClearMelee();
                return true;
            case kCommandAddToMelee:
                OnAddToMelee();
                return true;
            case kCommandResolveMelee:
                OnResolveMelee();
                return true;
            case kCommandShowOdds:
                ShowOdds();
                return true;
            default:
                break;
        }
    }
    return CMainFrameCommand::OnCommand(id, code);
}

bool CMainFrameMelee::OnUpdateCommand(platform::CommandState& state) {
    // Refusals come as status texts, so the Melee menu's items stay available.
    if (state.id >= kCommandBeginMelee && state.id <= kCommandShowOdds) {
        state.enabled = true;
        return true;
    }
    return CMainFrameCommand::OnUpdateCommand(state);
}

void CMainFrameMelee::OnClearMelee() {
    if (!IsLocalControl()) {
        ShowError("Cannot clear melee when under Remote Control");
        return;
    }
    ClearMeleeTarget();
}

void CMainFrameMelee::OnAddToMelee() {
    if (!IsLocalControl()) {
        ShowError("Cannot add to melee when under Remote Control");
        return;
    }
    ClearResults();
    const CHexLocation hot = GetMapWindow().GetHotSpot();
    const CSelection positions = GetSelectedPositions();
    if (!CheckOwned(positions, hot)) {
        return;
    }
    const CText refusal = GetBattle().AddAttacker(hot.m_column, hot.m_row, positions);
    if (refusal.GetLength() > 0) {
        ShowError(refusal.c_str());
        return;
    }
    SetModified(true);
    RefreshHotSpot();
    ShowOdds();
}

void CMainFrameMelee::OnResolveMelee() {
    if (!IsLocalControl()) {
        ShowError("Cannot resolve melee when under Remote Control");
        return;
    }
    // Only a melee ready to be resolved goes on.
    ClearResults();
    CBattle& battle = GetBattle();
    const CText readiness = battle.GetMeleeReadiness();
    if (readiness.GetLength() > 0) {
        ShowError(readiness.c_str());
        return;
    }
    // The marker goes before the hex is redrawn with its result.
    const CHexLocation hex = battle.m_defendingHex;
    GetMapWindow().EnableMeleeMarker(false);
    RedrawHex(hex.m_column, hex.m_row);
    // The trail arrows of the moves that led here are redrawn away before the battle drops
    // the undo with the resolution.
    ClearMoveUndo();
    const CText report = battle.ResolveMelee();
    // The computer's orders, the effects and the changed hexes.
    battle.RegisterNeighbourUnits(hex);
    PlayMeleeEffects(hex.m_column, hex.m_row);
    OnHexChanged(hex.m_column, hex.m_row);
    // The peer is told.
    NotifyMelee(hex.m_column, hex.m_row);
    NotifyReport(report.c_str(), hex.m_column, hex.m_row);
    // The report on the map or in a box.
    if (battle.m_resultsOnMap) {
        GetMapWindow().ShowOnMapResult(report.c_str(), hex.m_column, hex.m_row);
    } else {
        platform::ShowMessageBox(this, report.c_str(), "Melee Results", platform::kMessageOk);
    }
}

void CMainFrameMelee::ShowOdds() {
    const CText odds = GetBattle().GetOddsText();
    platform::ShowMessageBox(this, odds.c_str(), "Melee Differential", platform::kMessageOk);
}
