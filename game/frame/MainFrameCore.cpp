/*
 * Owns the battle, its map window, information area, bars and sound objects, and ties them
 * together as one frame window. The constructor makes the objects without windows, OnCreate gives
 * them their windows in a fixed order, and LayoutWindows divides the client area between them.
 * Hot-spot and redraw calls go mostly to the shared map view, while SyncSelection carries the
 * information area's selection over to the map. The rules word of the battle decides between phase
 * and turn wording and how the fire display is cleared. OnDestroy saves the options while the
 * windows' objects still exist, and the destructor then releases everything in dependency order.
 */
#include "game/frame/MainFrameCore.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/sheets/MapCursors.h"
#include "display/sheets/SheetLayout.h"
#include "display/windows/MapWindow.h"
#include "display/windows/MemberCallback.h"
#include "display/windows/TerrainWindow.h"
#include "engine/DataFileName.h"
#include "engine/GameClock.h"
#include "engine/HexDirection.h"
#include "engine/HexLocation.h"
#include "engine/StackEntry.h"
#include "engine/battle/OptionalRules.h"
#include "game/app/GameContext.h"
#include "game/app/GameOptions.h"
#include "game/dialogs/ReportDialog.h"
#include "game/frame/GameStatusBar.h"
#include "game/frame/GameToolbarSets.h"
#include "game/frame/MainMenu.h"
#include "game/frame/ToolbarWrap.h"
#include "game/media/BackdropDialog.h"
#include "game/media/PictureDialog.h"
#include "game/media/SoundNotify.h"
#include "game/media/SoundPlayer.h"
#include "game/media/SoundTable.h"
#include "game/media/VideoDialog.h"
#include "game/shared/FrameMapView.h"
#include "game/shared/ToolbarStrip.h"
#include "game/shared/UnitListBox.h"
#include "platform/core/Application.h"
#include "platform/services/AudioDevice.h"
#include "platform/services/Profile.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Resources.h"
#include "platform/ui/Toolbar.h"

namespace {

// The rules bit by which the game advances by phases and fire is chosen by hand.
constexpr int kManualDefensiveFireRule = 0x8000;
// The map's highlight type that marks an organisation.
constexpr int kOrganisationHighlight = 8;
constexpr int kStatusBarId = 0xE801;
constexpr int kMapWindowId = 1;
constexpr int kInfoAreaId = 2;

// A function-local static exists from its first use, so the factory can be set before any frame is
// made, even during static initialisation. It starts empty, which the constructor tests before
// calling it.
CMainFrameCore::BattleFactory& Factory() {
    static CMainFrameCore::BattleFactory factory;
    return factory;
}

// Clockwise from the top; RedrawNeighbours walks all six.
const CHexDirection kNeighbourDirections[] = {
    CHexDirection::kTop,    CHexDirection::kUpperRight, CHexDirection::kLowerRight,
    CHexDirection::kBottom, CHexDirection::kLowerLeft,  CHexDirection::kUpperLeft};

// Registers what the frame loads by name; every registration may run again.
void RegisterFrameResources() {
    RegisterMainMenu();
    CReportDialog::RegisterTemplates();
    CBackdropDialog::RegisterTemplate();
    CVideoDialog::RegisterTemplate();
    RegisterMapCursors();
    platform::Resources& resources = platform::Resources::Get();
    const SheetId strips[] = {SheetId::kGameToolbar1, SheetId::kGameToolbar2,
                              SheetId::kGameToolbar3};
    // The names count from 1, so strips[0] becomes "1". BuildToolbar asks for its strip by the
    // number in the chosen set, and that number has to agree with these names.
    for (int i = 0; i < 3; ++i) {
        resources.AddFile(platform::ResourceFile::kBitmap, std::to_string(i + 1),
                          SheetFileName(strips[i]));
    }
}

// The entry at a 0-based position of the hex's stack, or none.
const CStackEntry* EntryAt(const CBattle& battle, int column, int row, int position) {
    // Walks the linked stack from its head: position 2 takes two steps. A missing stack, a
    // negative position and a position past the end all give null, so callers need only the one
    // test.
    const CStackList* stack = battle.GetStackList(column, row);
    if (stack == nullptr || position < 0) {
        return nullptr;
    }
    const CStackEntry* entry = stack->GetFirst();
    for (int i = 0; entry != nullptr && i < position; ++i) {
        entry = CStackList::GetNext(entry);
    }
    return entry;
}

}  // namespace

// Affects only frames constructed afterwards; a frame already built keeps the battle it has.
void CMainFrameCore::SetBattleFactory(BattleFactory factory) {
    Factory() = std::move(factory);
}

// The battle comes first because the map window, the information area and the view are all handed
// it. The view comes last because it also takes references to the two windows and the status bar.
CMainFrameCore::CMainFrameCore(bool campaign, int campaignSide)
    : m_campaign(campaign), m_campaignSide(campaignSide) {
    const platform::Profile& profile = platform::Profile::Get();
    m_battle = Factory() ? Factory()() : std::make_unique<CBattle>();
    m_battle->SetOptionalRules(ReadRulesWord(profile));
    m_soundTable = std::make_unique<CSoundTable>("sounds.dat");
    const InstallFolders folders = ReadInstallFolders(profile);
    m_soundsFolder = folders.sounds;
    m_videosFolder = folders.videos;
    m_musicFolder = folders.music;
    m_soundPlayer = std::make_unique<CSoundPlayer>(4, 1);
    m_mapWindow = std::make_unique<CMapWindow>(m_battle.get());
    m_mapWindow->AwaitScenario();
    m_infoArea = std::make_unique<CHexInfoArea>(m_battle.get());
    // Selection changes reach SyncSelection by two roads, this callback from the information area
    // and the hook given to the view below. Both capture this frame, so neither owner may outlive
    // it.
    m_infoArea->SetSelectionCallback(NewMemberCallback(this, &CMainFrameCore::SyncSelection));
    m_statusBar = std::make_unique<CGameStatusBar>();
    m_view =
        std::make_unique<CFrameMapView>(*this, *m_battle, *m_mapWindow, *m_infoArea, *m_statusBar);
    m_view->SetSelectionHook([this] { SyncSelection(); });
    m_reportParent = this;
    m_previousReportParent = this;
}

// By the time this body runs the derived layers are gone, so virtual calls made from Destroy reach
// this class's versions and not theirs.
CMainFrameCore::~CMainFrameCore() {
    // The most derived layer destroys the window; this is the last chance for a frame whose
    // creation failed half-way.
    Destroy();
    // The unit lists draw from the map window's symbol sheet, which goes with the map window.
    if (CUnitListBox::GetSymbolSheet() == CTerrainWindow::GetSymbolMask()) {
        CUnitListBox::SetSymbolSheet(nullptr);
    }
    // Users go before what they were given: the view before the windows it refers to, those before
    // the battle. The sound player is released before the audio device is closed.
    m_view.reset();
    m_mapWindow.reset();
    m_infoArea.reset();
    m_toolbar.reset();
    m_statusBar.reset();
    m_battle.reset();
    m_soundTable.reset();
    m_soundPlayer.reset();
    platform::AudioDevice::CloseDefault();
}

// The frame's own virtual operations.

void CMainFrameCore::HideToolDialogs() {}

// The battle is reset and the old results and undo are dropped before the map is redrawn, so that
// the redraw shows the new state. The title and status are read from the battle after that.
void CMainFrameCore::OnBattleReset() {
    m_battle->ResetAI();
    CDocumentFrame::SetModified(false);
    ClearResults();
    ClearMoveUndo();
    HideToolDialogs();
    m_mapWindow->RedrawMap(true);
    SetText(m_battle->GetTitle().c_str());
    SetStatusText();
    UpdateHexInfo();
}

// Runs once the battle holds its new scenario, since the menu wording, the title, the status and
// the units' centre are all read from it. The jump comes last, after the map window has been reset
// for the scenario.
bool CMainFrameCore::OnBattleLoaded() {
    // Results and the turn wording; the scenario's pictures; no tool dialog left open.
    ClearResults();
    RenamePhaseMenu();
    m_mapWindow->ResetForScenario();
    m_infoArea->LoadLeaderFaces();
    HideToolDialogs();
    // Title and status.
    SetText(m_campaign ? std::string("Campaign Game") : std::string(m_battle->GetTitle().c_str()));
    SetStatusText();
    UpdateHexInfo();
    // The view on the middle of the units.
    const CHexLocation centre = m_battle->GetUnitsCentre(nullptr);
    JumpToHex(centre.m_column, centre.m_row, true);
    return true;
}

void CMainFrameCore::CreateDialogs() {}

void CMainFrameCore::DestroyDialogs() {}

CText CMainFrameCore::GetStatusText() const {
    return m_battle->GetTurnCaption();
}

bool CMainFrameCore::AdvancePhase(bool local) {
    (void)local;
    return true;
}

void CMainFrameCore::ToggleUnitIcons() {
    m_mapWindow->ToggleUnitIcons();
}

// The base answer: this layer knows no remote or automatic player, so control is here in every
// case.
bool CMainFrameCore::IsLocalControl() const {
    return true;
}

bool CMainFrameCore::StartUp() {
    return true;
}

bool CMainFrameCore::OnPhaseEnded() {
    return true;
}

// Hot spot and redraws.

void CMainFrameCore::UpdateHexInfo() {
    m_view->UpdateHexInfo();
}

void CMainFrameCore::RefreshHotSpot() {
    m_view->RefreshHotSpot();
}

void CMainFrameCore::MoveHotSpot(int column, int row) {
    m_view->MoveHotSpot(column, row);
}

void CMainFrameCore::PlaceHotSpot(int column, int row) {
    m_view->PlaceHotSpot(column, row);
}

void CMainFrameCore::SelectUnitsAt(int column, int row, std::span<const int> positions) {
    m_view->SelectUnitsAt(column, row, positions);
}

void CMainFrameCore::JumpToHex(int column, int row, bool centre) {
    m_view->JumpToHex(column, row, centre);
}

void CMainFrameCore::JumpToHexForced(int column, int row, bool centre) {
    m_view->JumpToHexForced(column, row, centre);
}

void CMainFrameCore::RedrawHex(int column, int row) {
    m_view->RedrawHex(column, row);
}

// The given hex itself is not redrawn, so callers pair this with RedrawHex. GetNeighbour answers
// false where a direction leads off the map, so a corner or edge hex simply redraws fewer than
// six.
void CMainFrameCore::RedrawNeighbours(int column, int row) {
    for (const CHexDirection d : kNeighbourDirections) {
        CHexLocation next;
        if (m_battle->m_map.GetNeighbour(d, column, row, next)) {
            m_mapWindow->RedrawHex(next.m_column, next.m_row);
        }
    }
}

void CMainFrameCore::OnHexChanged(int column, int row) {
    CDocumentFrame::SetModified(true);
    RedrawHex(column, row);
    RedrawNeighbours(column, row);
    PlaceHotSpot(column, row);
}

void CMainFrameCore::ClearMeleeTarget() {
    // Copied before ClearMelee, because the redraws below still need the hex after the battle has
    // dropped the melee. Without a target nothing is redrawn.
    const CHexLocation target = m_battle->m_defendingHex;
    if (target.IsNone()) {
        return;
    }
    m_battle->ClearMelee();
    RefreshHotSpot();
    RedrawHex(target.m_column, target.m_row);
    RedrawNeighbours(target.m_column, target.m_row);
}

// The line is hidden in the battle first, so the redraws that follow paint the ground without it.
// The strip between the hexes is redrawn as well as both ends, since the line crosses hexes that
// belong to neither. With the manual defensive fire bit set the selection is dropped; otherwise it
// is kept and only redrawn.
void CMainFrameCore::ClearFireDisplay(int firerColumn, int firerRow, int targetColumn,
                                      int targetRow) {
    m_battle->HideFireLine();
    if ((m_battle->m_optionalRules & kManualDefensiveFireRule) != 0) {
        m_infoArea->SelectNone();
    } else {
        m_infoArea->Redraw();
    }
    m_mapWindow->RedrawBetweenHexes(firerColumn, firerRow, targetColumn, targetRow);
    RedrawHex(firerColumn, firerRow);
    RedrawHex(targetColumn, targetRow);
}

void CMainFrameCore::ClearResults() {
    SetStatusText();
    // The hex is copied and the battle's own value set to none before the redraw, so the redraw no
    // longer finds a result there. The IsOnMap test covers the case of no earlier result.
    const CHexLocation last = m_battle->m_lastResultHex;
    m_battle->m_lastResultHex = CHexLocation::None();
    if (m_battle->m_map.IsOnMap(last)) {
        m_mapWindow->RedrawHex(last.m_column, last.m_row);
    }
    if (!m_mapWindow->GetResultText().empty()) {
        m_mapWindow->ShowOnMapResult({}, -1, -1);
    }
}

void CMainFrameCore::ClearMoveUndo() {
    // The saved hexes are collected before ClearUndo discards them, then redrawn once the undo is
    // gone. In the other order there would be nothing left to tell which hexes to redraw.
    CHexList hexes;
    m_battle->GetSavedHexes(hexes);
    m_battle->ClearUndo();
    for (const CHexListNode* node = hexes.GetFirst(); node != nullptr;
         node = CHexList::GetNext(node)) {
        m_mapWindow->RedrawHex(node->m_hex.m_column, node->m_hex.m_row);
    }
}

// Copies the information area's selection to the map, then brings the two map displays that depend
// on it, the organisation highlight and the command range, into line. Positions are 0-based here,
// as EntryAt expects, unlike the 1-based ones used by orders.
void CMainFrameCore::SyncSelection() {
    const std::vector<int> selected =
        m_infoArea->GetSelectionList().GetSelectedItems(CFrameMapView::kMaxSelection);
    m_mapWindow->SetSelectedUnits(selected);
    const int column = m_infoArea->GetShownColumn();
    const int row = m_infoArea->GetShownRow();
    if (m_mapWindow->GetHighlightType() == kOrganisationHighlight) {
        // Only the first selected unit decides the highlight. An empty selection, a position
        // without an entry and a unit under fog of war all end in a null highlight, so a hidden
        // unit's organisation is not given away.
        const CStackEntry* first =
            selected.empty() ? nullptr : EntryAt(*m_battle, column, row, selected.front());
        const bool hidden = first == nullptr || m_battle->IsFogOfWar(first->GetSide());
        m_mapWindow->HighlightUnit(hidden ? nullptr : first->m_unit.Get());
    }
    if (m_mapWindow->GetRangeDisplay() == CMapWindow::kOverlayCommandRange) {
        // The first commanding leader in the selection settles the display and ends the loop. With
        // positions 0, 2 and 3 selected and leaders at 2 and 3, the range shown is that of the
        // leader at 2. With no leader selected the display stays as it was.
        for (const int position : selected) {
            const CStackEntry* entry = EntryAt(*m_battle, column, row, position);
            if (entry == nullptr || !entry->IsCommandingLeader()) {
                continue;
            }
            if (m_battle->IsFogOfWar(entry->GetSide())) {
                // The same mode again switches the display off.
                m_mapWindow->SetRangeDisplay(CMapWindow::kOverlayCommandRange);
            } else {
                m_mapWindow->SetCommandRangeLeader(*entry, column, row);
            }
            break;
        }
    }
}

// Status and errors.

void CMainFrameCore::SetStatusText() {
    // Callers such as ClearResults may run while the bar has no window, and then the text is
    // skipped. GetStatusText is asked afresh each time, so an upper layer's wording is used.
    if (m_statusBar->IsCreated()) {
        m_statusBar->SetPaneText(0, GetStatusText().c_str());
    }
}

// The text shares pane 0 with the turn caption and stays until the next SetStatusText, for
// instance through ClearResults. The beep sounds even when there is no status bar to show the
// text.
void CMainFrameCore::ShowError(std::string_view text) {
    if (m_statusBar->IsCreated()) {
        m_statusBar->SetPaneText(0, text);
    }
    BeepOnError(*m_mapWindow);
}

// Reports.

void CMainFrameCore::ShowReport(std::string_view text, std::string_view title, int column,
                                int row) {
    // With results on the map no dialog opens and the title is unused; the hex matters only on
    // this road.
    if (m_battle->m_resultsOnMap) {
        m_mapWindow->ShowOnMapResult(text, column, row);
        return;
    }
    CReportDialog dialog(CReportDialog::kOkTemplate, m_reportParent, true);
    dialog.m_autoClose = m_reportAutoClose;
    dialog.m_autoCloseDelay = m_reportDelay;
    dialog.SetReport(text, title);
    // A delay of 0 suppresses the dialog altogether, even when automatic closing is off. Any other
    // value runs it modally and holds the caller until it closes.
    if (m_reportDelay != 0) {
        dialog.Run();
    }
}

void CMainFrameCore::ShowCommandReport(std::string_view text, int side) {
    CGameContext& context = GetGameContext();
    // The flag in the shared context lets one command report be open at a time. Run handles
    // messages while the dialog is up, so another report can be asked for meanwhile; it is
    // dropped, not queued. The flag must be set again after Run, or no later report would appear.
    if (m_continuous || !context.commandReportFree) {
        return;
    }
    context.commandReportFree = false;
    CReportDialog dialog(CReportDialog::kCommandTemplate, this, true);
    dialog.SetReport(text, std::string(GetSideName(side)) + " Command Report");
    dialog.Run();
    context.commandReportFree = true;
}

// Only one level is saved, so each push needs its pop before the next push. Automatic closing is
// combined with the value in force and a push cannot switch it off, while the delay is simply
// replaced.
void CMainFrameCore::PushReportOwner(platform::Window* dialog, bool autoClose, int delay) {
    m_previousReportParent = m_reportParent;
    m_previousReportAutoClose = m_reportAutoClose;
    m_previousReportDelay = m_reportDelay;
    m_reportParent = dialog;
    m_reportAutoClose = m_reportAutoClose || autoClose;
    m_reportDelay = delay;
}

void CMainFrameCore::PopReportOwner() {
    m_reportParent = m_previousReportParent;
    m_reportAutoClose = m_previousReportAutoClose;
    m_reportDelay = m_previousReportDelay;
}

void CMainFrameCore::SetReportDelay(int delay) {
    // Shares its saved value with PushReportOwner. With a delay of 5, a push with 2 and then
    // SetReportDelay(0) leaves 2 as the saved value, so a later pop would restore 2 and not 5.
    m_previousReportDelay = m_reportDelay;
    m_reportDelay = delay;
}

void CMainFrameCore::RestoreReportDelay() {
    m_reportDelay = m_previousReportDelay;
}

// Modes.

bool CMainFrameCore::IsMoveMode() const {
    const platform::Application* app = platform::Application::Current();
    // Ctrl inverts the mode only while it is held and m_moveMode is left alone: in move mode,
    // holding Ctrl answers false, and releasing it answers true again. Without a running
    // application the stored mode is the answer.
    const bool ctrl = app != nullptr && (app->GetModifiers() & platform::kModCtrl) != 0;
    return ctrl ? !m_moveMode : m_moveMode;
}

void CMainFrameCore::SetMoveMode(bool move) {
    // One earlier mode is remembered, so a second SetMoveMode before RestoreMoveMode overwrites
    // it.
    m_previousMoveMode = m_moveMode;
    m_moveMode = move;
}

void CMainFrameCore::RestoreMoveMode() {
    m_moveMode = m_previousMoveMode;
}

void CMainFrameCore::RenamePhaseMenu() {
    const bool phased = (m_battle->m_optionalRules & kManualDefensiveFireRule) != 0;
    // `from` is the command that no longer fits the rules and `to` the one that replaces it. With
    // the rule bit set, the next-turn command becomes the next-phase command. The item's text is
    // set only when Renumber succeeded, and a toolbar without the `from` button is left as it is,
    // so the method may be repeated.
    const int from = phased ? kCommandNextTurn : kCommandNextPhase;
    const int to = phased ? kCommandNextPhase : kCommandNextTurn;
    if (platform::Menu* menu = GetMenu()) {
        menu->SetTextAt(1, phased ? "&Phase" : "&Turn");
        if (menu->Renumber(from, to)) {
            menu->SetText(to, "&Next");
        }
    }
    if (m_toolbar) {
        const int index = m_toolbar->CommandToIndex(from);
        if (index >= 0) {
            m_toolbar->SetCommand(index, to);
        }
    }
    DrawMenuBar();
}

void CMainFrameCore::BuildToolbar() {
    // The old bar is detached from the frame before it is destroyed, so the frame does not keep a
    // pointer to a bar that is gone.
    if (m_toolbar) {
        SetToolbar(nullptr);
        m_toolbar->Destroy();
    }
    // The turn button keeps the wording the menu has now.
    const bool byTurns = GetMenu() != nullptr && GetMenu()->Find(kCommandNextTurn) != nullptr;
    m_toolbar = std::make_unique<platform::Toolbar>();
    if (!m_toolbar->CreateBar(*this)) {
        return;
    }
    const GameToolbarSet set = ChooseGameToolbarSet(ToolbarScreenWidth(), m_completeToolbar);
    std::vector<int> commands(set.commands.begin(), set.commands.end());
    // The sets name the next-phase command, which is swapped here when the menu counts by turns.
    // Without a menu byTurns is false, so the button starts as next phase until RenamePhaseMenu
    // changes it.
    if (byTurns) {
        std::replace(commands.begin(), commands.end(), kCommandNextPhase, kCommandNextTurn);
    }
    FillToolbar(*m_toolbar, std::to_string(set.bitmap), commands, kCommandMoveFireMode);
    SetToolbar(m_toolbar.get());
}

// Options.

int CMainFrameCore::GetOption(GameOption option) const {
    // The map view is asked first, and an empty answer means the option is not one of its own.
    // Flags come back as 0 or 1; an option unknown here gives 0.
    if (const std::optional<int> shown = m_view->GetOption(ToMapViewOption(option))) {
        return *shown;
    }
    switch (option) {
        case GameOption::kIntro:
            return m_intro;
        case GameOption::kPrompt:
            return m_prompt;
        case GameOption::kSound:
            return m_sound;
        case GameOption::kMusic:
            return m_music;
        case GameOption::kSave:
            return m_autoSave;
        case GameOption::kLast:
            return m_lastView;
        case GameOption::kInitial:
            return m_initialView;
        case GameOption::kComplete:
            return m_completeToolbar;
        case GameOption::kEncrypt:
            return m_pbemEncryption;
        case GameOption::kAsk:
            return m_askBeforeAdvancing;
        case GameOption::kAltScroll:
            return m_mapWindow->IsAlternativeScrolling();
        case GameOption::kOnMap:
            return m_battle->m_resultsOnMap;
        default:
            return 0;
    }
}

void CMainFrameCore::SetOption(GameOption option, int value) {
    if (m_view->SetOption(ToMapViewOption(option), value)) {
        return;
    }
    const bool on = value != 0;
    switch (option) {
        case GameOption::kIntro:
            m_intro = on;
            break;
        case GameOption::kPrompt:
            m_prompt = on;
            break;
        case GameOption::kSound:
            m_sound = on;
            break;
        case GameOption::kMusic:
            m_music = on;
            break;
        case GameOption::kSave:
            m_autoSave = on;
            break;
        case GameOption::kLast:
            m_lastView = on;
            break;
        case GameOption::kInitial:
            // Keeps the number itself, where the neighbouring options are reduced to on or off: a
            // value of 2 is passed on here as 2, while for the sound it would mean just on.
            m_initialView = value;
            break;
        case GameOption::kComplete:
            m_completeToolbar = on;
            break;
        case GameOption::kEncrypt:
            m_pbemEncryption = on;
            break;
        case GameOption::kAsk:
            m_askBeforeAdvancing = on;
            break;
        case GameOption::kAltScroll:
            m_mapWindow->SetAlternativeScrolling(on);
            break;
        case GameOption::kOnMap:
            m_battle->m_resultsOnMap = on;
            break;
        default:
            ToggleTo<GameOption>(*this, option, on);
            break;
    }
}

void CMainFrameCore::ToggleOption(GameOption option) {
    // The upper layers follow the icons through the frame's own operation.
    if (option == GameOption::kIcons) {
        ToggleUnitIcons();
    } else if (!m_view->ToggleOption(ToMapViewOption(option))) {
        // Reached when the view did not take the option. Any value other than 0 counts as on, so 1
        // becomes 0 and 0 becomes 1.
        SetOption(option, GetOption(option) != 0 ? 0 : 1);
    }
}

int CMainFrameCore::GetShownView() const {
    return m_mapWindow->GetViewMode();
}

void CMainFrameCore::ReadOptions() {
    ReadGameOptions(platform::Profile::Get(), *this);
}

void CMainFrameCore::WriteOptions() const {
    WriteGameOptions(platform::Profile::Get(), *this);
}

// Layout.

void CMainFrameCore::LayoutWindows(platform::Size client) {
    // A client area without width or height, as a minimised window has, leaves the windows where
    // they were.
    if (client.width <= 0 || client.height <= 0) {
        return;
    }
    // The toolbar's rows, then both bars in place.
    if (m_toolbar && m_toolbar->IsCreated()) {
        // Wrapping must precede RecalcLayout, because the number of rows sets the toolbar's height
        // and so the free area left below it.
        WrapToolbar(*m_toolbar, client.width);
    }
    const platform::Rect free = RecalcLayout();
    // Size notices can arrive during OnCreate before both windows exist. OnCreate therefore lays
    // out once more at its end.
    if (!m_mapWindow->IsCreated() || !m_infoArea->IsCreated()) {
        return;
    }
    // The map and the information area share the free area.
    const int w = free.Width();
    const int h = free.Height();
    if (m_fullScreenMap) {
        m_infoArea->Show(false);
        m_mapWindow->Move(free);
        return;
    }
    m_infoArea->Show(true);
    const int x = free.left;
    const int y = free.top;
    // The information area has a fixed width at the sides and a fixed height at top or bottom, and
    // the map takes the rest. On the right, with a free area from 0 to 1000, it starts at 1000 -
    // kInfoAreaWidth and the map ends there. Any other position value means the left side.
    switch (m_infoArea->GetPosition()) {
        case kInfoRight:
            m_infoArea->Move(
                platform::Rect::FromSize(x + w - kInfoAreaWidth, y, kInfoAreaWidth, h));
            m_mapWindow->Move(platform::Rect::FromSize(x, y, w - kInfoAreaWidth, h));
            break;
        case kInfoTop:
            m_infoArea->Move(platform::Rect::FromSize(x, y, w, kInfoAreaHeight));
            m_mapWindow->Move(
                platform::Rect::FromSize(x, y + kInfoAreaHeight, w, h - kInfoAreaHeight));
            break;
        case kInfoBottom:
            m_infoArea->Move(
                platform::Rect::FromSize(x, y + h - kInfoAreaHeight, w, kInfoAreaHeight));
            m_mapWindow->Move(platform::Rect::FromSize(x, y, w, h - kInfoAreaHeight));
            break;
        default:
            m_infoArea->Move(platform::Rect::FromSize(x, y, kInfoAreaWidth, h));
            m_mapWindow->Move(
                platform::Rect::FromSize(x + kInfoAreaWidth, y, w - kInfoAreaWidth, h));
            break;
    }
}

// Commands.

bool CMainFrameCore::OnCommand(int id, int code) {
    switch (id) {
        case kCommandContinuousMode:
            m_continuous = !m_continuous;
            platform::ShowMessageBox(this,
                                     m_continuous ? "Continuous mode on" : "Continuous mode off",
                                     "Continuous Mode", platform::kMessageOk);
            return true;
        case kCommandFollowMouse:
            m_mapWindow->SetFollowMouse(true);
            return true;
        case kCommandMoveFireMode:
            // Changes the stored mode without touching the remembered one, so RestoreMoveMode
            // still goes back to the mode before the last SetMoveMode.
            m_moveMode = !m_moveMode;
            return true;
        default:
            return CDocumentFrame::OnCommand(id, code);
    }
}

bool CMainFrameCore::OnUpdateCommand(platform::CommandState& state) {
    if (state.id == kCommandMoveFireMode) {
        // Asks IsMoveMode and not the stored flag, so holding Ctrl changes the button and the
        // cursor together for as long as it is down. The button is checked in fire mode.
        const bool move = IsMoveMode();
        state.checked = !move;
        // Cursor 0 of the map's table is the move arrow, 1 the fire crosshair.
        if (m_mapWindow->IsCreated()) {
            m_mapWindow->SelectCursor(move ? 0 : 1);
        }
        return true;
    }
    return CDocumentFrame::OnUpdateCommand(state);
}

// Window handlers.

bool CMainFrameCore::OnCreate() {
    // The frame itself.
    if (!CDocumentFrame::OnCreate()) {
        return false;
    }
    RegisterFrameResources();
    const platform::Size client = GetClientRect().GetSize();
    // The map window, then the options, some of which go to it and the information area.
    if (!m_mapWindow->Create({"", {0, 0, client.width, client.height}, 0, this, kMapWindowId})) {
        return false;
    }
    ReadOptions();
    // Status bar, toolbar, information area.
    if (!m_statusBar->Create(*this, kStatusBarId)) {
        return false;
    }
    SetStatusBar(m_statusBar.get());
    BuildToolbar();
    if (!m_infoArea->Create({"",
                             {0, 0, kInfoAreaWidth, client.height},
                             platform::kStyleChild | platform::kStyleVisible,
                             this,
                             kInfoAreaId})) {
        return false;
    }
    // The menu without the leader faces this game has none of, the side items named.
    if (std::unique_ptr<platform::Menu> menu = platform::Menu::Load(kMainMenuName)) {
        menu->Remove(kCommandLeaderFaces);
        const char* const suffixes[] = {" (Manual)", " (Commander Control)...", " (Automatic)",
                                        " (Automatic with Fog-of-War)"};
        for (int side = 0; side < 2; ++side) {
            for (int i = 0; i < 4; ++i) {
                // The eight commands must be numbered in one run, four for each side: side 1 with
                // i = 2 gives kCommandSide0Manual + 6, the " (Automatic)" item of the second side.
                menu->SetText(kCommandSide0Manual + side * 4 + i,
                              std::string(GetSideName(side)) + suffixes[i]);
            }
        }
        SetMenu(std::move(menu));
        DrawMenuBar();
    }
    // Kept dialogs, the introduction, the sound player.
    CreateDialogs();
    if (m_intro && !m_campaign) {
        PlayIntro();
    }
    // Needs the frame's window handle, so it cannot be done in the constructor where the player is
    // made.
    m_soundPlayer->OpenDefault(GetHandle());
    CUnitListBox::SetSymbolSheet(CTerrainWindow::GetSymbolMask());
    // Keys reach the frame: the map and the information area never take the focus.
    SetFocus();
    LayoutWindows(client);
    return true;
}

void CMainFrameCore::OnDestroy() {
    // Saved first, because some options are read back from the map window and the view. The
    // dialogs are taken down next, while the base frame has not yet handled its own destruction.
    WriteOptions();
    DestroyDialogs();
    CDocumentFrame::OnDestroy();
}

void CMainFrameCore::OnPaint(platform::DrawContext& dc) {
    CDocumentFrame::OnPaint(dc);
    CGameContext& context = GetGameContext();
    if (!context.firstPaint) {
        return;
    }
    // Cleared before StartUp, which may open windows and cause another paint; that paint then
    // returns early and does not start the game twice. The flag lives in the shared context, so a
    // later frame does not start up again unless it is set anew.
    context.firstPaint = false;
    if (m_backdrop) {
        m_backdrop->Destroy();
        m_backdrop.reset();
    }
    StartUp();
}

void CMainFrameCore::OnSize(platform::Size client) {
    CDocumentFrame::OnSize(client);
    LayoutWindows(client);
}

void CMainFrameCore::OnKeyDown(const platform::KeyEvent& e) {
    CDocumentFrame::OnKeyDown(e);
    m_view->OnKeyDown(e);
}

void CMainFrameCore::OnKeyUp(const platform::KeyEvent& e) {
    CDocumentFrame::OnKeyUp(e);
    m_view->OnKeyUp(e);
}

std::int64_t CMainFrameCore::OnMessage(const platform::Message& message) {
    if (message.id == kSoundFailureMessage) {
        m_soundPlayer->ShowFailures();
        return 0;
    }
    if (message.id == kSoundDoneMessage) {
        OnMusicNotice(message.first);
        return 0;
    }
    return CDocumentFrame::OnMessage(message);
}

void CMainFrameCore::PlayIntro() {
    // The backdrop, kept until the first paint.
    m_backdrop = std::make_unique<CBackdropDialog>();
    // If the backdrop cannot be created the introduction still runs, with a null parent for the
    // video and the cover. Both are modal, so they play one after the other.
    if (!m_backdrop->Create()) {
        m_backdrop.reset();
    }
    // The video over it.
    const std::string video = JoinPath(m_videosFolder, "intro.avi");
    CVideoDialog("VideoDialog", video).DoModal(m_backdrop.get());
    // The cover picture, with its sound when sound effects are on.
    CPictureDialog cover("BlankDialog", m_sound ? "Media/cover.wav" : "", "cover.bmp", 2000);
    cover.DoModal(m_backdrop.get());
    // The frame on top; the backdrop asked to close.
    BringToTop();
    // Tested again because the modal dialogs handle messages, and a first paint in that time
    // already releases the backdrop. The close is only posted; the object itself stays until
    // OnPaint resets it.
    if (m_backdrop) {
        m_backdrop->Post({platform::kMessageClose, 0, 0});
    }
}
