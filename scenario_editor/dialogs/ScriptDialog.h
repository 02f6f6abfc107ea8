// CScriptDialog: the modeless editor of the computer opponent's scripts and their orders.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CAIScript;
struct CAIScriptEntry;
class CBattle;
class CEditOrderDialog;
class CMapWindow;

class CScriptDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ScriptDialog";
    static constexpr int kScripts = 101;
    static constexpr int kAddScript = 102;
    static constexpr int kDeleteScript = 103;
    static constexpr int kRenameScript = 104;
    static constexpr int kAnimate = 105;
    static constexpr int kOrders = 106;
    static constexpr int kAddOrder = 107;
    static constexpr int kDeleteOrder = 108;
    static constexpr int kModifyOrder = 109;

    // The battle and the map window are not owned and must outlive the dialog; the callbacks
    // (owned) report closing, a script shown, an order chosen and a change.
    CScriptDialog(CBattle& battle, CMapWindow& map, std::unique_ptr<CMemberCallback> closed,
                  std::unique_ptr<CMemberCallback> scriptShown,
                  std::unique_ptr<CMemberCallback> orderChosen,
                  std::unique_ptr<CMemberCallback> changed);
    ~CScriptDialog() override;

    // Lists every script's name, selects the first and shows it.
    void Fill();
    // The script selected in list 101 (its index), or -1.
    int GetSelectedScript() const;
    // The order selected in list 106 (0-based), or -1.
    int GetSelectedOrder() const;
    // The position of the script's window: its centre at three quarters of the screen, moved
    // up and left as far as it takes to keep the whole window on the screen.
    void PlaceWindow();

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;
    void OnCancel() override;

private:
    // The selected script, the selected order's 0-based place in its list and its entry;
    // the entry is none when either is not selected.
    struct SelectedOrder {
        CAIScript* script = nullptr;
        int order = -1;
        CAIScriptEntry* entry = nullptr;
    };
    SelectedOrder GetSelectedEntry();
    // Lists the selected script's orders, re-sorting it first when it is out of order.
    void OnScriptSelected();
    void OnAddScript();
    void OnDeleteScript();
    void OnRenameScript();
    void OnAddOrder();
    void OnDeleteOrder();
    void OnModifyOrder();
    void OnAnimate();
    // Inserts the dialog's order into the selected script, lists and selects it, and reports.
    void InsertOrder(CAIScript& script, const CEditOrderDialog& dialog);
    static void Call(const std::unique_ptr<CMemberCallback>& callback);

    CBattle& m_battle;
    CMapWindow& m_map;
    std::unique_ptr<CMemberCallback> m_closed;
    std::unique_ptr<CMemberCallback> m_scriptShown;
    std::unique_ptr<CMemberCallback> m_orderChosen;
    std::unique_ptr<CMemberCallback> m_changed;
    bool m_naming = true;
};
