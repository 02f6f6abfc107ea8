// CBusyCursor: shows the wait cursor for the life of a scope.
#pragma once

#include <optional>

#include "platform/core/Cursor.h"

class CBusyCursor {
public:
    // Shows the wait cursor and keeps the one shown before; without an application it changes
    // nothing.
    CBusyCursor();
    // Restore.
    ~CBusyCursor();
    CBusyCursor(const CBusyCursor&) = delete;
    CBusyCursor& operator=(const CBusyCursor&) = delete;

    // Shows the kept cursor again and forgets it, so that later calls leave the cursor alone.
    void Restore();

private:
    std::optional<platform::Cursor> m_previous;
};
