// CChooseDialog: the control of each side, fog of war and the advantage for a new battle, and
// the optional rules.
#pragma once

#include <cstdint>

#include "platform/ui/Dialog.h"

class CChooseDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ChooseDialog";
    static constexpr int kSide0Group = 101;
    static constexpr int kSide0Manual = 102;  // then Commander Control, Automatic, with FOW
    static constexpr int kSide1Group = 106;
    static constexpr int kSide1Manual = 107;
    static constexpr int kAdvantage = 111;
    static constexpr int kRules = 112;
    static constexpr int kSide1Name = 113;  // at the slider's right end
    static constexpr int kSide0Name = 114;  // at its left end

    // The rules word starts from the profile's.
    explicit CChooseDialog(platform::Window* parent);

    // Registers the "ChooseDialog" template.
    static void RegisterTemplate();

    // Once the dialog has closed, whatever ended it: each side's control mode (0 manual,
    // 1 commander control, 2 automatic) and whether it plays under fog of war.
    void GetSettings(int modes[2], bool fogOfWar[2]) const;
    // From +100 with the slider at side 0's end to -100 at side 1's.
    int GetAdvantage() const { return m_advantage; }
    std::uint32_t GetRules() const { return m_rules; }

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    platform::Window* m_parent;  // not owned
    int m_modes[2] = {0, 0};
    bool m_fogOfWar[2] = {false, false};
    int m_advantage = 0;
    std::uint32_t m_rules;
};
