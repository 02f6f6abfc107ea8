// CKeyDialog: the key that protects an encrypted battle, typed into a masked field.
#pragma once

#include <cstddef>

#include "engine/Text.h"
#include "platform/ui/Dialog.h"

class CKeyDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "KeyDialog";
    static constexpr int kKey = 101;
    static constexpr int kPrompt = 102;
    // A longer key is cut to this many characters.
    static constexpr std::size_t kMaxKey = 29;

    // `side` names whose key is asked: 0 or 1, any other value for no side.
    explicit CKeyDialog(int side);
    ~CKeyDialog() override;

    // Registers the "KeyDialog" template; registering again replaces it.
    static void RegisterTemplate();

    // The key typed, at most kMaxKey characters; empty until the dialog closed.
    const CText& GetKey() const { return m_key; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    int m_side;
    CText m_key;
};
