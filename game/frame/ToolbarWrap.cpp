#include "game/frame/ToolbarWrap.h"

#include <vector>

void WrapToolbar(platform::Toolbar& toolbar, int clientWidth) {
    const int count = toolbar.GetButtonCount();
    for (int i = 0; i < count; ++i) {
        toolbar.SetWrap(i, false);
    }
    // With no mark left the rectangles are the one-row positions; the marks go on afterwards,
    // since each one moves the entries after it.
    std::vector<int> marks;
    int lastSeparator = -1;
    for (int i = 0; i < count; ++i) {
        if (toolbar.GetButton(i)->IsSeparator()) {
            lastSeparator = i;
        }
        const platform::Rect r = toolbar.GetButtonRect(i);
        if (r.right + r.Width() / 2 >= clientWidth && lastSeparator > 0 &&
            (marks.empty() || marks.back() != lastSeparator)) {
            marks.push_back(lastSeparator);
        }
    }
    for (int mark : marks) {
        toolbar.SetWrap(mark, true);
    }
}
