// ToolbarWrap: where the toolbar of the game and of the two editors breaks into rows.
#pragma once

#include "platform/ui/Toolbar.h"

// Clears every wrap mark, then walks the entries at their one-row positions: for every entry
// whose right edge plus half its width reaches `clientWidth`, the last separator passed so far
// is marked to wrap, unless it is the first entry. Nothing wraps before the first separator.
void WrapToolbar(platform::Toolbar& toolbar, int clientWidth);
