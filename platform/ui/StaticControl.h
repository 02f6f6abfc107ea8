// StaticControl: a label or a picture in a dialog.
#pragma once

#include <optional>

#include "platform/draw/Surface.h"
#include "platform/ui/Control.h"

namespace platform {

// Text wraps at blanks (left, centred or right per its style); a picture is drawn at its
// top-left corner, with one colour transparent when given.
class StaticControl : public Control {
public:
    void SetPicture(Surface picture, std::optional<Color> transparent = std::nullopt);
    const Surface* GetPicture() const { return m_picture ? &*m_picture : nullptr; }

protected:
    unsigned GetWindowStyle() const override;
    void OnPaint(DrawContext& dc) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnLeftDoubleClick(const MouseEvent& e) override;

private:
    std::optional<Surface> m_picture;
};

}  // namespace platform
