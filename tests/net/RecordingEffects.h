// Effects that record what the applier asks of the display, one line a call, and answer the play
// mode's questions as the test sets them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/HexLocation.h"
#include "engine/OrderOfBattle.h"
#include "engine/battle/BattleFire.h"
#include "net/MessageEffects.h"

namespace fixture {

// Calls that act on the display append text to m_calls, so a test can compare both content and
// order. The questions about visibility, scrolling, objectives and the local side leave no line,
// which keeps the log free of how often they are asked.
class CRecordingEffects : public CMessageEffects {
public:
    // Only a reference is kept, so the battle must outlive this object.
    explicit CRecordingEffects(const CBattleFire& battle) : m_battle(battle) {}

    bool IsHexVisibleToViewer(CHexLocation) override { return m_visible; }
    // True just for hexes listed in m_scrollTo, so with the default empty list nothing scrolls.
    bool ShouldScrollToAction(CHexLocation hex) override {
        for (CHexLocation scroll : m_scrollTo) {
            if (scroll == hex) {
                return true;
            }
        }
        return false;
    }
    bool ShowsObjectives() override { return m_objectives; }
    int GetLocalSide() override { return m_localSide; }

    void JumpToHexForced(CHexLocation hex) override { Record("jump", hex); }
    void RedrawHex(CHexLocation hex) override { Record("redraw", hex); }
    void PlayMeleeEffects(CHexLocation hex) override { Record("melee", hex); }
    // The call carries no arguments, so the line is read from the battle at that moment. It shows
    // whether the firing and target fields were already set when the redraw was asked for.
    void RedrawFireLine() override {
        m_calls.push_back("fire line " + std::to_string(m_battle.m_firingPosition.Get()) + " " +
                          Hex(m_battle.m_firingHex) + " " +
                          std::to_string(m_battle.m_targetPosition.Get()) + " " +
                          Hex(m_battle.m_targetHex));
    }
    // The unit is written as its path in the battle's order of battle, resolved at once, so the
    // line stays readable even if the nodes are later replaced.
    void AnimateFireFrom(const COobNode* unit, CHexDirection facing, CHexLocation from,
                         CHexLocation to) override {
        m_calls.push_back("animate " + m_battle.m_oob.GetPath(unit).str() + " " +
                          std::to_string(facing.Get()) + " " + Hex(from) + " " + Hex(to));
    }
    void RedrawBetweenHexes(CHexLocation from, CHexLocation to) override {
        m_calls.push_back("between " + Hex(from) + " " + Hex(to));
    }
    void UpdateHexInfo(CHexLocation hex) override { Record("info", hex); }
    void ShowOnMapResult(CHexLocation hex, const std::string& text) override {
        m_calls.push_back("on map " + Hex(hex) + " " + text);
    }
    void ShowRemoteReport(const std::string& text) override { m_calls.push_back("report " + text); }
    void ShowCommandReport(const std::string& text) override {
        m_calls.push_back("command " + text);
    }
    // The line is recorded before the callback runs, so whatever the callback records follows
    // "advance". The check is needed because calling an empty std::function throws.
    void AdvancePhase() override {
        m_calls.push_back("advance");
        if (m_onAdvance) {
            m_onAdvance();
        }
    }
    // The sender's side is logged whichever answer m_acceptFullState gives.
    bool OnFullStateRead(int senderSide) override {
        m_calls.push_back("full state " + std::to_string(senderSide));
        return m_acceptFullState;
    }
    void SetModified() override { m_calls.push_back("modified"); }

    // Grows in call order and is never emptied here, so a test reusing the object sees earlier
    // lines too.
    std::vector<std::string> m_calls;
    bool m_visible = true;
    std::vector<CHexLocation> m_scrollTo;
    bool m_objectives = false;
    int m_localSide = 0;
    bool m_acceptFullState = true;
    std::function<void()> m_onAdvance;

private:
    // Column comes first: column 3, row 7 gives "3 7", and through Record a jump there reads "jump
    // 3 7".
    static std::string Hex(CHexLocation hex) {
        return std::to_string(hex.m_column) + " " + std::to_string(hex.m_row);
    }
    void Record(const char* call, CHexLocation hex) {
        m_calls.push_back(std::string(call) + " " + Hex(hex));
    }

    // Being a reference, it shows changes made to the battle after construction, which the fire
    // line depends on.
    const CBattleFire& m_battle;
};

}  // namespace fixture
