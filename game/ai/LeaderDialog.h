// CLeaderDialog: the leaders whom the person commands himself while the computer runs the rest
// of his side (Commander Control).
#pragma once

#include "engine/OobNode.h"
#include "platform/ui/Dialog.h"

class CBattle;
class CLeaderListBox;

class CLeaderDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "LeaderDialog";
    static constexpr int kList = 101;

    static void RegisterTemplate();

    CLeaderDialog(platform::Window* frame, CBattle& battle, int side);

    // The leaders of the lines selected when the dialog closed, in line order.
    const CUnitList& GetChosenLeaders() const { return m_chosen; }
    CLeaderListBox* GetLeaderList() const { return m_list; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    // Leaders on the map, due as reinforcements or waiting to be placed can be commanded.
    void MarkAvailability();

    platform::Window* m_frame;
    CBattle& m_battle;
    int m_side;
    CUnitList m_chosen;
    CLeaderListBox* m_list = nullptr;
};
