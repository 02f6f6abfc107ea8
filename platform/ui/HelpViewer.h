// HelpViewer: a window that shows the program's help file, at its contents or at a keyword.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Window.h"
#include "platform/ui/HelpFile.h"

namespace platform {

class EditBox;
class ListBox;

// One viewer per program: a list of the sections beside the text of the one shown. The file is
// read again each time the viewer is asked, so an edited help file shows at once. Tabs in a
// section's lines separate the cells of a table, whose columns the viewer lines up.
class HelpViewer : public Window {
public:
    static HelpViewer& Get();

    // The program's help file (a relative path is looked up from the working directory).
    void SetHelpFile(std::string path) { m_path = std::move(path); }
    const std::string& GetHelpFile() const { return m_path; }
    // Opens the viewer at the contents; false (with a message box) when the file is unreadable.
    bool ShowContents(Window* owner);
    // Opens the viewer at the keyword's section; an unknown keyword shows the contents.
    bool ShowKeyword(const std::string& keyword, Window* owner);
    // The title of the section shown (empty when closed).
    const std::string& GetTopic() const { return m_topic; }
    // Closes the viewer.
    void Close();

protected:
    bool OnCommand(int id, int code) override;
    void OnSize(Size client) override;
    void OnDestroy() override;

private:
    bool Open(const std::string* keyword, Window* owner);
    void ShowSection(const HelpFile::Section* section, const std::string& note);

    std::string m_path;
    std::string m_topic;
    HelpFile m_file;
    std::unique_ptr<ListBox> m_list;
    std::unique_ptr<EditBox> m_text;
};

}  // namespace platform
