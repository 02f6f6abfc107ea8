// OptionTable: a program's settings as a table of profile keys, read into and written from the
// objects that hold them while the program runs (the game's and the scenario editor's options).
#pragma once

#include <algorithm>
#include <span>
#include <string_view>

#include "platform/services/Profile.h"

// How a stored value reaches its holder.
enum class OptionApply {
    kFlag,    // set as 0 or 1 (any non-zero value counts as 1)
    kToggle,  // toggled when the stored flag differs from the holder's state
    kValue,   // set as read; outside [low, high] (when given) it reads as the default
};

template <class Option>
struct OptionRow {
    Option option;
    const char* key;
    int defaultValue;
    OptionApply apply;
    int low = 0;
    int high = -1;  // below `low`: any value is taken
};

// Where the options live while the program runs: frame fields, the map window, the information
// area. The program's frame implements it.
template <class Option>
class COptionOwner {
public:
    virtual ~COptionOwner() = default;
    // The option's current value: 0 or 1 for flags; the stored initial view for that option.
    virtual int GetOption(Option option) const = 0;
    // Stores a flag (0 or 1) or a value.
    virtual void SetOption(Option option, int value) = 0;
    // Flips a setting that is changed by toggling.
    virtual void ToggleOption(Option option) = 0;
    // The view mode the map window shows now.
    virtual int GetShownView() const = 0;
};

// Brings a setting that changes only by toggling to `on`: toggled when it differs.
template <class Option>
void ToggleTo(COptionOwner<Option>& owner, Option option, bool on) {
    if (on != (owner.GetOption(option) != 0)) {
        owner.ToggleOption(option);
    }
}

// The pair of options by which a program starts in the view it was left in: while `last` is
// set, `initial` is written as the view shown.
template <class Option>
struct LastViewOptions {
    Option initial;
    Option last;
};

// The row of an option, or none.
template <class Option>
const OptionRow<Option>* FindOptionRow(std::span<const OptionRow<Option>> rows, Option option) {
    const auto it = std::find_if(rows.begin(), rows.end(), [&](const OptionRow<Option>& row) {
        return row.option == option;
    });
    return it != rows.end() ? &*it : nullptr;
}

// Reads every row's key of `section` in table order and hands it to its holder.
template <class Option>
void ReadOptionTable(const platform::Profile& profile, std::string_view section,
                     std::span<const OptionRow<Option>> rows, COptionOwner<Option>& owner) {
    for (const OptionRow<Option>& row : rows) {
        const int stored = profile.GetInt(section, row.key, row.defaultValue);
        switch (row.apply) {
            case OptionApply::kFlag:
                owner.SetOption(row.option, stored != 0 ? 1 : 0);
                break;
            case OptionApply::kToggle:
                ToggleTo(owner, row.option, stored != 0);
                break;
            case OptionApply::kValue: {
                const bool inRange =
                    row.high < row.low || (stored >= row.low && stored <= row.high);
                owner.SetOption(row.option, inRange ? stored : row.defaultValue);
                break;
            }
        }
    }
}

// Writes the options of `order` (each with a row) as their holders' values, flags as 0 or 1.
// False when any write failed (the others are still written).
template <class Option>
bool WriteOptionTable(platform::Profile& profile, std::string_view section,
                      std::span<const OptionRow<Option>> rows, std::span<const Option> order,
                      LastViewOptions<Option> view, const COptionOwner<Option>& owner) {
    bool written = true;
    for (Option option : order) {
        const OptionRow<Option>* row = FindOptionRow(rows, option);
        if (row == nullptr) {
            continue;
        }
        int value = owner.GetOption(option);
        if (option == view.initial && owner.GetOption(view.last) != 0) {
            value = owner.GetShownView();
        }
        if (row->apply != OptionApply::kValue) {
            value = value != 0 ? 1 : 0;
        }
        written = profile.WriteInt(section, row->key, value) && written;
    }
    return written;
}
