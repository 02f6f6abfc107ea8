// CParameterDialog: the whole parameter data of the loaded game as a text listing.
#pragma once

#include <string>

#include "platform/ui/Dialog.h"

class CParameterData;

namespace platform {
class EditBox;
}

class CParameterDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "ParameterDialog";
    static constexpr int kListingEdit = 101;

    // The data is not owned and must outlive the dialog.
    CParameterDialog(const char* templateName, platform::Window* parent,
                     const CParameterData& data);

    // Registers the "ParameterDialog" template.
    static void RegisterTemplate();
    // The listing: "\r\n" line ends, tabs between the items of a line, four blanks before each;
    // side names from the current game. A percentage over a zero base shows "?".
    static std::string FillListing(const CParameterData& data);

protected:
    bool OnInitDialog() override;

private:
    platform::Window* m_parent;    // not owned
    const CParameterData& m_data;  // not owned
    platform::EditBox* m_listing = nullptr;
};
