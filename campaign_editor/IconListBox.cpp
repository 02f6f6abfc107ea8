/*
 * Draws each list row in one fixed font and row height, leaving derived classes a hook for a
 * picture at the left.
 */
#include "campaign_editor/IconListBox.h"

#include "platform/draw/DrawContext.h"

CIconListBox::CIconListBox() : m_font("MS Sans Serif", 14) {}

bool CIconListBox::OnCreate() {
    if (!platform::ListBox::OnCreate()) {
        return false;
    }
    SetItemHeight(kRowHeight);
    return true;
}

void CIconListBox::PreDrawItem(platform::DrawContext&, const platform::ListDrawItem&,
                               platform::Rect&) {}

void CIconListBox::DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) {
    dc.SetFont(m_font);
    platform::Rect rect = item.rect;
    // The hook runs before the fill and may narrow the local rectangle; the background, text,
    // focus frame and inversion then cover only what is left, so a picture outside it is neither
    // erased nor inverted.
    PreDrawItem(dc, item, rect);
    dc.FillRect(rect, platform::kWhite);
    dc.SetTextColor(platform::kBlack);
    dc.SetBackgroundMode(platform::BackgroundMode::kTransparent);
    dc.DrawText(rect, GetString(item.index),
                platform::kTextSingleLine | platform::kTextVCenter | platform::kTextLeft);
    if (item.focused) {
        dc.DrawFocusRect(rect);
    }
    if (item.selected) {
        dc.InvertRect(rect);
    }
}
