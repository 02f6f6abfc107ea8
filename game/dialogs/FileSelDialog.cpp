/*
 * Lets the user choose a battle file by status (new or old) and play mode, and previews the file's
 * head. Status and mode give a file pattern through GetPattern, ListFiles finds the matching names
 * in m_folder, and FillList puts them in the list and selects the first. Each refill or selection
 * change ends in ShowPreview, which sets m_fileName and the text fields together. SetChoice
 * supplies the starting state that OnInitDialog applies, so it has to be called before the dialog
 * is initialised.
 */
#include "game/dialogs/FileSelDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "game/dialogs/DialogLayout.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/Resources.h"

namespace {

bool EndsWithIgnoringCase(const std::string& name, const std::string& ending) {
    // Without this check the start of the comparison would lie before the beginning of a shorter
    // name.
    if (name.size() < ending.size()) {
        return false;
    }
    return std::equal(ending.begin(), ending.end(), name.end() - static_cast<long>(ending.size()),
                      [](char a, char b) {
                          // std::tolower is undefined for negative values other than EOF, which a
                          // plain char can hold for non-ASCII letters, hence the casts.
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

}  // namespace

CFileSelDialog::CFileSelDialog(platform::Window* parent, std::string folder)
    : Dialog(kTemplateName), m_parent(parent), m_folder(std::move(folder)) {}

void CFileSelDialog::RegisterTemplate() {
    using dialog_layout::kMargin;
    using platform::ControlKind;
    using platform::Rect;
    constexpr int kWidth = 320;
    constexpr int kGroupWidth = 100;
    constexpr int kRow = 12;
    platform::DialogTemplate t =
        dialog_layout::MakeTemplate(kTemplateName, "File Selection Dialog", kWidth, 236);
    const unsigned radio = platform::kControlAuto | platform::kControlTabStop;
    const int inner = kMargin + 6;
    const int statusTop = kMargin;
    // The left column is stacked from the top: the status group at 7, the mode group at 7 + 24 +
    // 16 = 47 and the file list's label at 47 + 60 + 16 = 123.
    const int modeTop = statusTop + 2 * kRow + 16;
    const int filesTop = modeTop + 5 * kRow + 16;
    const int rightLeft = kMargin + kGroupWidth + kMargin;
    const int rightWidth = kWidth - rightLeft - kMargin;
    // The lower limit for both columns, one margin above the button row: 236 - 7 - 14 - 7 = 208.
    // The file list gets the rest of its column, 208 - 123 - 10 = 75 units.
    const int bottom = dialog_layout::ButtonRowTop(t) - kMargin;
    t.controls = {
        {ControlKind::kGroupBox, -1, "Status",
         Rect::FromSize(kMargin, statusTop, kGroupWidth, 2 * kRow + 14), 0},
        {ControlKind::kRadioButton, kNew, "New",
         Rect::FromSize(inner, statusTop + 11, kGroupWidth - 12, 10),
         radio | platform::kControlGroup},
        {ControlKind::kRadioButton, kOld, "Old",
         Rect::FromSize(inner, statusTop + 11 + kRow, kGroupWidth - 12, 10), radio},
        {ControlKind::kGroupBox, -1, "Mode",
         Rect::FromSize(kMargin, modeTop, kGroupWidth, 5 * kRow + 14), 0},
        {ControlKind::kRadioButton, kNormal, "Normal",
         Rect::FromSize(inner, modeTop + 11, kGroupWidth - 12, 10),
         radio | platform::kControlGroup},
        {ControlKind::kRadioButton, kHost, "Direct-Play Host",
         Rect::FromSize(inner, modeTop + 11 + kRow, kGroupWidth - 12, 10), radio},
        {ControlKind::kRadioButton, kCaller, "Direct-Play Caller",
         Rect::FromSize(inner, modeTop + 11 + 2 * kRow, kGroupWidth - 12, 10), radio},
        {ControlKind::kRadioButton, kEmail, "Play-By-E-Mail",
         Rect::FromSize(inner, modeTop + 11 + 3 * kRow, kGroupWidth - 12, 10), radio},
        {ControlKind::kRadioButton, kHotSeat, "Two-Player Hot-Seat",
         Rect::FromSize(inner, modeTop + 11 + 4 * kRow, kGroupWidth - 12, 10), radio},
        {ControlKind::kStatic, -1, "Files", Rect::FromSize(kMargin, filesTop, kGroupWidth, 8), 0},
        {ControlKind::kListBox, kFiles, "",
         Rect::FromSize(kMargin, filesTop + 10, kGroupWidth, bottom - filesTop - 10),
         platform::kControlVScroll | platform::kControlTabStop | platform::kControlGroup},
        {ControlKind::kStatic, -1, "Title", Rect::FromSize(rightLeft, kMargin, rightWidth, 8), 0},
        {ControlKind::kEdit, kTitle, "", Rect::FromSize(rightLeft, kMargin + 10, rightWidth, 12),
         platform::kControlReadOnly},
        {ControlKind::kStatic, -1, "Designer",
         Rect::FromSize(rightLeft, kMargin + 28, rightWidth, 8), 0},
        {ControlKind::kEdit, kDesigner, "", Rect::FromSize(rightLeft, kMargin + 38, rightWidth, 12),
         platform::kControlReadOnly},
        {ControlKind::kStatic, -1, "Description",
         Rect::FromSize(rightLeft, kMargin + 56, rightWidth, 8), 0},
        {ControlKind::kEdit, kDescription, "",
         Rect::FromSize(rightLeft, kMargin + 66, rightWidth, bottom - kMargin - 66 - 28),
         platform::kControlReadOnly | platform::kControlMultiLine | platform::kControlVScroll},
        {ControlKind::kStatic, -1, "Turns", Rect::FromSize(rightLeft, bottom - 22, rightWidth, 8),
         0},
        {ControlKind::kEdit, kTurns, "", Rect::FromSize(rightLeft, bottom - 12, 40, 12),
         platform::kControlReadOnly},
    };
    // Added after the assignment above, which would otherwise discard the buttons.
    dialog_layout::AddButtonRow(t, {{platform::kIdOk, "OK"}, {platform::kIdCancel, "Cancel"}},
                                true);
    platform::Resources::Get().AddDialog(std::move(t));
}

std::string CFileSelDialog::GetPattern(bool newBattle, int mode) {
    // A caller gets no pattern, whatever the status, so its file list stays empty.
    if (mode == kModeCaller) {
        return {};
    }
    // New battles use the same pattern in every mode but the caller's; OnMode relies on this to
    // skip a refill.
    if (newBattle) {
        return "*.scn";
    }
    switch (mode) {
        case kModeNormal:
            return "*.btl";
        case kModeHost:
            return "*.btx";
        case kModeEmail:
            return "*.bte";
        case kModeHotSeat:
            return "*.btt";
        default:
            return {};
    }
}

std::vector<std::string> CFileSelDialog::ListFiles(const std::string& folder,
                                                   const std::string& pattern) {
    std::vector<std::string> names;
    // Only a star followed by a fixed ending is understood. The empty pattern of GetPattern stops
    // here and gives no names.
    if (pattern.size() < 2 || pattern[0] != '*') {
        return names;
    }
    // "*.scn" becomes ".scn", which matches "Alpha.scn" and "ALPHA.SCN" alike.
    const std::string ending = pattern.substr(1);
    std::error_code error;
    // The error-code forms do not throw for a file system error: a folder that cannot be opened
    // gives an empty list, and an error on the way ends the loop with the names found so far.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        // A separate error code, so that one entry whose type cannot be read is skipped without
        // ending the loop through `error`.
        std::error_code kind;
        if (EndsWithIgnoringCase(name, ending) && it->is_regular_file(kind)) {
            names.push_back(std::move(name));
        }
    }
    // A directory is walked in no specified order, so the names are sorted. The comparison is
    // case-sensitive: "Zulu.scn" comes before "alpha.scn".
    std::sort(names.begin(), names.end());
    return names;
}

void CFileSelDialog::SetChoice(bool newBattle, int mode, const std::string& fileName) {
    constexpr int kModes[] = {kModeNormal, kModeHost, kModeCaller, kModeEmail, kModeHotSeat};
    m_initialNew = newBattle;
    // A mode outside the list becomes kModeNormal. OnInitDialog uses the mode as an array index,
    // so a stray value must not get through.
    m_initialMode = std::find(std::begin(kModes), std::end(kModes), mode) != std::end(kModes)
                        ? mode
                        : kModeNormal;
    m_initialFile = fileName;
}

bool CFileSelDialog::OnInitDialog() {
    m_newBattle = m_initialNew;
    m_startMode = m_initialMode;
    CheckRadioButton(kNew, kOld, m_newBattle ? kNew : kOld);
    // Indexed by the mode's value, so the order here must agree with the mode constants. Index 4
    // has no button and holds -1.
    constexpr int kButtons[] = {kNormal, kHost, kCaller, kEmail, -1, kHotSeat};
    CheckRadioButton(kNormal, kHotSeat, kButtons[m_startMode]);
    // Status plays no part for a caller, so both of its buttons are disabled in that mode; OnMode
    // keeps the same rule.
    EnableControl(kNew, m_startMode != kModeCaller);
    EnableControl(kOld, m_startMode != kModeCaller);
    EnableControl(kDesigner, m_newBattle);
    EnableControl(kDescription, m_newBattle);
    // The list must be filled before the initial file can be looked up in it. FillList selects the
    // first line, which stays selected when SelectInitialFile finds no match.
    FillList();
    SelectInitialFile();
    CenterOver(m_parent);
    return true;
}

void CFileSelDialog::SelectInitialFile() {
    platform::ListBox* list = GetList(kFiles);
    // The initial file may be given with a folder; only its last part is compared, because the
    // list holds bare names. Unlike the search by ending, this comparison is case-sensitive.
    const std::string name = std::filesystem::path(m_initialFile).filename().string();
    if (list == nullptr || name.empty()) {
        return;
    }
    for (int index = 0; index < list->GetCount(); ++index) {
        if (list->GetString(index) == name) {
            list->SetCurSel(index);
            // FillList has already previewed the first line, so the preview is renewed for the
            // line selected now.
            ShowPreview();
            return;
        }
    }
}

void CFileSelDialog::FillList() {
    platform::ListBox* list = GetList(kFiles);
    if (list == nullptr) {
        return;
    }
    list->ResetContent();
    for (const std::string& name : ListFiles(m_folder, GetPattern(m_newBattle, m_startMode))) {
        list->AddString(name);
    }
    if (list->GetCount() > 0) {
        list->SetCurSel(0);
    }
    // Called for an empty list too, where it clears m_fileName and the fields left from the
    // previous list.
    ShowPreview();
}

void CFileSelDialog::ShowPreview() {
    // Nothing shows without a chosen file.
    m_fileName.clear();
    for (int id : {kTitle, kDesigner, kDescription, kTurns}) {
        SetControlText(id, "");
    }
    const platform::ListBox* list = GetList(kFiles);
    const int index = list != nullptr ? list->GetCurSel() : platform::ListBox::kNone;
    // With no line selected, m_fileName stays empty and the fields stay blank.
    if (index == platform::ListBox::kNone) {
        return;
    }
    // The file's own head.
    m_fileName = list->GetString(index);
    // Opened in binary mode, so the reader gets the bytes without any newline translation.
    std::ifstream in(std::filesystem::path(m_folder) / m_fileName, std::ios::binary);
    // A file that cannot be opened stays the chosen one, since m_fileName is already set; only its
    // preview is blank.
    if (!in) {
        return;
    }
    const CFilePreview preview = ReadFilePreview(in, m_newBattle, m_startMode);
    SetControlText(kTitle, preview.m_title);
    SetControlText(kDesigner, preview.m_designer);
    SetControlText(kDescription, preview.m_description);
    SetControlText(kTurns, preview.m_turns);
}

// The status changes the pattern and which preview fields are enabled, so the list is always
// rebuilt and the selection returns to the first line.
void CFileSelDialog::OnStatus() {
    m_newBattle = IsButtonChecked(kNew);
    EnableControl(kDesigner, m_newBattle);
    EnableControl(kDescription, m_newBattle);
    FillList();
}

void CFileSelDialog::OnMode(int mode) {
    // Taken before m_startMode is overwritten, because leaving the caller mode needs a refill as
    // much as entering it.
    const bool wasCaller = m_startMode == kModeCaller;
    m_startMode = mode;
    const bool caller = mode == kModeCaller;
    EnableControl(kNew, !caller);
    EnableControl(kOld, !caller);
    // A new battle going from normal to host keeps "*.scn", so the list and its selection are left
    // alone. An old one goes from "*.btl" to "*.btx" and is refilled, as is any change to or from
    // the caller mode.
    if (!m_newBattle || wasCaller || caller) {
        FillList();
    }
}

bool CFileSelDialog::OnCommand(int id, int code) {
    if ((id == kNew || id == kOld) && code == platform::kNoticeClicked) {
        OnStatus();
        return true;
    }
    if (id >= kNormal && id <= kHotSeat && code == platform::kNoticeClicked) {
        // Indexed by the button's distance from kNormal, so the radio ids must be consecutive and
        // in this order. Unlike the table in OnInitDialog, this one has no gap.
        constexpr int kModes[] = {kModeNormal, kModeHost, kModeCaller, kModeEmail, kModeHotSeat};
        OnMode(kModes[id - kNormal]);
        return true;
    }
    if (id == kFiles && code == platform::kNoticeSelectionChanged) {
        ShowPreview();
        return true;
    }
    // A double click on a file accepts the dialog in the same way as the OK button.
    if (id == kFiles && code == platform::kNoticeDoubleClicked) {
        OnOK();
        return true;
    }
    return Dialog::OnCommand(id, code);
}
