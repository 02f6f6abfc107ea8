// CNewModemDialog: the start of a new network, e-mail or hot-seat battle: the side this
// computer's player takes, the other side's fog of war, the advantage and the optional rules.
#pragma once

#include <cstdint>

#include "platform/ui/Dialog.h"

class CNewModemDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplate = "NewModemDialog";
    static constexpr int kSide0 = 101;  // radio buttons named after the sides
    static constexpr int kSide1 = 102;
    static constexpr int kFogOfWar = 103;
    static constexpr int kLocalSideGroup = 104;  // "Local Side"
    static constexpr int kAdvantage = 106;       // slider 0-200, side 0 at its left end
    static constexpr int kRules = 107;           // "Rules..."
    static constexpr int kSide1Name = 108;       // at the slider's right end
    static constexpr int kSide0Name = 109;       // at its left end

    // The parent is borrowed (the dialog centres over it); `rules` is the optional-rules word
    // to start from, the profile's.
    CNewModemDialog(platform::Window* parent, std::uint32_t rules);
    ~CNewModemDialog() override;

    // Registers the "NewModemDialog" template; registering again replaces it.
    static void RegisterTemplate();

    // Once the dialog has closed, whatever ended it: the local side (0 or 1), whether the
    // other side plays under fog of war, and the advantage, from +100 with the slider at side
    // 0's end to -100 at side 1's. Before that: side 0, no fog, 0.
    int GetLocalSide() const { return m_localSide; }
    bool GetFogOfWar() const { return m_fogOfWar; }
    int GetAdvantage() const { return m_advantage; }
    // The rules word given, or the one the optional-rules dialog returned with OK.
    std::uint32_t GetRules() const { return m_rules; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    platform::Window* m_parent;  // not owned
    int m_localSide = 0;
    bool m_fogOfWar = false;
    int m_advantage = 0;
    std::uint32_t m_rules;
};
