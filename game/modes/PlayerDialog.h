// CPlayerDialog: the name a network player goes by, and whether a caller plays on the host's
// side.
#pragma once

#include "engine/Text.h"
#include "platform/ui/Dialog.h"

class CPlayerDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "PlayerDialog";
    static constexpr int kName = 101;
    static constexpr int kSameSide = 102;
    // A longer name is cut to this many characters.
    static constexpr int kMaxName = 79;

    // `defaultName` fills the name field; for the host the same-side box is checked and
    // cannot be changed.
    CPlayerDialog(const CText& defaultName, bool host);
    ~CPlayerDialog() override;

    // Registers the "PlayerDialog" template; registering again replaces it.
    static void RegisterTemplate();

    // The name typed, at most kMaxName characters; the default until the dialog closed.
    const CText& GetName() const { return m_name; }
    // The same-side box as the dialog closed; the host flag until then.
    bool IsSameSide() const { return m_sameSide; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    CText m_name;
    bool m_host;
    bool m_sameSide;
};
