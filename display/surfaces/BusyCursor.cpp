/*
 * Puts up the wait cursor, with the optional holding the earlier cursor and telling whether one is
 * owed.
 */
#include "display/surfaces/BusyCursor.h"

#include "platform/core/Application.h"

CBusyCursor::CBusyCursor() {
    platform::Application* app = platform::Application::Current();
    if (app == nullptr || !app->IsStarted()) {
        return;
    }
    m_previous = app->GetCursor();
    app->SetCursor(platform::Cursor::Wait());
}

CBusyCursor::~CBusyCursor() {
    Restore();
}

void CBusyCursor::Restore() {
    if (!m_previous) {
        return;
    }
    if (platform::Application* app = platform::Application::Current()) {
        app->SetCursor(*m_previous);
    }
    // Emptied so that the destructor does nothing after an explicit Restore.
    m_previous.reset();
}
