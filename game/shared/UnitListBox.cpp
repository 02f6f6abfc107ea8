/*
 * Draws unit lines: a kind icon, up to two overlay marks and the line's text. DrawItem asks the
 * virtual GetEntry, GunsAtSea and IsGreyed what a line shows, KindCell chooses the icon's cell and
 * DrawCell copies it from the sheet. The text comes from the list box's own strings, not from the
 * entry, so a subclass must add its strings in the order in which its GetEntry answers.
 */
#include "game/shared/UnitListBox.h"

#include "display/surfaces/MaskedBitmap.h"
#include "engine/HexDirection.h"
#include "engine/OobNode.h"
#include "engine/StackEntry.h"

namespace {

// One sheet for all lists; it must outlive any drawing or be reset to null, which leaves out the
// icons but still draws the text.
const CMaskedBitmap* g_symbolSheet = nullptr;

// The kind icon's left edge lies this far left of the line; the text starts this far right.
constexpr int kKindIconInset = 5;
constexpr int kKindIconAdvance = 27;
constexpr int kOverlayInset = 7;
constexpr int kOverlayAdvance = 18;

}  // namespace

CUnitListBox::CUnitListBox()
    : m_font("MS Sans Serif", kLineHeight, 700),
      m_greyText(platform::GetSystemColor(platform::SystemColor::kGrayText)) {
    SetItemHeight(kLineHeight);
}

void CUnitListBox::SetSymbolSheet(const CMaskedBitmap* sheet) {
    g_symbolSheet = sheet;
}

const CMaskedBitmap* CUnitListBox::GetSymbolSheet() {
    return g_symbolSheet;
}

const CStackEntry* CUnitListBox::GetEntry(int index) const {
    (void)index;
    return nullptr;
}

bool CUnitListBox::IsGreyed(int index) const {
    (void)index;
    return false;
}

bool CUnitListBox::GunsAtSea(int index) const {
    (void)index;
    return true;
}

const CStackEntry* CUnitListBox::NthEntry(const CStackList& entries, int index) {
    if (index == -1) {
        return entries.GetLast();
    }
    // Indexes below -1 answer none, and the walk ends with null when the list is shorter than the
    // index.
    const CStackEntry* entry = index >= 0 ? entries.GetFirst() : nullptr;
    for (int i = 0; entry != nullptr && i < index; ++i) {
        entry = CStackList::GetNext(entry);
    }
    return entry;
}

void CUnitListBox::ToggleIcons() {
    SetGraphicalIcons(!m_graphicalIcons);
}

void CUnitListBox::SetGraphicalIcons(bool graphical) {
    m_graphicalIcons = graphical;
    Invalidate();
}

bool CUnitListBox::OnCreate() {
    // Owner drawing is added to the style before the base class creates the control.
    SetControlStyle(GetControlStyle() | platform::kControlOwnerDraw);
    SetItemHeight(kLineHeight);
    return ListBox::OnCreate();
}

// Most cells come in pairs by side, side 0 taking the higher one, or in runs of six by facing.
// Infantry of side 0 facing 2 gets cell 5 as a picture, 17 in formation; as a map symbol it gets
// 50, or 56 in formation.
int CUnitListBox::KindCell(const CStackEntry& entry, bool graphicalIcons, bool gunsAtSea) {
    const int s = entry.GetSide() == 0 ? 1 : 0;
    const int facing = DirectionIndex(entry.GetFacing());
    // A facing outside 0 to 5 would run into the next group of cells, so it counts as 0.
    const int d = facing < 6 ? facing : 0;
    const bool formation = entry.HasFlags(kFormationFlag);  // column, limbered or mounted
    switch (entry.GetUnitType()) {
        case kOobLeader:
            return graphicalIcons ? (formation ? s : s + 2) : s + 84;
        case kOobSupplyWagon:
            return graphicalIcons ? s + 8 : 86;
        case kOobGun:
            // The ship cell wins over formation, and guns look the same in both icon modes.
            return gunsAtSea ? kShipCell : formation ? s + 12 : s + 6;
        case kOobUnit:
            break;
        default:
            return 0;
    }
    // Tested before the arm, so a routed unit loses its arm's icon; the map symbol 87 serves both
    // sides.
    if (entry.HasFlags(kRoutedFlag)) {
        return graphicalIcons ? s + 18 : 87;
    }
    switch (entry.m_unit->GetArm()) {
        case kArmInfantry:
            return graphicalIcons ? (formation ? s + 16 : s + 4) : (formation ? d + 54 : d + 48);
        case kArmCavalry:
            return graphicalIcons ? (formation ? s + 14 : s + 20) : (formation ? d + 66 : d + 60);
        case kArmArtillery:
        case kArmHorseArtillery:
            return graphicalIcons ? (formation ? s + 12 : s + 6) : (formation ? d + 78 : d + 72);
        default:
            return 0;
    }
}

void CUnitListBox::DrawCell(platform::DrawContext& dc, int cell, platform::Point at) const {
    if (g_symbolSheet == nullptr) {
        return;
    }
    // Cells count along rows of 12: cell 100 is column 4 of row 8, so its corner lies at 128, 256.
    const platform::Point source{(cell % kCellsPerRow) * kCellSize,
                                 (cell / kCellsPerRow) * kCellSize};
    g_symbolSheet->Draw(dc, platform::Rect::FromSize(at.x, at.y, kCellSize, kCellSize), source);
}

void CUnitListBox::DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) {
    // A line without an entry stays blank.
    dc.SetFont(m_font);
    const CStackEntry* entry = GetEntry(item.index);
    if (entry == nullptr) {
        return;
    }
    const platform::Region line(item.rect);
    dc.SelectClipRegion(&line);
    platform::Rect r = item.rect;
    // The icons, each moving the text part's left edge; the overlays sit one pixel higher.
    const int top = r.top + (r.Height() - kCellSize) / 2;
    DrawCell(dc, KindCell(*entry, m_graphicalIcons, GunsAtSea(item.index)),
             {r.left - kKindIconInset, top});
    // The icon starts 5 pixels left of the line and is 32 wide, so it ends exactly at this 27.
    // Each overlay moves the text by 18 more, so with both the text starts at 63.
    r.left += kKindIconAdvance;
    if (entry->HasFlags(kDisruptedFlag) && !entry->IsLeader()) {
        DrawCell(dc, kDisruptedCell, {r.left - kOverlayInset, top - 1});
        r.left += kOverlayAdvance;
    }
    if (entry->HasFlags(kLostLeadersFlag)) {
        DrawCell(dc, kNoLeadersCell, {r.left - kOverlayInset, top - 1});
        r.left += kOverlayAdvance;
    }
    // The name on the text part.
    dc.FillRect(r, platform::GetSystemColor(platform::SystemColor::kWindow));
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.SetTextColor(IsGreyed(item.index)
                        ? m_greyText
                        : platform::GetSystemColor(platform::SystemColor::kWindowText));
    dc.DrawText(r, GetString(item.index),
                platform::kTextLeft | platform::kTextVCenter | platform::kTextSingleLine);
    // Focus and selection mark the text part only.
    if (item.focused) {
        dc.DrawFocusRect(r);
    }
    if (item.selected) {
        dc.InvertRect(r);
    }
    // Lifts the clip, which would otherwise still hold for later drawing in this context.
    dc.SelectClipRegion(nullptr);
}
