// COrderDialog: a planned order of one of the person's leaders under Commander Control, with
// the orders of the organisations under it, for review: each order's type and target may be
// changed before the order is issued.
#pragma once

#include <memory>

#include "ai/AIOrder.h"
#include "display/surfaces/MaskedBitmap.h"
#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CBattle;

class COrderDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "OrderDialog";
    static constexpr int kList = 102;
    // The order types' radio buttons, one a type from kAttackExtreme (attack at all costs) down
    // to kDefendExtreme.
    static constexpr int kAttackExtreme = 103;
    static constexpr int kDefendExtreme = 107;
    static constexpr int kObjective = 108;
    static constexpr int kLocation = 109;
    static constexpr int kSize = 110;
    static constexpr int kHealth = 111;
    static constexpr int kLeaderName = 112;
    // The portrait cells of a face sheet, and where the portrait goes in the client area.
    static constexpr int kPortraitWidth = 48;
    static constexpr int kPortraitHeight = 60;
    static constexpr int kPortraitsPerRow = 12;
    static constexpr platform::Point kPortraitAt{2, 16};

    static void RegisterTemplate();

    explicit COrderDialog(CBattle& battle);
    ~COrderDialog() override;

    // `selected` runs whenever the shown order or its target changes, and when the review ends;
    // `accepted` after OK.
    void SetCallbacks(std::unique_ptr<CMemberCallback> selected,
                      std::unique_ptr<CMemberCallback> accepted);

    // Shows the order and its sub-orders (copied) for review.
    void ShowOrder(const CAIOrder& order, const CAIOrderList& subOrders);
    // The battle changed: the review ends without its callbacks and the dialog hides.
    void Abandon();
    // The person is reviewing an order.
    bool IsActive() const { return m_active; }
    // A right click on the map while active: the selected order's new target, unless it is
    // "No Order".
    void SetTargetHex(int column, int row);
    // The order on the selected line, as edited so far; null when none is shown.
    const CAIOrder* GetSelectedOrder() const;
    // The order and sub-orders as edited.
    void GetOrder(CAIOrder& order, CAIOrderList& subOrders) const;
    // The cell of the portrait sheet drawn for the shown order; -1 for none.
    int GetPortraitCell() const;

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::DrawContext& dc) override;
    void OnOK() override;
    void OnCancel() override;
    bool OnCommand(int id, int code) override;

private:
    CAIOrder* SelectedOrder();
    // The selected line's type, target and figures, then the selection callback.
    void ShowSelection();
    void LoadPortraits();
    void Notify(const std::unique_ptr<CMemberCallback>& callback) const;

    CBattle& m_battle;
    CAIOrder m_order;
    CAIOrderList m_subOrders;
    CHexLocation m_target;
    bool m_active = false;
    std::unique_ptr<CMaskedBitmap> m_portraits;
    std::unique_ptr<CMemberCallback> m_selected;
    std::unique_ptr<CMemberCallback> m_accepted;
};
