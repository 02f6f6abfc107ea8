// CDescDialog: the scenario's author and description.
#pragma once

#include <vector>

#include "engine/Text.h"
#include "scenario_editor/dialogs/ReadBackDialog.h"

class CDescDialog : public CReadBackDialog {
public:
    CDescDialog(const CText& author, const std::vector<CText>& description);

    CText m_author;
    std::vector<CText> m_description;

protected:
    bool OnInitDialog() override;

private:
    // Reads the author and cuts the typed description into lines, whatever the button.
    void ReadControls() override;
};
