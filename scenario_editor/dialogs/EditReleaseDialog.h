// CEditReleaseDialog: the scheduled releases, one line each, and their deletion.
#pragma once

#include <memory>

#include "display/windows/MemberCallback.h"
#include "platform/ui/Dialog.h"

class CBattle;
class CReleaseRecord;

class CEditReleaseDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ReleaseDialog";
    static constexpr int kList = 101;
    static constexpr int kDelete = 102;

    // The battle is not owned and must outlive the dialog; the callback is owned.
    CEditReleaseDialog(CBattle& battle, std::unique_ptr<CMemberCallback> onSelect);
    ~CEditReleaseDialog() override;

    // Registers the "ReleaseDialog" template.
    static void RegisterTemplate();

    // The release of the selected line, or none.
    CReleaseRecord* GetSelectedRelease() const;
    bool IsDeleted() const { return m_deleted; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;

private:
    void OnDelete();

    CBattle& m_battle;  // not owned
    std::unique_ptr<CMemberCallback> m_onSelect;
    bool m_deleted = false;
};
