// CSituationListBox: situations, each line with its kind's icon.
#pragma once

#include <memory>

#include "campaign_editor/IconListBox.h"
#include "platform/ui/ImageList.h"

class CSituation;

class CSituationListBox : public CIconListBox {
public:
    CSituationListBox();
    ~CSituationListBox() override;

    // Appends a line for the situation (its label, the situation as the line's data).
    int AddSituation(const CSituation& situation);
    // The situation of a line, or none.
    const CSituation* GetSituation(int index) const;

protected:
    // The icon, 2 pixels in and centred; the text starts 22 pixels in.
    void PreDrawItem(platform::DrawContext& dc, const platform::ListDrawItem& item,
                     platform::Rect& rect) override;

private:
    std::unique_ptr<platform::ImageList> m_icons;  // none when the strip could not be read
};
