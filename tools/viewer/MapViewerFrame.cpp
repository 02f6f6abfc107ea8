/*
 * Joins a map window and a hex information area in one frame and keeps the two in step. Clicks on
 * the map come back through callbacks: a changed hot spot refreshes the information area, and the
 * area's selection is handed on to the map. Size changes and a new strip position both end in
 * LayOut, which divides the client area anew. RenderViews drives the same windows without a user,
 * setting up one view after another and saving a picture of each. LoadBattle stands apart and has
 * to fill the battle before the frame is created over it.
 */
#include "tools/viewer/MapViewerFrame.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <vector>

#include "ai/Battle.h"
#include "display/info/HexInfoArea.h"
#include "display/sheets/ViewModes.h"
#include "display/windows/MapWindow.h"
#include "engine/StackEntry.h"
#include "platform/core/Application.h"
#include "platform/testing/Screenshot.h"

using platform::Key;
using platform::Rect;

namespace {

// The view each of the keys 1 to 4 chooses, as the game's View menu numbers them.
constexpr int kViewOfKey[4] = {kView2DZoomOut, kView2DNormal, kView3DZoomOut, kView3DNormal};

// Lowers the ASCII capitals of `text` only, so `end` must be given in lower case: "FIELD.SCN" ends
// with ".scn".
bool EndsWith(std::string_view text, std::string_view end) {
    if (text.size() < end.size()) {
        return false;
    }
    for (std::size_t i = 0; i < end.size(); ++i) {
        const char c = text[text.size() - end.size() + i];
        if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != end[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

// Cuts `free` into two rectangles that meet without a gap: a strip of fixed width or height for
// the information area and the rest for the map. The default case serves kInfoLeft and any unknown
// position.
CMapViewerFrame::Layout CMapViewerFrame::PlaceWindows(const Rect& free, int position) {
    const int width = free.Width();
    const int height = free.Height();
    switch (position) {
        case kInfoRight:
            return {Rect::FromSize(free.left, free.top, width - kStripWidth, height),
                    Rect::FromSize(free.right - kStripWidth, free.top, kStripWidth, height)};
        case kInfoTop:
            return {
                Rect::FromSize(free.left, free.top + kStripHeight, width, height - kStripHeight),
                Rect::FromSize(free.left, free.top, width, kStripHeight)};
        case kInfoBottom:
            return {Rect::FromSize(free.left, free.top, width, height - kStripHeight),
                    Rect::FromSize(free.left, free.bottom - kStripHeight, width, kStripHeight)};
        default:
            return {Rect::FromSize(free.left + kStripWidth, free.top, width - kStripWidth, height),
                    Rect::FromSize(free.left, free.top, kStripWidth, height)};
    }
}

// The extension alone picks the reader: ".scn" in any case starts a scenario, everything else is
// read as a battle. `path` is opened as it stands, not looked up in `folder`, which is only handed
// to the battle before reading. `failure` is set only when the answer is false.
bool CMapViewerFrame::LoadBattle(CBattle& battle, const std::string& path,
                                 const std::string& folder, std::string& failure) {
    const bool scenario = EndsWith(path, ".scn");
    const char* kind = scenario ? "scenario" : "battle";
    battle.SetDataFolder(folder);
    std::ifstream in(path);
    if (!in) {
        failure = std::string("Unable to open ") + kind + " file: " + path;
        return false;
    }
    const bool read = scenario ? battle.StartFromScenario(in) : battle.ReadBattle(in);
    if (!read) {
        failure = std::string("Error reading ") + kind + " file: " + path;
        return false;
    }
    return true;
}

// Only the objects are made and wired here; their windows follow in OnCreate. The handlers hold
// this frame's address, and the battle is kept as a plain pointer, so it must outlive the frame.
CMapViewerFrame::CMapViewerFrame(CBattle* battle)
    : m_battle(battle),
      m_map(std::make_unique<CMapWindow>(battle)),
      m_info(std::make_unique<CHexInfoArea>(battle)) {
    m_map->SetCallback(CSymbolWindow::Callback::kHexChanged,
                       NewMemberCallback(this, &CMapViewerFrame::OnHexChanged));
    m_map->SetCallback(CSymbolWindow::Callback::kDoubleClick,
                       NewMemberCallback(this, &CMapViewerFrame::OnDoubleClick));
    m_map->SetCallback(CSymbolWindow::Callback::kRightClick,
                       NewMemberCallback(this, &CMapViewerFrame::OnRightClick));
    m_map->SetCallback(CSymbolWindow::Callback::kAltRightClick,
                       NewMemberCallback(this, &CMapViewerFrame::OnAltRightClick));
    m_map->SetCallback(CSymbolWindow::Callback::kLeftRelease,
                       NewMemberCallback(this, &CMapViewerFrame::OnDragEnd));
    m_info->SetSelectionCallback(NewMemberCallback(this, &CMapViewerFrame::OnSelectionChanged));
    m_info->SetSymbolWindow(m_map.get());
}

CMapViewerFrame::~CMapViewerFrame() {
    // The children's handlers go with their objects: their windows go first.
    Destroy();
}

bool CMapViewerFrame::CreateFrame(const std::string& title, const Rect& rect) {
    return Create({title, rect,
                   platform::kStyleCaption | platform::kStyleFrame | platform::kStyleCloseBox,
                   nullptr, 0});
}

bool CMapViewerFrame::OnCreate() {
    // The map window first: it loads the symbol sheet the information area draws facings from.
    const Layout layout = PlaceWindows(GetClientRect(), m_position);
    if (!m_map->Create({"", layout.map, 0, this})) {
        return false;
    }
    if (!m_info->Create({"", layout.info, platform::kStyleVisible, this})) {
        return false;
    }
    m_map->ResetForScenario();
    m_info->LoadLeaderFaces();
    // The area starts on the map's hot spot, so both agree before the first click. The reset comes
    // earlier, so that the spot read here is the one it leaves.
    const CHexLocation hot = m_map->GetHotSpot();
    m_info->ShowHex(hot.m_column, hot.m_row);
    return true;
}

void CMapViewerFrame::OnSize(platform::Size client) {
    (void)client;
    LayOut();
}

void CMapViewerFrame::LayOut() {
    // Without both children there is nothing to move. A position set before then is not lost:
    // OnCreate places the windows by m_position.
    if (!m_map->IsCreated() || !m_info->IsCreated()) {
        return;
    }
    const Layout layout = PlaceWindows(GetClientRect(), m_position);
    m_info->SetPosition(m_position);
    m_map->Move(layout.map);
    m_info->Move(layout.info);
    m_info->Redraw();
}

void CMapViewerFrame::SetInfoPosition(int position) {
    // A value out of range falls back to kInfoLeft, so m_position holds a valid position after
    // this.
    m_position = position >= kInfoLeft && position <= kInfoBottom ? position : kInfoLeft;
    LayOut();
}

void CMapViewerFrame::PlaceHotSpot(int column, int row) {
    m_map->MoveHotSpot(column, row);
    // Calls the handler itself, so the information area and the selection follow without relying
    // on the map to report a move made by code.
    OnHexChanged();
}

// Two passes: the first collects the hexes with visible units and their mean, the second picks
// one. Take (2,2) and (6,4) with three units each and (7,9) with one: the sums are 15 and 15, the
// middle is (5,5), and (6,4) wins with a distance of 2 against 6. An empty map gives (-1, -1),
// which ShowView tests for.
CHexLocation CMapViewerFrame::FindUnitHex() const {
    std::vector<CHexLocation> hexes;
    long long columns = 0;
    long long rows = 0;
    for (int c = 0; c < m_battle->m_map.GetWidth(); ++c) {
        for (int r = 0; r < m_battle->m_map.GetHeight(); ++r) {
            if (m_battle->HexHasVisibleUnits(c, r)) {
                hexes.push_back({c, r});
                columns += c;
                rows += r;
            }
        }
    }
    if (hexes.empty()) {
        return {-1, -1};
    }
    const long long n = static_cast<long long>(hexes.size());
    const long long middleColumn = columns / n;
    const long long middleRow = rows / n;
    // The largest stack shows the most boxes; of equal ones the nearest to the middle.
    CHexLocation best = hexes.front();
    // Below any real size, so the first hex is taken whatever its stack, and bestDistance is set
    // before it is ever compared.
    int bestSize = -1;
    long long bestDistance = 0;
    for (const CHexLocation& hex : hexes) {
        int size = 0;
        for (const CStackEntry* e = m_battle->GetStack(hex.m_column, hex.m_row); e != nullptr;
             e = e->m_next) {
            ++size;
        }
        // Column and row differences added up, a plain measure that is not the number of hex
        // steps.
        const long long d =
            std::llabs(hex.m_column - middleColumn) + std::llabs(hex.m_row - middleRow);
        // Both comparisons are strict: on a full tie the hex found first stays, the one with the
        // lower column, then the lower row. The choice is thus the same on every run.
        if (size > bestSize || (size == bestSize && d < bestDistance)) {
            bestSize = size;
            bestDistance = d;
            best = hex;
        }
    }
    return best;
}

void CMapViewerFrame::ShowView(int mode, int position) {
    // The strip is placed first, so the map already has its size for this view when the hot spot
    // moves and the mode changes.
    SetInfoPosition(position);
    const CHexLocation hex = FindUnitHex();
    // With no visible units the hot spot stays where it is.
    if (hex.m_column >= 0) {
        PlaceHotSpot(hex.m_column, hex.m_row);
    }
    m_map->ChangeViewMode(mode, false);
    m_map->LineRight();
    m_map->LineDown();
}

std::string CMapViewerFrame::ViewName(int mode, int position) {
    // Tested before the mode, because GetRendering pairs this position with kView2DNormal. By mode
    // alone it would be named "2", like the same view with the strip at the left, and one picture
    // would replace the other.
    if (position == kInfoTop) {
        return "top";
    }
    // Named by the key that shows the view, as a person at the window knows them.
    for (int key = 0; key < 4; ++key) {
        if (kViewOfKey[key] == mode) {
            return std::to_string(key + 1);
        }
    }
    return std::to_string(mode);
}

// Maps a running number to a picture: the numbers below kViewModeCount are the view modes
// themselves with the strip at the left, and any other number is the normal 2D view with the strip
// on top.
void CMapViewerFrame::GetRendering(int index, int& mode, int& position) {
    if (index >= 0 && index < kViewModeCount) {
        mode = index;
        position = kInfoLeft;
    } else {
        mode = kView2DNormal;
        position = kInfoTop;
    }
}

// Stops at the first picture that cannot be saved. `written` may be null; otherwise it then holds
// the paths saved so far, which the caller can still list. The frame is left in the last view
// shown, with its hot spot and strip position changed.
bool CMapViewerFrame::RenderViews(const std::string& folder, const std::string& prefix,
                                  std::string& error, std::vector<std::string>* written) {
    platform::Application* app = platform::Application::Current();
    if (app == nullptr) {
        error = "no application runs";
        return false;
    }
    std::error_code made;
    // An error here is not reported by itself; the folder may exist already, and the result of
    // each save decides.
    std::filesystem::create_directories(folder, made);
    for (int i = 0; i < kRenderCount; ++i) {
        int mode = 0;
        int position = 0;
        GetRendering(i, mode, position);
        ShowView(mode, position);
        const std::string path = folder + "/" + prefix + ViewName(mode, position) + ".png";
        if (!platform::SaveWindowShot(*app, *this, path, &error)) {
            return false;
        }
        if (written != nullptr) {
            written->push_back(path);
        }
    }
    return true;
}

// Answers true for a key it has used up and false for one that should go on its way. The target is
// ignored, so the keys work whichever window they were meant for.
bool CMapViewerFrame::OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) {
    (void)target;
    const bool alt = (e.modifiers & platform::kModAlt) != 0;
    const int key = static_cast<int>(e.key);
    if (key >= '1' && key <= '4') {
        // The key's code less '1' is the index: '3' gives 2, which is kView3DZoomOut. Alt goes
        // along as the second argument, which is false wherever code changes the view.
        m_map->ChangeViewMode(kViewOfKey[key - '1'], alt);
        return true;
    }
    switch (e.key) {
        case Key::kLeft:
            m_map->LineLeft();
            return true;
        case Key::kRight:
            m_map->LineRight();
            return true;
        case Key::kUp:
            m_map->LineUp();
            return true;
        case Key::kDown:
            m_map->LineDown();
            return true;
        case Key::kEscape:
            // Posted rather than closed on the spot, so this handler returns before the frame goes
            // away.
            Post({platform::kMessageClose, 0, 0});
            return true;
        default:
            break;
    }
    // The letters are compared by their capital codes, and no modifier is looked at.
    switch (key) {
        case 'O':
            m_map->ToggleHexOutlines();
            return true;
        case 'C':
            m_map->ToggleContours();
            return true;
        case 'L':
            m_map->ShowLocations(!m_map->AreLocationsShown());
            return true;
        case 'U':
            m_map->ToggleUnitsShown();
            return true;
        case 'P':
            // Steps through the four positions; the remainder turns 3 + 1 back into 0.
            SetInfoPosition((m_position + 1) % 4);
            return true;
        case 'Q':
            Post({platform::kMessageClose, 0, 0});
            return true;
        default:
            return false;
    }
}

// Also called by PlaceHotSpot. The new hex has its own list of units, so the selection is handed
// to the map again after the area has changed; in the other order the map would get the old hex's
// selection.
void CMapViewerFrame::OnHexChanged() {
    const CHexLocation hot = m_map->GetHotSpot();
    m_info->ShowHex(hot.m_column, hot.m_row);
    OnSelectionChanged();
}

void CMapViewerFrame::OnDoubleClick() {
    m_info->SelectAll();
}

void CMapViewerFrame::OnRightClick() {
    const CHexLocation hex = m_map->GetLastClickedHex();
    m_map->ScrollToHex(hex.m_column, hex.m_row, true);
}

void CMapViewerFrame::OnAltRightClick() {
    const CHexLocation hex = m_map->GetLastClickedHex();
    // Room enough for two ints: at most 11 characters each, the separator and the terminator make
    // 25.
    char text[48];
    std::snprintf(text, sizeof text, "%d, %d", hex.m_column, hex.m_row);
    m_map->ShowOnMapResult(text, hex.m_column, hex.m_row);
}

// Bound to the release of the left button. Going through PlaceHotSpot brings the information area
// and the selection along with the hot spot.
void CMapViewerFrame::OnDragEnd() {
    const CHexLocation hex = m_map->GetLastClickedHex();
    PlaceHotSpot(hex.m_column, hex.m_row);
}

// The selection flows one way, from the area's list to the map. The whole list is passed each
// time, so units no longer selected drop out without a separate call.
void CMapViewerFrame::OnSelectionChanged() {
    const std::vector<int> selected = m_info->GetSelectionList().GetSelectedItems(128);
    m_map->SetSelectedUnits(selected);
}
