/*
 * Shows situations as labelled lines with an icon strip on the left. Each line carries its
 * situation's address as item data, which GetSituation turns back into a pointer for the drawing
 * code. The list does not own the situations, so one must not be destroyed while its line can
 * still be drawn or queried.
 */
#include "campaign_editor/SituationListBox.h"

#include "campaign_editor/CampaignIcons.h"
#include "campaign_editor/CampaignLabels.h"
#include "campaign_editor/Situation.h"
#include "platform/draw/DrawContext.h"

CSituationListBox::CSituationListBox() : m_icons(LoadCampaignIcons()) {}

CSituationListBox::~CSituationListBox() = default;

int CSituationListBox::AddSituation(const CSituation& situation) {
    return AddString(SituationLabel(situation), reinterpret_cast<std::int64_t>(&situation));
}

const CSituation* CSituationListBox::GetSituation(int index) const {
    if (index < 0 || index >= GetCount()) {
        return nullptr;
    }
    // The item's data is the situation's address, as AddSituation stored it, so the cast gives
    // back a pointer that was one.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<const CSituation*>(GetItemData(index));
}

void CSituationListBox::PreDrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item,
                                    platform::Rect& rect) {
    const CSituation* situation = GetSituation(item.index);
    if (!situation) {
        return;
    }
    // The strip is painted, and the text moved right below, even when no icons were loaded, so
    // labels keep the same indent.
    dc.FillRect({rect.left, rect.top, rect.left + 22, rect.bottom}, platform::kWhite);
    if (m_icons) {
        const int cell = situation->IsTerminal() ? kIconTerminal : kIconBranch;
        const int centre = (rect.top + rect.bottom) / 2;
        m_icons->Draw(dc, cell, {rect.left + 2, centre - 6});
    }
    rect.left += 22;
}
