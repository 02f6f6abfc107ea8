// CIconListBox: an owner-drawn list whose lines may start with a picture.
#pragma once

#include "platform/draw/Font.h"
#include "platform/ui/ListBox.h"

class CIconListBox : public platform::ListBox {
public:
    // Lines of 14 pixels: the 14-pixel font is clipped in less.
    static constexpr int kRowHeight = 14;

    CIconListBox();

protected:
    // May draw at the line's left and move `rect`'s left edge past what it drew; the base draws
    // nothing.
    virtual void PreDrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item,
                             platform::Rect& rect);
    void DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) override;
    bool OnCreate() override;

private:
    platform::Font m_font;
};
