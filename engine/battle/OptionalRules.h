// The sixteen switches of the optional-rules word. Each rule tests its bit in
// CBattleBase::m_optionalRules at the moment it applies; nothing caches the word.
#pragma once

#include "engine/battle/BattleBase.h"

// Every fire loss roll is made twice and averaged.
inline constexpr int kOptionalFireResultsRule = 0x1;
// Both melee loss rolls are made twice and averaged.
inline constexpr int kOptionalMeleeResultsRule = 0x2;
// Good infantry and cavalry fire better, poor ones worse.
inline constexpr int kQualityFireModifiersRule = 0x4;
// Rested units recover fatigue faster.
inline constexpr int kHigherFatigueRecoveryRule = 0x8;
// 0x10, kLeaderVictoryPointsRule (BattleBase.h): lost leaders count in the victory points.
// A spreading rout dies out with distance.
inline constexpr int kRoutLimitingRule = 0x20;
// The worst quality on each side of a melee modifies it.
inline constexpr int kQualityMeleeModifiersRule = 0x40;
// Isolation is checked at the start of each Movement phase.
inline constexpr int kIsolationRule = 0x80;
// A unit in line that moves by day may be disrupted by the move.
inline constexpr int kLineMovementDisruptionRule = 0x100;
// A retreating group that fits nowhere loses strength until it does.
inline constexpr int kPartialRetreatsRule = 0x200;
// The per-side automated defensive fire ranges apply.
inline constexpr int kAutomatedDefensiveFireRule = 0x400;
// Own units on both flanks steady a unit's morale.
inline constexpr int kFlankMoraleRule = 0x800;
// Rifle fire endangers leaders more.
inline constexpr int kRifleFireEffectsRule = 0x1000;
// Artillery may join a melee by fire from range.
inline constexpr int kQuarrishCannonRule = 0x2000;
// Units may move from one enemy zone of control into another, and retreat into one.
inline constexpr int kWeakZocRule = 0x4000;
// 0x8000, kPhasedPlayRule (BattleBase.h): the four phases; clear means unphased play.
