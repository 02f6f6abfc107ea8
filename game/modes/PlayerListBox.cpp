#include "game/modes/PlayerListBox.h"

CPlayerListBox::CPlayerListBox() = default;

CPlayerListBox::~CPlayerListBox() = default;

bool CPlayerListBox::OnCreate() {
    return platform::ListBox::OnCreate();
}

void CPlayerListBox::DrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item) {
    platform::ListBox::DrawItem(dc, item);
}
