// A small scene of windows for the platform tests: a framed main window with a scrolling
// picture pane and a strip of text panes, drawn with every kind of primitive.
#pragma once

#include <memory>

#include "platform/core/Window.h"
#include "platform/draw/Surface.h"

class SamplePicture : public platform::Window {
public:
    SamplePicture();

protected:
    void OnPaint(platform::DrawContext& dc) override;

private:
    platform::Surface m_sprite;
};

class SampleStrip : public platform::Window {
protected:
    void OnPaint(platform::DrawContext& dc) override;
};

class SampleFrame : public platform::Window {
public:
    // Makes the frame and its two panes at the given screen rectangle.
    bool Make(const platform::Rect& rect);

protected:
    void OnSize(platform::Size client) override;

private:
    SamplePicture m_picture;
    SampleStrip m_strip;
};
