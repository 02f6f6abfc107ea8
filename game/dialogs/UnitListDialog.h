// CUnitListDialog: the units of one group, one line each, in lines the caller words.
#pragma once

#include <string>
#include <vector>

#include "engine/StackEntry.h"
#include "platform/ui/Dialog.h"

class CUnitEntryListBox;

class CUnitListDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "UnitListDialog";
    static constexpr int kList = 101;

    // Copies the entries; line i shows entry i with the text lines[i] (missing lines are empty).
    CUnitListDialog(platform::Window* parent, const CStackList& entries,
                    std::vector<std::string> lines);

    // Registers the "UnitListDialog" template; with `help` it has a Help button too (the
    // scenario editor's).
    static void RegisterTemplate(bool help = false);
    // The entries' display names, in list order.
    static std::vector<std::string> DisplayNames(const CStackList& entries);

protected:
    bool OnInitDialog() override;
    std::unique_ptr<platform::Control> MakeControl(const platform::ControlTemplate& t) override;

private:
    platform::Window* m_parent;  // not owned
    CStackList m_entries;
    std::vector<std::string> m_lines;
};
