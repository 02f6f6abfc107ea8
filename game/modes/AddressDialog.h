// CAddressDialog: the address of the computer that hosts a session on the local network.
#pragma once

#include <string>

#include "platform/ui/Dialog.h"

class CAddressDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "AddressDialog";
    static constexpr int kAddress = 101;

    // `address` fills the field (the last one used).
    explicit CAddressDialog(const std::string& address);
    ~CAddressDialog() override;

    // Registers the "AddressDialog" template; registering again replaces it.
    static void RegisterTemplate();

    // The address typed, blanks around it dropped; it may end in ":port". The given address
    // until the dialog closed.
    const std::string& GetAddress() const { return m_address; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    std::string m_address;
};
