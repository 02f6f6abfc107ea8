/*
 * Lays out and draws the strip that shows one hex's stack and terrain, and turns mouse clicks into
 * selection and scrolling. A redraw goes through DrawAll, which rebuilds the layout from nothing:
 * m_cursor moves along the strip as boxes, arrows and terrain box are placed. The same pass
 * records m_boxes and the arrow rectangles, and the mouse handlers test clicks against these, so
 * they describe the last drawing and not the present stack. The hidden list box holds the
 * selection. OnCreate has to load the pictures first, because the box drawing dereferences them.
 */
#include "display/info/HexInfoArea.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "ai/Battle.h"
#include "display/info/LeaderFaceSheet.h"
#include "display/sheets/PictureFolder.h"
#include "display/sheets/SheetLayout.h"
#include "display/surfaces/BitmapSurface.h"
#include "engine/DataFileName.h"
#include "engine/StackEntry.h"
#include "platform/draw/TextEncoding.h"
#include "platform/ui/Resources.h"

using platform::Point;
using platform::Rect;
using platform::Size;

namespace {

// The sheets of the pictures, in the order of CHexInfoArea::Picture.
constexpr SheetId kPictureSheets[CHexInfoArea::kPictureCount] = {
    SheetId::kInfoBlankboxH,   SheetId::kInfoBlankboxV,   SheetId::kInfoTerrainH,
    SheetId::kInfoTerrainV,    SheetId::kInfoUnits,       SheetId::kInfoUnitbox,
    SheetId::kInfoLeaderbox,   SheetId::kInfoUnitname,    SheetId::kInfoUnknown,
    SheetId::kInfoShiftUpU,    SheetId::kInfoShiftUpD,    SheetId::kInfoShiftUpX,
    SheetId::kInfoShiftDownU,  SheetId::kInfoShiftDownD,  SheetId::kInfoShiftDownX,
    SheetId::kInfoShiftLeftU,  SheetId::kInfoShiftLeftD,  SheetId::kInfoShiftLeftX,
    SheetId::kInfoShiftRightU, SheetId::kInfoShiftRightD, SheetId::kInfoShiftRightX,
};

constexpr int kSelectionListId = 1;
constexpr const char* kCondensedFace = "DejaVu Sans Condensed";

// How wide the text's ink is: its advances less the blank before the first character and after
// the last (ASCII ends only; other ends count whole).
int InkWidth(const platform::Font& font, const std::string& text) {
    // A text of blanks alone has no ink. Returning here also keeps front() and back() below from
    // being called on an empty view.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return 0;
    }
    const std::size_t last = text.find_last_not_of(' ');
    const std::string_view ink = std::string_view(text).substr(first, last - first + 1);
    int width = font.TextWidth(ink);
    // The cast matters where char is signed: a byte of a multi-byte UTF-8 character would be
    // negative and pass the test, though it is no character by itself.
    if (static_cast<unsigned char>(ink.front()) < 0x80) {
        width -= font.Glyph(static_cast<char32_t>(ink.front())).left;
    }
    if (static_cast<unsigned char>(ink.back()) < 0x80) {
        // The blank after the last character is what its advance leaves beyond its ink. A single
        // character with advance 10, left 1 and width 7 gives 10 - 1 - (10 - 1 - 7) = 7, the width
        // of its ink.
        const platform::GlyphImage& end = font.Glyph(static_cast<char32_t>(ink.back()));
        width -= end.advance - end.left - end.width;
    }
    return width;
}

// Of an arrow's three pictures (normal, pressed, disabled), the one its state shows.
int ArrowPicture(int normal, bool enabled, bool pressed) {
    // Relies on the Picture enum listing each arrow as U, D, X in a row, so `normal` must be a U
    // entry. Disabled wins over pressed.
    return !enabled ? normal + 2 : pressed ? normal + 1 : normal;
}

}  // namespace

// The range check comes before the table lookup; a number outside the pictures gives an empty
// name.
std::string CHexInfoArea::GetPictureFile(int picture) {
    return picture >= 0 && picture < kPictureCount ? SheetFileName(kPictureSheets[picture])
                                                   : std::string();
}

CHexInfoArea::CHexInfoArea(const CBattle* battle)
    : m_battle(battle),
      // The condensed cut, at the largest sizes at which the longest texts of the demo battles
      // ("Lt. Gen. Sir Giles Fenwick" on a 90-pixel plate, "Strength 100%" beside the picture,
      // "Line Disruption" in the terrain table) still fit their boxes.
      m_fonts{platform::Font(kCondensedFace, 8), platform::Font(kCondensedFace, 14, 700),
              platform::Font(kCondensedFace, 13, 700), platform::Font("Arial", 12)} {}

CHexInfoArea::~CHexInfoArea() = default;

bool CHexInfoArea::OnCreate() {
    if (!CSurfaceWindow::OnCreate()) {
        return false;
    }
    // The list is created without a size and hidden, since it serves only as the store of the
    // selection. Multi-select lets several entries of a stack be chosen at once.
    m_list.CreateControl(*this, kSelectionListId, {0, 0, 0, 0}, "",
                         platform::kControlHidden | platform::kControlMultiSelect);
    for (int i = 0; i < kPictureCount; ++i) {
        m_pictures[static_cast<std::size_t>(i)] =
            std::make_unique<CBitmapSurface>(GetPictureFile(i));
    }
    m_pictures[kUnknown]->SetColorKey();
    m_pictures[kUnits]->SetColorKey();
    // The anonymous faces are optional: without them such leaders show no face.
    const std::string anon = SheetFileName(SheetId::kInfoAnon);
    std::error_code error;
    // The overload with an error code is used so that a failing file check counts as "not there"
    // instead of throwing.
    if (std::filesystem::exists(PicturePath(anon), error)) {
        m_anon = std::make_unique<CBitmapSurface>(anon);
        m_anon->SetColorKey();
    }
    const Size unitbox = SizeOf(kUnitbox);
    const Size leaderbox = SizeOf(kLeaderbox);
    // Each box sheet holds two columns, plain and selected, and two rows, one per side, so one box
    // is half the sheet each way. A missing sheet gives 0 x 0, which DrawBoxBackground refuses to
    // draw.
    m_unitBox = {unitbox.width / 2, unitbox.height / 2};
    m_leaderBox = {leaderbox.width / 2, leaderbox.height / 2};
    LoadLeaderFaces();
    return true;
}

void CHexInfoArea::LoadLeaderFaces() {
    std::string found;
    if (m_battle != nullptr) {
        // The sheet's name is derived from the order of battle file. Without a battle `found`
        // stays empty and the default sheet is used.
        const std::string name = LeaderFaceSheetName(m_battle->m_oobFile.c_str(), false);
        found = FindDataFile(PictureFolderSetting(), name);
    }
    if (!found.empty()) {
        // Only the file name of the path that was found is passed on, without its folder.
        m_faces =
            std::make_unique<CBitmapSurface>(std::filesystem::path(found).filename().string());
        // The flag does more than name the source: DrawFace numbers its cells differently for the
        // battle's own sheet and for the default one, so it must change together with m_faces.
        m_defaultFaces = false;
    } else if (!m_defaultFaces || m_faces == nullptr) {
        // The default sheet is loaded once: a missing one is reported once, not per battle.
        m_faces = std::make_unique<CBitmapSurface>(SheetFileName(SheetId::kInfoLeaders));
        m_defaultFaces = true;
    }
    m_faces->SetColorKey();
}

void CHexInfoArea::ShowHex(int column, int row) {
    ShowHexSelection(column, row, nullptr, 0);
}

void CHexInfoArea::ShowHexSelection(int column, int row, const int* indices, int count) {
    // The hex must be stored before the list is filled, because FillSelectionList reads m_column
    // and m_row. The list in turn must be filled before the redraw, which takes the selection from
    // it. The callback is not invoked here; it is left to clicks, SelectAll and SelectNone.
    m_column = column;
    m_row = row;
    m_firstVisible = 0;
    FillSelectionList(indices, count);
    Redraw();
}

void CHexInfoArea::FillSelectionList(const int* indices, int count) {
    m_list.ResetContent();
    if (m_battle != nullptr && m_battle->HexHasVisibleUnits(m_column, m_row)) {
        // One line per entry in stack order keeps a list index equal to a stack position.
        // DrawUnits and OnLeftDown both depend on that match, so entries must not be skipped or
        // sorted here.
        for (const CStackEntry* e = m_battle->GetStack(m_column, m_row); e != nullptr;
             e = e->m_next) {
            m_list.AddString(platform::Windows1252ToUtf8(e->GetName().c_str()));
        }
    }
    // A null `indices` selects nothing, whatever the count; ShowHex uses this.
    for (int i = 0; indices != nullptr && i < count; ++i) {
        m_list.SetSelected(indices[i], true);
    }
}

void CHexInfoArea::SelectAll() {
    // The strip is redrawn before the callback runs, so the callback finds the screen already
    // matching the selection.
    m_list.SelectAll(true);
    Redraw();
    InvokeCallback();
}

void CHexInfoArea::SelectNone() {
    m_list.SelectAll(false);
    Redraw();
    InvokeCallback();
}

void CHexInfoArea::InvokeCallback() {
    if (m_callback != nullptr) {
        m_callback->Invoke();
    }
}

void CHexInfoArea::Redraw() {
    DrawAll();
    PresentAll();
}

void CHexInfoArea::OnSize(Size client) {
    CSurfaceWindow::OnSize(client);
    // How many boxes fit depends on the client size, so the whole layout is worked out again and
    // not just repainted.
    DrawAll();
    Invalidate(false);
}

const CBitmapSurface* CHexInfoArea::GetPictureSurface(int picture) const {
    return picture >= 0 && picture < kPictureCount
               ? m_pictures[static_cast<std::size_t>(picture)].get()
               : nullptr;
}

Size CHexInfoArea::SizeOf(int picture) const {
    const CBitmapSurface* p = GetPictureSurface(picture);
    return p != nullptr && p->HasSurface() ? Size{p->GetWidth(), p->GetHeight()} : Size{0, 0};
}

void CHexInfoArea::DrawAll() {
    // Background, and the layout starts again at the top left.
    DrawBackground();
    // Everything the last layout left behind is cleared before the new one. Stale boxes or arrow
    // rectangles would otherwise still take clicks for things no longer drawn.
    m_cursor = {0, 0};
    m_boxes.clear();
    m_upArrowRect = {};
    m_downArrowRect = {};
    m_moreEntries = false;
    // The units the local side may see, or the box of units known without identity.
    if (m_battle != nullptr) {
        if (m_battle->HexHasVisibleUnits(m_column, m_row)) {
            DrawUnits();
        } else if (m_battle->HasSuspectedUnits(m_column, m_row)) {
            DrawUnknownBox();
        }
    }
    // The terrain box where the boxes end.
    DrawTerrainBox();
}

void CHexInfoArea::DrawBackground() {
    const int picture = IsVertical() ? kBlankboxV : kBlankboxH;
    const Size tile = SizeOf(picture);
    const Rect client = GetClientRect();
    // A missing or empty tile draws nothing rather than never reaching the edge.
    if (tile.width <= 0 || tile.height <= 0) {
        return;
    }
    if (IsVertical()) {
        // The tile repeats along the strip's length only, once across its width. With a client
        // height of 600 and a tile of 250 it is laid at 0, 250 and 500, the last one running past
        // the edge.
        for (int y = 0; y < client.Height(); y += tile.height) {
            DrawPicture(GetPictureSurface(picture), {0, y}, false);
        }
    } else {
        for (int x = 0; x < client.Width(); x += tile.width) {
            DrawPicture(GetPictureSurface(picture), {x, 0}, false);
        }
    }
}

void CHexInfoArea::DrawUnits() {
    // The selection as it stands.
    m_selected = m_list.GetSelectedItems(kMaxSelected);
    const Rect client = GetClientRect();
    const Size terrain = SizeOf(IsVertical() ? kTerrainV : kTerrainH);
    // The boxes from the first visible entry while they fit beside the terrain box.
    int index = 0;
    // `index` also counts the entries scrolled out of view, so it remains the position in the
    // whole stack and matches the list's indices.
    for (const CStackEntry* e = m_battle->GetStack(m_column, m_row); e != nullptr;
         e = e->m_next, ++index) {
        if (index < m_firstVisible) {
            continue;
        }
        const bool leader = e->IsLeader();
        const Size box = leader ? m_leaderBox : m_unitBox;
        // Room for the terrain box is kept free at the end. With a client height of 700, a terrain
        // box of 200 and unit boxes of 120, a box at 360 needs 680 and fits; the next, at 480,
        // needs 800 and sets m_moreEntries instead.
        const bool fits = IsVertical() ? client.Height() >= box.height + m_cursor.y + terrain.height
                                       : client.Width() >= box.width + m_cursor.x + terrain.width;
        if (!fits) {
            m_moreEntries = true;
            break;
        }
        const bool selected =
            std::find(m_selected.begin(), m_selected.end(), index) != m_selected.end();
        if (leader) {
            DrawLeaderBox(*e, selected);
        } else {
            DrawUnitBox(*e, selected);
        }
        // A leader in a vertical strip stands on the unit box picture but takes only the
        // leader box's height, and is hit by that height.
        if (IsVertical()) {
            m_boxes.push_back({index, Rect::FromSize(m_cursor, {m_unitBox.width, box.height})});
            m_cursor.y += box.height;
        } else {
            m_boxes.push_back({index, Rect::FromSize(m_cursor, box)});
            m_cursor.x += box.width;
        }
    }
    // The arrows when entries are hidden either way.
    if (m_firstVisible > 0 || m_moreEntries) {
        DrawArrows();
    }
}

void CHexInfoArea::DrawArrows() {
    // Both arrows are drawn as soon as either is of use, and the one with nothing to reveal shows
    // its disabled picture. The pressed flags are shared: "up" also stands for left and "down" for
    // right.
    const bool upEnabled = m_firstVisible > 0;
    if (IsVertical()) {
        const int up = ArrowPicture(kShiftUpU, upEnabled, m_upPressed);
        const int down = ArrowPicture(kShiftDownU, m_moreEntries, m_downPressed);
        // Sizes come from the normal picture in every state, so the hit rectangle does not change
        // while an arrow is pressed.
        const Size upSize = SizeOf(kShiftUpU);
        const Size downSize = SizeOf(kShiftDownU);
        DrawPicture(GetPictureSurface(up), m_cursor, false);
        DrawPicture(GetPictureSurface(down), {m_cursor.x + upSize.width, m_cursor.y}, false);
        m_upArrowRect = Rect::FromSize(m_cursor, upSize);
        m_downArrowRect = Rect::FromSize({m_cursor.x + upSize.width, m_cursor.y}, downSize);
        // The cursor moves past the arrows so that the terrain box starts after them. Here they
        // stand side by side; in a horizontal strip they stand one above the other and the cursor
        // moves by a width.
        m_cursor.y += downSize.height;
    } else {
        const int left = ArrowPicture(kShiftLeftU, upEnabled, m_upPressed);
        const int right = ArrowPicture(kShiftRightU, m_moreEntries, m_downPressed);
        const Size leftSize = SizeOf(kShiftLeftU);
        const Size rightSize = SizeOf(kShiftRightU);
        DrawPicture(GetPictureSurface(left), m_cursor, false);
        DrawPicture(GetPictureSurface(right), {m_cursor.x, m_cursor.y + leftSize.height}, false);
        m_upArrowRect = Rect::FromSize(m_cursor, leftSize);
        m_downArrowRect = Rect::FromSize({m_cursor.x, m_cursor.y + leftSize.height}, rightSize);
        m_cursor.x += rightSize.width;
    }
}

void CHexInfoArea::DrawCell(const CBitmapSurface* sheet, Size cell, int perRow, int number,
                            Point at, bool keyed) {
    // A negative number is a caller's way of saying "no picture", as DrawUnitBox does for an entry
    // without a unit.
    if (sheet == nullptr || !sheet->HasSurface() || number < 0 || perRow <= 0) {
        return;
    }
    // Cells are numbered from 0, row by row. With 10 units per row and cells of 66 x 74, number 23
    // is column 3 of row 2, at (198, 148).
    const Point source{(number % perRow) * cell.width, (number / perRow) * cell.height};
    // A cell number from the data that lies outside the sheet draws nothing.
    if (source.x + cell.width > sheet->GetWidth() || source.y + cell.height > sheet->GetHeight()) {
        return;
    }
    BlitToSurfaceAt(Rect::FromSize(at, cell), *sheet, source, keyed, true);
}

void CHexInfoArea::DrawPicture(const CBitmapSurface* picture, Point at, bool keyed) {
    if (picture == nullptr || !picture->HasSurface()) {
        return;
    }
    BlitToSurfaceAt(Rect::FromSize(at, {picture->GetWidth(), picture->GetHeight()}), *picture,
                    {0, 0}, keyed, true);
}

platform::DrawContext CHexInfoArea::TextContext(const platform::Font& font, platform::Color color) {
    platform::DrawContext dc = GetSurfaceDC(false, true);
    dc.SetFont(font);
    dc.SetTextColor(color);
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    return dc;
}

void CHexInfoArea::DrawTextIn(platform::DrawContext& dc, const std::string& text, const Rect& r,
                              unsigned format) {
    // The log keeps the converted UTF-8 text, the form that is also measured for the ink width.
    const std::string shown = platform::Windows1252ToUtf8(text);
    dc.DrawText(r, shown, format | platform::kTextSingleLine);
    if (m_textLogging) {
        m_textLog.push_back({shown, r, dc.GetTextColor(), InkWidth(dc.GetFont(), shown)});
    }
}

int CHexInfoArea::HitBox(Point p) const {
    for (const BoxRecord& box : m_boxes) {
        if (box.rect.Contains(p)) {
            return box.index;
        }
    }
    return -1;
}

void CHexInfoArea::OnLeftDown(const platform::MouseEvent& e) {
    // Arrows are tested before the boxes. A disabled arrow still swallows the click, and an
    // enabled one only shows itself pressed here; the scrolling waits for OnLeftUp.
    if (!m_upArrowRect.IsEmpty() && m_upArrowRect.Contains(e.point)) {
        if (m_firstVisible > 0) {
            m_upPressed = true;
            // The capture brings the button's release to this window even when the mouse has left
            // it, so the arrow cannot stay pressed.
            SetCapture();
            Redraw();
        }
        return;
    }
    if (!m_downArrowRect.IsEmpty() && m_downArrowRect.Contains(e.point)) {
        if (m_moreEntries) {
            m_downPressed = true;
            SetCapture();
            Redraw();
        }
        return;
    }
    if (m_battle == nullptr || !m_battle->HexHasVisibleUnits(m_column, m_row)) {
        return;
    }
    // Only a box of the layout on the screen can be hit, and only while its entry still exists:
    // the stack may have changed since it was drawn.
    const int index = HitBox(e.point);
    int stackSize = 0;
    for (const CStackEntry* s = m_battle->GetStack(m_column, m_row); s != nullptr; s = s->m_next) {
        ++stackSize;
    }
    // The index must exist in the current stack and in the list, since the list was filled earlier
    // and the two lengths may differ.
    if (index < 0 || index >= stackSize || index >= m_list.GetCount()) {
        return;
    }
    m_list.SetSelected(index, !m_list.IsSelected(index));
    Redraw();
    InvokeCallback();
}

void CHexInfoArea::OnLeftUp(const platform::MouseEvent& e) {
    ReleaseCapture();
    if (m_upPressed) {
        // The flag is cleared before the redraw, which would otherwise show the arrow still
        // pressed. Releasing outside the arrow cancels the scroll; releasing on it moves by one
        // entry.
        m_upPressed = false;
        // The limit is tested again because ShowHex may have set m_firstVisible back to 0 while
        // the button was down.
        if (m_upArrowRect.Contains(e.point) && m_firstVisible > 0) {
            --m_firstVisible;
        }
        Redraw();
    } else if (m_downPressed) {
        m_downPressed = false;
        if (m_downArrowRect.Contains(e.point) && m_moreEntries) {
            ++m_firstVisible;
        }
        Redraw();
    }
}

void CHexInfoArea::OnRightDown(const platform::MouseEvent& e) {
    (void)e;
    // The alternate display lasts as long as the right button is held. The capture makes sure that
    // the release, which ends it, arrives here.
    SetCapture();
    m_alternate = true;
    Redraw();
}

void CHexInfoArea::OnRightUp(const platform::MouseEvent& e) {
    (void)e;
    ReleaseCapture();
    m_alternate = false;
    Redraw();
}
