/*
 * Connects the editor's outermost window to the layers below it. The constructor binds four
 * reports of the map window to methods, which pass clicks on to moving, placing and selecting.
 * OnCreate lets the lower layers create themselves before it loads keys and icons, and the command
 * methods answer the Help ids themselves and hand the rest down to CScenarioFrameFile.
 */
#include "scenario_editor/frame/ScenarioFrame.h"

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "engine/GameInfo.h"
#include "game/dialogs/ParameterDialog.h"
#include "game/shared/ProgramIcon.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"
#include "scenario_editor/frame/ScenarioEditorApp.h"

CScenarioFrame::CScenarioFrame(const CText& fileName) : CScenarioFrameFile(fileName) {
    using Slot = CSymbolWindow::Callback;
    CMapWindow& map = GetMapWindow();
    // Each callback reaches this frame through its this pointer, so the frame has to exist for as
    // long as the map window can report.
    map.SetCallback(Slot::kHexChanged, NewMemberCallback(this, &CScenarioFrame::OnHexChanged));
    map.SetCallback(Slot::kDoubleClick, NewMemberCallback(this, &CScenarioFrame::OnMapDoubleClick));
    map.SetCallback(Slot::kRightClick, NewMemberCallback(this, &CScenarioFrame::OnMapRightClick));
    map.SetCallback(Slot::kAltRightClick,
                    NewMemberCallback(this, &CScenarioFrame::OnMapAltRightClick));
}

CScenarioFrame::~CScenarioFrame() {
    // The upper layers' kept dialogs go while the whole chain still exists.
    Destroy();
}

void CScenarioFrame::OnHexChanged() {
    ClearMarkedHex();
    UpdateHexInfo();
}

void CScenarioFrame::OnMapDoubleClick() {
    GetHexInfoArea().SelectAll();
}

// The marked hex is cleared even when the click lies off the map. Placing takes its unit from the
// unit dialog, while moving takes the units selected at the hot spot; both aim at the clicked hex.
void CScenarioFrame::OnMapRightClick() {
    const CHexLocation hex = GetMapWindow().GetLastClickedHex();
    ClearMarkedHex();
    if (!GetBattle().m_map.IsOnMap(hex)) {
        return;
    }
    if (IsPlaceMode()) {
        PlaceSelectedUnit(hex.m_column, hex.m_row);
    } else {
        MoveSelectedUnits(hex.m_column, hex.m_row);
    }
}

void CScenarioFrame::OnMapAltRightClick() {
    const CHexLocation hex = GetMapWindow().GetLastClickedHex();
    ClearMarkedHex();
    MoveHotSpot(hex.m_column, hex.m_row);
}

void CScenarioFrame::OnGeneralHelp() {
    platform::HelpViewer::Get().ShowContents(this);
}

void CScenarioFrame::OnParameterData() {
    CParameterDialog dialog(CParameterDialog::kTemplateName, this, GetBattle().m_parameters);
    dialog.DoModal(this);
}

void CScenarioFrame::OnAbout() {
    const std::string text = std::string(kScenarioEditorVersion) + "\nScenarios for " +
                             std::string(GetGameInfo(CurrentGame().m_gameIndex).m_title);
    platform::ShowMessageBox(this, text, "About Tessaline Scenario Editor", platform::kMessageOk);
}

bool CScenarioFrame::OnCreate() {
    platform::HelpViewer::Get().SetHelpFile("scenedit.hlp");
    // The lower layers, the initial view last.
    if (!CScenarioFrameFile::OnCreate()) {
        // A failure below ends creation before any key or icon is loaded.
        return false;
    }
    // Keys and icons.
    LoadAccelerators("ProgramAccel");
    SetIcons(LoadProgramIcon(kProgramIconLarge), LoadProgramIcon(kProgramIconSmall));
    return true;
}

bool CScenarioFrame::OnEraseBackground(platform::DrawContext& dc) {
    (void)dc;
    return true;
}

// The test is a range, so it relies on the Help ids being consecutive, with kCommandGeneralHelp
// first and kCommandAbout last.
bool CScenarioFrame::OnUpdateCommand(platform::CommandState& state) {
    // The Help menu is always available.
    if (state.id >= kCommandGeneralHelp && state.id <= kCommandAbout) {
        state.enabled = true;
        return true;
    }
    return CScenarioFrameFile::OnUpdateCommand(state);
}

bool CScenarioFrame::OnCommand(int id, int code) {
    switch (id) {
        case kCommandGeneralHelp:
            OnGeneralHelp();
            return true;
        case kCommandParameterData:
            OnParameterData();
            return true;
        case kCommandAbout:
            OnAbout();
            return true;
        default:
            return CScenarioFrameFile::OnCommand(id, code);
    }
}
