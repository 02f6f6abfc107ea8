// CVictoryDialog: the losses of both sides, the points they are worth and where the first side
// stands among the scenario's victory levels.
#pragma once

#include <string>

#include "platform/ui/Dialog.h"

class CBattlePhases;

class CVictoryDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "VictoryDialog";
    static constexpr int kFirstSideName = 101;
    static constexpr int kObjectivePoints = 102;
    static constexpr int kSide0Losses = 103;  // group box
    static constexpr int kSide1Losses = 112;  // group box
    static constexpr int kMajorDefeatValue = 122;
    static constexpr int kMinorDefeatValue = 123;
    static constexpr int kMinorVictoryValue = 124;
    static constexpr int kMajorVictoryValue = 125;
    static constexpr int kTotalPoints = 126;
    static constexpr int kOutcome = 127;

    // The battle is not owned and must outlive the dialog.
    CVictoryDialog(platform::Window* parent, const CBattlePhases& battle);

    // The outcome is the level both players agreed on for the first side, not the one its
    // points reach; -1, as before the call, measures it from the points.
    void SetAgreedLevel(int level) { m_agreedLevel = level; }

    // Registers the "VictoryDialog" template.
    static void RegisterTemplate();
    // The first side's total: its objective points plus the other side's point losses less its
    // own.
    static int GetTotalPoints(const CBattlePhases& battle, int firstSide);
    // "Draw", or the side's name followed by the level's name ("French Major Victory").
    static std::string GetOutcomeText(const std::string& sideName, int level);

protected:
    bool OnInitDialog() override;

private:
    platform::Window* m_parent;     // not owned
    const CBattlePhases& m_battle;  // not owned
    int m_agreedLevel = -1;
};
