/*
 * Both functions let the application work off what is pending before they copy any pixels, so the
 * PNG shows the windows as painted and not an earlier state.
 */
#include "platform/testing/Screenshot.h"

#include "platform/core/Application.h"
#include "platform/core/Window.h"
#include "platform/draw/Png.h"

namespace platform {

bool SaveScreenshot(Application& app, const std::string& path, std::string* error) {
    app.ProcessPending();
    return WritePng(app.GetScreen(), path, error);
}

bool SaveWindowShot(Application& app, const Window& window, const std::string& path,
                    std::string* error) {
    app.ProcessPending();
    return WritePng(app.CaptureWindow(window), path, error);
}

}  // namespace platform
