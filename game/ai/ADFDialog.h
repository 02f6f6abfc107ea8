// CADFDialog: a side's automated defensive fire levels, for its infantry and its artillery.
#pragma once

#include "platform/ui/Dialog.h"

class CADFDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ADFDialog";
    static constexpr int kInfantryMin = 101;
    static constexpr int kInfantryMax = 102;
    static constexpr int kArtilleryMin = 103;
    static constexpr int kArtilleryMed = 104;
    static constexpr int kArtilleryMax = 105;

    static void RegisterTemplate();

    // Infantry fires at 0 (minimum) or 2 (maximum); artillery at 0, 1 or 2.
    CADFDialog(platform::Window* parent, int infantry, int artillery);

    // The levels as the person left them; a level whose buttons are all clear stays.
    int GetInfantryLevel() const { return m_infantry; }
    int GetArtilleryLevel() const { return m_artillery; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;

private:
    platform::Window* m_parent;
    int m_infantry;
    int m_artillery;
};
