// Slider: a horizontal track with a thumb the person moves within a range.
#pragma once

#include "platform/ui/Control.h"

namespace platform {

// The person's moves notify kNoticePositionChanged; SetPos does not.
class Slider : public Control {
public:
    // The range (max below min becomes min); the position is pulled into it.
    void SetRange(int min, int max);
    int GetMin() const { return m_min; }
    int GetMax() const { return m_max; }
    // A tick mark every `frequency` positions (0: none).
    void SetTickFrequency(int frequency);
    int GetTickFrequency() const { return m_ticks; }
    void SetPos(int pos);
    int GetPos() const { return m_pos; }

    unsigned GetWants() const override { return kWantArrows; }

protected:
    void OnPaint(DrawContext& dc) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnMouseMove(const MouseEvent& e) override;
    void OnLeftUp(const MouseEvent& e) override;
    void OnKeyDown(const KeyEvent& e) override;
    void OnSetFocus() override { Invalidate(); }
    void OnKillFocus() override { Invalidate(); }

private:
    Rect Channel() const;
    Rect Thumb(int pos) const;
    int PosAt(int x) const;
    void PersonMoves(int pos);

    int m_min = 0;
    int m_max = 100;
    int m_pos = 0;
    int m_ticks = 0;
    int m_page = 10;
    bool m_dragging = false;
    int m_grab = 0;
};

}  // namespace platform
