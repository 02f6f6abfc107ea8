// ComboBox: a drop-down list: a field showing the chosen line and a list that opens below it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Control.h"
#include "platform/ui/ListItems.h"

namespace platform {

class ComboDropDown;

// The person's choices notify kNoticeSelectionChanged; the program's do not.
class ComboBox : public Control {
public:
    static constexpr int kNone = -1;
    // Lines the open list shows at most.
    static constexpr int kDropLines = 8;

    ComboBox();
    ~ComboBox() override;

    int AddString(std::string_view text, std::int64_t data = 0);
    int InsertString(int index, std::string_view text, std::int64_t data = 0);
    bool DeleteString(int index);
    void ResetContent();
    int GetCount() const { return m_items.Count(); }
    std::string GetString(int index) const;
    std::int64_t GetItemData(int index) const;
    bool SetItemData(int index, std::int64_t data);
    // The first line equal to `text`, or kNone.
    int FindStringExact(std::string_view text) const;
    int GetCurSel() const { return m_selected; }
    // Selects a line (kNone: none); an index that does not exist selects none.
    void SetCurSel(int index);
    // Opens or closes the list.
    void ShowDropDown(bool show);
    bool IsDroppedDown() const;

    unsigned GetWants() const override { return kWantArrows; }

protected:
    unsigned GetWindowStyle() const override { return kStyleClientEdge; }
    void OnPaint(DrawContext& dc) override;
    void OnLeftDown(const MouseEvent& e) override;
    void OnKeyDown(const KeyEvent& e) override;
    void OnSetFocus() override { Invalidate(); }
    void OnKillFocus() override { Invalidate(); }
    void OnDestroy() override;

private:
    friend class ComboDropDown;
    // The person chose a line in the open list (or moved with the keys).
    void PersonChooses(int index);

    ListItems m_items;  // the selection marks stay unused: m_selected holds the choice
    int m_selected = kNone;
    std::unique_ptr<ComboDropDown> m_dropDown;
};

}  // namespace platform
