// CNameListDialog: a list of names to pick one from; the connection and session dialogs are
// made of it.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Dialog.h"

class CNameListDialog : public platform::Dialog {
public:
    static constexpr int kList = 101;

    // The template's list 101 shows `names` in order.
    CNameListDialog(const char* templateName, std::vector<std::string> names);
    ~CNameListDialog() override;

    // The chosen name's index: the selected line as the dialog closed, else the last name; -1
    // when there are none.
    int GetChoice() const;

protected:
    // The display names of records that answer GetName, in order.
    template <class Record>
    static std::vector<std::string> NamesOf(const std::vector<Record>& records) {
        std::vector<std::string> names;
        names.reserve(records.size());
        for (const Record& record : records) {
            names.push_back(record.GetName().str());
        }
        return names;
    }

    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnDestroy() override;

private:
    std::vector<std::string> m_names;
    int m_selected = -1;
};
