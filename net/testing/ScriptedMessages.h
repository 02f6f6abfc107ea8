// The messages the frame's notification hooks send for an order of the scripted player, so that
// tests and benchmarks can keep a second copy of a scripted battle in step through them.
#pragma once

#include "ai/Battle.h"
#include "engine/testing/ScriptedBattle.h"
#include "net/MessageBuilder.h"

namespace fixture {

// The hooks' messages for the order, built from the battle that carried it out.
inline CMessageBuilder::Messages ScriptedOrderMessages(const CBattle& battle,
                                                       const CScriptedOrder& order) {
    const CMessageBuilder builder(battle);
    CMessageBuilder::Messages messages;
    auto add = [&messages](CMessageBuilder::Messages more) {
        messages.insert(messages.end(), more.begin(), more.end());
    };
    switch (order.m_kind) {
        case ScriptedOrderKind::kPlacement:
            add(builder.NotifyPlacement(order.m_position, order.m_hex));
            break;
        case ScriptedOrderKind::kFormation:
        case ScriptedOrderKind::kTurn:
            add(builder.NotifyStackChanged(order.m_hex));
            break;
        case ScriptedOrderKind::kMove:
        case ScriptedOrderKind::kColumnMove:
            // A column's stacks step one at a time, each told as a move.
            add(builder.NotifyMove(order.m_hex, order.m_target));
            if (!order.m_report.IsEmpty()) {
                add(builder.NotifyLosses());  // a capture
            }
            break;
        case ScriptedOrderKind::kFire:
        case ScriptedOrderKind::kAutomatedFire:
            add(builder.NotifyFire(order.m_position, order.m_hex, order.m_target));
            add(CMessageBuilder::NotifyReport(order.m_report, order.m_target));
            break;
        case ScriptedOrderKind::kMarksCleared:
            for (const CHexListNode& node : *order.m_changed) {
                add(builder.NotifyHexChanged(node.m_hex));
            }
            break;
        case ScriptedOrderKind::kMelee:
            add(builder.NotifyMelee(order.m_target));
            add(CMessageBuilder::NotifyReport(order.m_report, order.m_target));
            break;
        case ScriptedOrderKind::kPhaseAdvance:
            add(CMessageBuilder::NotifyPhaseAdvance());
            break;
        case ScriptedOrderKind::kPhaseEnd:
            add(builder.NotifyHexes(*order.m_changed));
            add(CMessageBuilder::NotifyReinforcements(*order.m_arrivals));
            add(CMessageBuilder::NotifyReleases(*order.m_releases));
            if (!order.m_report.IsEmpty()) {
                add({CMessageBuilder::SideReport(battle.m_clock.m_side, order.m_report)});
            }
            break;
    }
    return messages;
}

}  // namespace fixture
