/*
 * Loads the sheets and sprites for what stands on the terrain, then picks among them by view mode
 * or by the view's scale. Mouse events are turned from client points into hexes; a new hex becomes
 * the hot spot, and the frame hears of it through the callback slots. The button and follow flags
 * carry state from one mouse event to the next. The scrolling and redrawing operations at the end
 * work out a hex or scroll position and leave the movement and drawing to the inherited methods.
 */
#include "display/windows/SymbolWindow.h"

#include <algorithm>
#include <string>

#include "display/surfaces/BitmapSurface.h"
#include "display/surfaces/MaskedBitmap.h"
#include "engine/HexDirection.h"
#include "engine/HexMap.h"
#include "platform/core/Application.h"

using platform::Point;

namespace {

// By view mode: 0 3D normal, 1 2D normal, 2 2D zoom-out, 3 3D zoom-out.
constexpr const char* kSymbolSheets[] = {"3DSymbols100.bmp", "2DSymbolsLg.bmp", "2DSymbolsSm.bmp",
                                         "3DSymbols50.bmp"};
// Keeps the same mode order as kSymbolSheets, because ModeIndex indexes both tables.
constexpr const char* kBridgeSheets[] = {"3DBridge100.bmp", "2DBridge100.bmp", "2DBridge50.bmp",
                                         "3DBridge50.bmp"};
// Full size, then half size.
constexpr const char* kSprites[] = {"3DExplosion100.bmp", "3DArtillery100.bmp", "3DInfantry100.bmp",
                                    "3DExplosion50.bmp",  "3DArtillery50.bmp",  "3DInfantry50.bmp"};
// Places within each group of three in kSprites; the half-size group starts at 3, so half-size
// artillery is 1 * 3 + 1 = 4.
constexpr int kExplosion = 0;
constexpr int kArtillery = 1;
constexpr int kInfantry = 2;
constexpr const char* kSizes[] = {"100", "50"};

// Keeps a mode outside 0 to 3 from indexing past the four-entry sheet tables.
int ModeIndex(int mode) {
    return std::clamp(mode, 0, 3);
}

}  // namespace

CSymbolWindow::CSymbolWindow(const CHexMap* map, int width, int height)
    : COverviewWindow(map, width, height) {}

CSymbolWindow::~CSymbolWindow() = default;

// The sheets are loaded only once the base window exists; until then every sheet getter returns
// null.
bool CSymbolWindow::OnCreate() {
    if (!COverviewWindow::OnCreate()) {
        return false;
    }
    LoadSymbolSheets();
    return true;
}

void CSymbolWindow::LoadSymbolSheets() {
    for (std::size_t i = 0; i < m_symbolSheets.size(); ++i) {
        m_symbolSheets[i] = LoadSheet(kSymbolSheets[i]);
    }
    for (std::size_t i = 0; i < m_sprites.size(); ++i) {
        m_sprites[i] = LoadMaskedSheet(kSprites[i]);
    }
    for (std::size_t size = 0; size < 2; ++size) {
        for (std::size_t i = 0; i < kFigureSheets; ++i) {
            // The letter numbers the sheets within a size: size 1 with i = 2 loads
            // "3DUnits50c.bmp".
            const char letter = static_cast<char>('a' + i);
            m_figureSheets[size][i] =
                LoadSheet(std::string("3DUnits") + kSizes[size] + letter + ".bmp");
        }
        for (std::size_t i = 0; i < kBaseSheets; ++i) {
            const char letter = static_cast<char>('a' + i);
            m_baseSheets[size][i] =
                LoadSheet(std::string("3DBases") + kSizes[size] + letter + ".bmp");
        }
    }
    for (std::size_t i = 0; i < m_bridgeSheets.size(); ++i) {
        m_bridgeSheets[i] = LoadSheet(kBridgeSheets[i]);
    }
}

// Assigning destroys the callback the slot held before, so a raw pointer to the old one must not
// be kept.
void CSymbolWindow::SetCallback(Callback slot, std::unique_ptr<CMemberCallback> callback) {
    m_callbacks[static_cast<std::size_t>(slot)] = std::move(callback);
}

void CSymbolWindow::Invoke(Callback slot) {
    if (CMemberCallback* callback = m_callbacks[static_cast<std::size_t>(slot)].get()) {
        callback->Invoke();
    }
}

// Tells the size from the view's scaling: a view that turns a length of 2 into 1 uses the
// half-size sheets.
int CSymbolWindow::SizeIndex() const {
    return ScaleForView(2) == 1 ? 1 : 0;
}

// --- Sheets ---

const CBitmapSurface* CSymbolWindow::GetSymbolSheet(int index) const {
    if (index >= 0 && Is3D()) {
        const auto figure = static_cast<std::size_t>(std::clamp(index, 0, kFigureSheets - 1));
        return m_figureSheets[static_cast<std::size_t>(SizeIndex())][figure].get();
    }
    return m_symbolSheets[static_cast<std::size_t>(ModeIndex(GetViewMode()))].get();
}

// Has no 3D test, unlike GetSymbolSheet, so a 2D view also gets a 3D base sheet, of the size
// matching its scale.
const CBitmapSurface* CSymbolWindow::GetBaseSheet(int index) const {
    const auto base = static_cast<std::size_t>(std::clamp(index, 0, kBaseSheets - 1));
    return m_baseSheets[static_cast<std::size_t>(SizeIndex())][base].get();
}

const CBitmapSurface* CSymbolWindow::GetFigureSheetOfSize(int size, int index) const {
    if (size < 0 || size > 1 || index < 0 || index >= kFigureSheets) {
        return nullptr;
    }
    return m_figureSheets[static_cast<std::size_t>(size)][static_cast<std::size_t>(index)].get();
}

const CMaskedBitmap* CSymbolWindow::GetExplosionSprite() const {
    return m_sprites[static_cast<std::size_t>(SizeIndex() * 3 + kExplosion)].get();
}

const CMaskedBitmap* CSymbolWindow::GetFireSprite(bool infantry) const {
    const int kind = infantry ? kInfantry : kArtillery;
    return m_sprites[static_cast<std::size_t>(SizeIndex() * 3 + kind)].get();
}

const CBitmapSurface* CSymbolWindow::GetBridgeSheet() const {
    return m_bridgeSheets[static_cast<std::size_t>(ModeIndex(GetViewMode()))].get();
}

// --- Mouse ---

CHexLocation CSymbolWindow::HexAt(Point client) const {
    const Point offset = GetScrollOffset();
    return HexFromPixel(client.x + offset.x, client.y + offset.y);
}

void CSymbolWindow::OnLeftDown(const platform::MouseEvent& e) {
    // Cleared before the hot spot test, so a press ends following even when it lands on the hot
    // spot itself.
    m_followMouse = false;
    m_buttonDown = true;
    const CHexLocation hex = HexAt(e.point);
    if (hex == GetHotSpot()) {
        return;
    }
    MoveHotSpot(hex.m_column, hex.m_row);
    Invoke(Callback::kHexChanged);
}

// Reports only a press that ended away from the hot spot, as after a drag to another hex. The
// clicked hex and the button flag are updated first, so they are current even when no callback
// runs and already set when one does.
void CSymbolWindow::OnLeftUp(const platform::MouseEvent& e) {
    const CHexLocation hex = HexAt(e.point);
    m_lastClicked = hex;
    const bool wasDown = m_buttonDown;
    m_buttonDown = false;
    if (hex == GetHotSpot() || !wasDown) {
        return;
    }
    Invoke(Callback::kLeftRelease);
}

void CSymbolWindow::OnLeftDoubleClick(const platform::MouseEvent& e) {
    (void)e;
    // Lets the release that follows the double click pass the wasDown test in OnLeftUp.
    m_buttonDown = true;
    Invoke(Callback::kDoubleClick);
}

void CSymbolWindow::OnRightDown(const platform::MouseEvent& e) {
    // Stored before the call so that the callback can ask for the hex; the hot spot stays where it
    // was.
    m_lastClicked = HexAt(e.point);
    Invoke((e.modifiers & platform::kModAlt) != 0 ? Callback::kAltRightClick
                                                  : Callback::kRightClick);
}

void CSymbolWindow::OnMouseMove(const platform::MouseEvent& e) {
    if (!m_followMouse) {
        return;
    }
    const CHexLocation hex = HexAt(e.point);
    // Moves within one hex stop here, so the callback runs once per hex entered rather than once
    // per mouse event.
    if (hex == GetHotSpot()) {
        return;
    }
    MoveHotSpot(hex.m_column, hex.m_row);
    Invoke(Callback::kHexChanged);
}

// --- Scrolling and redrawing ---

void CSymbolWindow::ScrollToHex(int column, int row, bool centre) {
    const Point target =
        centre ? GetCenteringScroll(column, row) : GetKeepInViewScroll(column, row);
    if (!m_smoothScroll) {
        ScrollTo(target.x, target.y);
        return;
    }
    // Counts in its own variable instead of reading the position back, so the loop ends even if
    // ScrollTo stops short. From column 3 to 5 it scrolls to 4, then 5.
    for (int x = GetScrollX(); x != target.x;) {
        x += x < target.x ? 1 : -1;
        ScrollTo(x, GetScrollY());
    }
    for (int y = GetScrollY(); y != target.y;) {
        y += y < target.y ? 1 : -1;
        ScrollTo(GetScrollX(), y);
    }
}

void CSymbolWindow::ChangeViewMode(int mode, bool keepViewCentre) {
    if (!keepViewCentre) {
        const CHexLocation hot = GetHotSpot();
        SetViewMode(mode, hot.m_column, hot.m_row);
        return;
    }
    // The middle is taken while the old mode still holds: scrolled to column 10 with 9 columns
    // visible, it is 10 + 9 / 2 = 14.
    const platform::Size visible = GetVisibleCount();
    SetViewMode(mode, GetScrollX() + visible.width / 2, GetScrollY() + visible.height / 2);
}

// The point is already in map pixels, so no scroll offset is added as in HexAt. The jump is made
// in one step even with smooth scrolling on, and kHexChanged is not invoked here.
void CSymbolWindow::JumpToPoint(Point mapPoint) {
    const CHexLocation hex = HexFromPixel(mapPoint.x, mapPoint.y);
    const Point scroll = GetCenteringScroll(hex.m_column, hex.m_row);
    ScrollTo(scroll.x, scroll.y);
    MoveHotSpot(hex.m_column, hex.m_row);
}

void CSymbolWindow::RedrawHexList(const CHexList& hexes) {
    for (const CHexListNode* node = hexes.GetFirst(); node != nullptr;
         node = CHexList::GetNext(node)) {
        RedrawHex(node->m_hex.m_column, node->m_hex.m_row);
    }
}

void CSymbolWindow::RedrawHexAndNeighbours(int column, int row) {
    RedrawHex(column, row);
    RedrawNeighbours(column, row);
}

void CSymbolWindow::RedrawNeighbours(int column, int row) {
    for (CHexDirection d = CHexDirection::kTop; d.IsValid(); d.Next()) {
        CHexLocation n;
        // Without a map nothing is redrawn, and at the map's edge the directions that have no
        // neighbour are skipped.
        if (Map() != nullptr && Map()->GetNeighbour(d, column, row, n)) {
            RedrawHex(n.m_column, n.m_row);
        }
    }
}

void CSymbolWindow::BusyWait(int ms) {
    if (platform::Application* app = platform::Application::Current()) {
        // A negative time is raised to 0 first, since the unsigned cast would turn it into a very
        // long wait.
        app->Delay(static_cast<std::uint32_t>(std::max(ms, 0)));
    }
}
