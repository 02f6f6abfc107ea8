/*
 * Shows a help file in one window, with the section titles listed beside the text of the chosen
 * section. Both public ways in end in Open, which reads the file, builds the window and its two
 * controls if needed, refills the list and hands one section to ShowSection. A later choice in the
 * list comes back through OnCommand and takes the same last step. List indexes serve as indexes
 * into the sections of m_file, so the list must be filled in file order and left unsorted.
 */
#include "platform/ui/HelpViewer.h"

#include "platform/core/Application.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"

namespace platform {

namespace {

constexpr int kListId = 1;
constexpr int kTextId = 2;
constexpr int kListWidth = 170;

}  // namespace

HelpViewer& HelpViewer::Get() {
    // Made on first use and not deleted here, so no static destructor closes the window while the
    // program exits.
    static HelpViewer* viewer = new HelpViewer();
    return *viewer;
}

bool HelpViewer::ShowContents(Window* owner) {
    return Open(nullptr, owner);
}

bool HelpViewer::ShowKeyword(const std::string& keyword, Window* owner) {
    return Open(&keyword, owner);
}

bool HelpViewer::Open(const std::string* keyword, Window* owner) {
    // An empty path skips the load and is reported as "(none)". Loading replaces the sections, so
    // pointers taken from m_file before this call must not be used after it.
    if (m_path.empty() || !m_file.Load(m_path)) {
        ShowMessageBox(
            owner, "Cannot open the help file " + (m_path.empty() ? std::string("(none)") : m_path),
            "Help", kMessageOk | kMessageIconWarning);
        return false;
    }
    // A viewer that is already open keeps its window and controls; only its content is replaced
    // below. After a close, new controls are made for the new window.
    if (!IsCreated()) {
        Application* app = Application::Current();
        Size screen = app != nullptr ? app->GetScreenSize() : Size{640, 480};
        // On a 640 by 480 screen this gives a window of 480 by 360 at (80, 60).
        Rect r = Rect::FromSize(screen.width / 8, screen.height / 8, screen.width * 3 / 4,
                                screen.height * 3 / 4);
        if (!Create({"Help", r, kStyleCaption | kStyleFrame | kStyleCloseBox, nullptr, 0})) {
            return false;
        }
        m_list = std::make_unique<ListBox>();
        m_text = std::make_unique<EditBox>();
        Rect client = GetClientRect();
        m_list->CreateControl(*this, kListId, {0, 0, kListWidth, client.bottom}, "",
                              kControlVScroll | kControlTabStop);
        m_text->CreateControl(
            *this, kTextId, {kListWidth, 0, client.right, client.bottom}, "",
            kControlMultiLine | kControlReadOnly | kControlVScroll | kControlTabStop);
    }
    m_list->ResetContent();
    for (const HelpFile::Section& s : m_file.GetSections()) {
        m_list->AddString(s.title);
    }
    const HelpFile::Section* section = keyword != nullptr ? m_file.Find(*keyword) : nullptr;
    std::string note;
    if (keyword != nullptr && section == nullptr) {
        note = "There is no help topic for \"" + *keyword + "\".\r\n\r\n";
    }
    // An unknown keyword falls back to the contents with the note in front. A file without
    // sections passes null here, which leaves just the note, if any.
    ShowSection(section != nullptr ? section : m_file.GetContents(), note);
    Show(true);
    BringToTop();
    return true;
}

void HelpViewer::ShowSection(const HelpFile::Section* section, const std::string& note) {
    m_topic = section != nullptr ? section->title : std::string();
    SetText(m_topic.empty() ? std::string("Help") : "Help - " + m_topic);
    const std::string text = note + (section != nullptr ? section->text : std::string());
    // Lines with tabs are the rows of a table: its columns line up whatever the font.
    const Font& font = m_text->GetFont();
    // Measured with the edit box's own font over the note and section together, as that is the
    // text it will show.
    m_text->SetTabStops(TableTabStops(font, text, 2 * font.Metrics().averageWidth));
    m_text->SetText(text);
    for (int i = 0; i < m_list->GetCount(); ++i) {
        if (m_list->GetString(i) == m_topic) {
            // SetCurSel sends no notice, so this does not lead back into OnCommand.
            m_list->SetCurSel(i);
        }
    }
}

bool HelpViewer::OnCommand(int id, int code) {
    if (id == kListId && code == kNoticeSelectionChanged) {
        int index = m_list->GetCurSel();
        // After a failed reload the list can still hold the old titles while m_file has no
        // sections, so the index is checked against the file.
        if (index >= 0 && index < static_cast<int>(m_file.GetSections().size())) {
            ShowSection(&m_file.GetSections()[static_cast<std::size_t>(index)], "");
        }
        return true;
    }
    return false;
}

void HelpViewer::OnSize(Size client) {
    // Resizing has nothing to lay out until Open has created the list.
    if (m_list && m_list->IsCreated()) {
        m_list->Move({0, 0, kListWidth, client.height});
        m_text->Move({kListWidth, 0, client.width, client.height});
    }
}

void HelpViewer::Close() {
    Destroy();
}

void HelpViewer::OnDestroy() {
    m_topic.clear();
}

}  // namespace platform
