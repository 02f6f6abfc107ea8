/*
 * Maps the editor's options to keys of one profile section and moves them between the profile and
 * their owner. A single table gives each option its key, default, way of applying and, for numeric
 * ones, range; the lookups, the reading and the writing all use it. Reading follows the table,
 * while writing follows a separate order that puts "initial" before "last".
 */
#include "scenario_editor/frame/ScenarioOptions.h"

#include <array>

#include "platform/services/Profile.h"

namespace {

// Shared by reading and writing, so that both use the same section.
constexpr const char* kOptions = "Options";

// In reading order.
constexpr std::array<OptionRow<ScenarioOption>, kScenarioOptionCount> kRows = {{
    {ScenarioOption::kPrompt, "prompt", 1, OptionApply::kFlag},
    {ScenarioOption::kBeep, "beep", 1, OptionApply::kToggle},
    {ScenarioOption::kBlink, "blink", 1, OptionApply::kToggle},
    {ScenarioOption::kSmooth, "smooth", 0, OptionApply::kToggle},
    {ScenarioOption::kIcons, "icons", 1, OptionApply::kToggle},
    {ScenarioOption::kFaces, "faces", 1, OptionApply::kToggle},
    {ScenarioOption::kOutlines, "outlines", 1, OptionApply::kToggle},
    {ScenarioOption::kLast, "last", 0, OptionApply::kFlag},
    {ScenarioOption::kInitial, "initial", 3, OptionApply::kValue, 0, 3},
    {ScenarioOption::kAuto, "auto", 0, OptionApply::kFlag},
    {ScenarioOption::kConfirm, "confirm", 1, OptionApply::kFlag},
    {ScenarioOption::kComplete, "complete", 0, OptionApply::kFlag},
    {ScenarioOption::kHighlight, "highlight", 0, OptionApply::kFlag},
    {ScenarioOption::kInfo, "info", 0, OptionApply::kValue, 0, 3},
    {ScenarioOption::kBases, "bases", 1, OptionApply::kFlag},
}};

// The order WriteScenarioOptions writes the keys in.
constexpr std::array<ScenarioOption, kScenarioOptionCount> kWriteOrder = {
    ScenarioOption::kPrompt,    ScenarioOption::kBeep,    ScenarioOption::kBlink,
    ScenarioOption::kSmooth,    ScenarioOption::kIcons,   ScenarioOption::kFaces,
    ScenarioOption::kOutlines,  ScenarioOption::kInitial, ScenarioOption::kLast,
    ScenarioOption::kAuto,      ScenarioOption::kConfirm, ScenarioOption::kComplete,
    ScenarioOption::kHighlight, ScenarioOption::kInfo,    ScenarioOption::kBases,
};

}  // namespace

// An option without a row gives an empty string, not null, so the result can be used as text
// without a check.
const char* GetScenarioOptionKey(ScenarioOption option) {
    const OptionRow<ScenarioOption>* row = FindOptionRow<ScenarioOption>(kRows, option);
    return row != nullptr ? row->key : "";
}

// An option without a row gives 0, which is also a real default, for example of "smooth"; the
// result alone cannot tell the two apart.
int GetScenarioOptionDefault(ScenarioOption option) {
    const OptionRow<ScenarioOption>* row = FindOptionRow<ScenarioOption>(kRows, option);
    return row != nullptr ? row->defaultValue : 0;
}

void ReadScenarioOptions(const platform::Profile& profile, CScenarioOptionsOwner& owner) {
    ReadOptionTable<ScenarioOption>(profile, kOptions, kRows, owner);
}

bool WriteScenarioOptions(platform::Profile& profile, const CScenarioOptionsOwner& owner) {
    // The pair names the option whose written value depends on a flag, and that flag: with "last"
    // set, "initial" receives the current view.
    return WriteOptionTable<ScenarioOption>(profile, kOptions, kRows, kWriteOrder,
                                            {ScenarioOption::kInitial, ScenarioOption::kLast},
                                            owner);
}
