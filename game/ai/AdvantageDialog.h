// CAdvantageDialog: the advantage, from +100 (all to the first side) to -100 (all to the
// second).
#pragma once

#include "platform/ui/Dialog.h"

class CAdvantageDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "AdvantageDialog";
    static constexpr int kSlider = 101;
    static constexpr int kSide1Name = 102;
    static constexpr int kSide0Name = 103;

    static void RegisterTemplate();

    CAdvantageDialog(platform::Window* parent, int advantage);

    int GetAdvantage() const { return m_advantage; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    platform::Window* m_parent;
    int m_advantage;
};
