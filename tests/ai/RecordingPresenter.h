// A presenter for tests of the computer's turn: it records everything the controller shows,
// with the global generator's state at that moment, and a loop that plays the part of the
// frame's Step button and order dialog.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ai/AIPresenter.h"
#include "ai/AITurnController.h"
#include "ai/Battle.h"
#include "engine/Random.h"

namespace fixture {

// One thing the controller showed.
struct CPresented {
    enum What {
        kReview,
        kStepsBegun,
        kMovement,
        kFireChosen,
        kMeleeChosen,
        kNarrative,
        kFireResolved,
        kMeleeResolved,
        kResult,
        kCompleted,
        kAutoFireChosen,
        kAutoFireResolved,
        kWait,
        kAdvance,
    };
    What m_what = kStepsBegun;
    int m_kind = -1;  // the step kind of a narrative or result
    std::string m_text;
    std::vector<CHexLocation> m_hexes;
    std::int32_t m_seed = 0;  // the global generator's state
};

class CRecordingPresenter : public CAIPresenter {
public:
    void ShowOrderForReview(const CAIOrder& order, const CAIOrderList& subOrders) override {
        m_review = order;
        m_reviewSubOrders.RemoveAll();
        AppendOrderList(m_reviewSubOrders, subOrders);
        m_reviewWaiting = true;
        Record(CPresented::kReview, -1, order.m_unit ? order.m_unit->GetName().str() : "",
               {order.m_target});
    }
    void StepsBegun() override { Record(CPresented::kStepsBegun); }
    void MovementStepped(const CHexList& path, const CHexList& shown,
                         const CText& narrative) override {
        std::vector<CHexLocation> hexes;
        for (const CHexListNode& node : path) {
            hexes.push_back(node.m_hex);
        }
        m_lastPath = hexes;
        m_lastShown.clear();
        for (const CHexListNode& node : shown) {
            m_lastShown.push_back(node.m_hex);
        }
        Record(CPresented::kMovement, kMovementStep, narrative.str(), hexes);
    }
    void FireChosen(CHexLocation firer, CHexLocation target, int firerPosition) override {
        Record(CPresented::kFireChosen, kFireStep, std::to_string(firerPosition), {firer, target});
    }
    void MeleeChosen(CHexLocation defender) override {
        Record(CPresented::kMeleeChosen, kMeleeStep, "", {defender});
    }
    void ShowNarrative(AIStepKind kind, const CText& narrative, CHexLocation hex) override {
        Record(CPresented::kNarrative, kind, narrative.str(), {hex});
    }
    void FireResolved(CHexLocation firer, CHexLocation target, const CText& report) override {
        Record(CPresented::kFireResolved, kFireStep, report.str(), {firer, target});
    }
    void MeleeResolved(CHexLocation hex, const CText& report) override {
        Record(CPresented::kMeleeResolved, kMeleeStep, report.str(), {hex});
    }
    void ShowResult(AIStepKind kind, const CText& report, CHexLocation hex) override {
        Record(CPresented::kResult, kind, report.str(), {hex});
    }
    void ShowCompleted() override {
        Record(CPresented::kCompleted, -1, "A/I processing completed");
    }
    void AutomaticFireChosen(CHexLocation firer, CHexLocation target, bool first) override {
        Record(CPresented::kAutoFireChosen, -1, first ? "first" : "again", {firer, target});
    }
    void AutomaticFireResolved(CHexLocation firer, CHexLocation target, const CText& report,
                               const CText& ammunition) override {
        Record(CPresented::kAutoFireResolved, -1, report.str() + ammunition.str(), {firer, target});
    }
    void WaitStepDelay() override { Record(CPresented::kWait); }
    void AdvancePhase() override {
        m_advanceWanted = true;
        Record(CPresented::kAdvance);
    }

    // The events of one kind.
    std::vector<CPresented> Of(CPresented::What what) const {
        std::vector<CPresented> found;
        for (const CPresented& event : m_events) {
            if (event.m_what == what) {
                found.push_back(event);
            }
        }
        return found;
    }
    // One line per event: what, kind, text, hexes and the generator's state.
    std::string Trace() const {
        std::ostringstream out;
        for (const CPresented& event : m_events) {
            out << event.m_what << ' ' << event.m_kind << " [" << event.m_text << "]";
            for (CHexLocation hex : event.m_hexes) {
                out << ' ' << hex.m_column << ',' << hex.m_row;
            }
            out << ' ' << event.m_seed << '\n';
        }
        return out.str();
    }

    std::vector<CPresented> m_events;
    bool m_reviewWaiting = false;
    CAIOrder m_review;
    CAIOrderList m_reviewSubOrders;
    bool m_advanceWanted = false;
    std::vector<CHexLocation> m_lastPath;   // the last movement step's hexes
    std::vector<CHexLocation> m_lastShown;  // and the part of them shown

private:
    void Record(CPresented::What what, int kind = -1, std::string text = {},
                std::vector<CHexLocation> hexes = {}) {
        CPresented event;
        event.m_what = what;
        event.m_kind = kind;
        event.m_text = std::move(text);
        event.m_hexes = std::move(hexes);
        event.m_seed = GlobalRandom().GetSeed();
        m_events.push_back(std::move(event));
    }
};

// Plays the frame's part of one phase: each order for review is accepted unchanged and Activate
// A/I follows; otherwise Continue, until the completion has been acknowledged. `afterContinue`
// runs after each Continue. Answers the number of Continues and reviews, or -1 when `limit` was
// reached or the run stopped on its own.
inline int PlayComputerPhase(CAITurnController& controller, CRecordingPresenter& presenter,
                             int limit, const std::function<void()>& afterContinue = {}) {
    presenter.m_advanceWanted = false;
    controller.BeginTurn();
    int continues = 0;
    while (!presenter.m_advanceWanted) {
        if (++continues > limit) {
            return -1;
        }
        if (presenter.m_reviewWaiting) {
            presenter.m_reviewWaiting = false;
            controller.AcceptOrder(presenter.m_review, presenter.m_reviewSubOrders);
            controller.ActivateAI();
            continue;
        }
        if (!controller.IsRunning()) {
            return -1;
        }
        controller.Continue();
        if (afterContinue) {
            afterContinue();
        }
    }
    return continues;
}

// The clock and the battle's phase advance, as the frame makes them; false (nothing advanced
// but the clock) once the battle has ended. The phase report is added to `log` when given.
inline bool NextPhase(CBattle& battle, std::string* log = nullptr) {
    if (!battle.AdvanceClock()) {
        return false;
    }
    CPhaseChanges changes;
    const CText report = battle.AdvancePhase(changes);
    if (log) {
        *log += report.str();
    }
    return true;
}

}  // namespace fixture
