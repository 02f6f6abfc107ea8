/*
 * Builds the open and save dialog from a template and keeps a folder, a pattern and the chosen
 * path as its state. Typed names, double-clicked files and double-clicked folders all go through
 * Accept, which either changes what is listed and calls Refill, or checks the name, stores the
 * path and ends the dialog. Refill reads the folder afresh with the patterns CurrentPatterns
 * picks. The two functions at the end run the dialog modally and answer the path only after OK.
 */
#include "platform/ui/FileDialog.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/ui/ComboBox.h"
#include "platform/ui/EditBox.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageBox.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Walks both strings once and remembers only the last "*". With "*.c" and "a.b.c", the first point
// leads to "b", which is not "c", so the star takes more bytes until the second point and the "c"
// fit. The comparison is by bytes, so "?" stands for one byte, not for a UTF-8 character.
bool Match(std::string_view pattern, std::string_view name) {
    // Glob with "*" and "?", ignoring case (data made elsewhere may differ in case).
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t star = std::string_view::npos;
    std::size_t mark = 0;
    auto same = [](char a, char b) {
        // The cast is needed because std::tolower is undefined for negative values, which bytes
        // above 127 have where char is signed.
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || same(pattern[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            // On a mismatch the last star swallows one more byte, and matching starts again right
            // behind it.
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end match nothing at all, so "a*" accepts "a".
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// Empty pieces are dropped: "a||b|" gives "a" and "b", and an empty string gives no pieces.
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= s.size()) {
        std::size_t end = s.find(sep, start);
        std::string piece =
            s.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!piece.empty()) {
            out.push_back(piece);
        }
        if (end == std::string::npos) {
            break;
        }
        start = end + 1;
    }
    return out;
}

bool IsPattern(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// Removes blanks only, not tabs; a string of nothing but blanks becomes empty.
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(' ');
    std::size_t b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

DialogTemplate MakeTemplate(const FileDialogOptions& o) {
    DialogTemplate t;
    t.name = o.save ? FileDialog::kSaveName : FileDialog::kOpenName;
    t.caption = !o.title.empty() ? o.title : (o.save ? "Save As" : "Open");
    t.rect = {0, 0, 268, 134};
    auto add = [&](ControlKind kind, int id, std::string text, Rect r, unsigned style) {
        t.controls.push_back({kind, id, std::move(text), r, style});
    };
    add(ControlKind::kStatic, 200, "File &name:", Rect::FromSize(6, 6, 76, 9), 0);
    add(ControlKind::kEdit, FileDialog::kNameEdit, "", Rect::FromSize(6, 16, 90, 12),
        kControlTabStop | kControlGroup);
    add(ControlKind::kListBox, FileDialog::kFileList, "", Rect::FromSize(6, 32, 90, 68),
        kControlTabStop | kControlVScroll | kControlSort);
    add(ControlKind::kStatic, 201, "&Folders:", Rect::FromSize(106, 6, 96, 9), 0);
    add(ControlKind::kStatic, FileDialog::kFolderText, "", Rect::FromSize(106, 18, 96, 9),
        kControlNoPrefix);
    // This list has no sort style because Refill sorts the folders itself and puts ".." in front
    // of them.
    add(ControlKind::kListBox, FileDialog::kFolderList, "", Rect::FromSize(106, 32, 96, 68),
        kControlTabStop | kControlVScroll);
    add(ControlKind::kStatic, 202, "List files of &type:", Rect::FromSize(6, 104, 90, 9), 0);
    add(ControlKind::kComboBox, FileDialog::kTypeCombo, "", Rect::FromSize(6, 114, 196, 60),
        kControlTabStop);
    add(ControlKind::kPushButton, kIdOk, "OK", Rect::FromSize(210, 6, 50, 14),
        kControlTabStop | kControlDefault | kControlGroup);
    add(ControlKind::kPushButton, kIdCancel, "Cancel", Rect::FromSize(210, 24, 50, 14),
        kControlTabStop);
    return t;
}

}  // namespace

// The base class is initialized first, so MakeTemplate reads the options before they are moved
// into m_options. From then on only m_options may be used.
FileDialog::FileDialog(FileDialogOptions options)
    : Dialog(MakeTemplate(options)), m_options(std::move(options)) {
    std::vector<std::string> parts = Split(m_options.filter, '|');
    // Pieces are taken two at a time; a last description without a pattern is left out.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        m_types.push_back({parts[i], parts[i + 1]});
    }
    // An empty folder becomes ".", the value for which Join answers bare names.
    m_folder = m_options.folder.empty() ? "." : m_options.folder;
}

bool FileDialog::OnInitDialog() {
    ComboBox* types = GetCombo(kTypeCombo);
    for (const auto& t : m_types) {
        types->AddString(t.first);
    }
    types->SetCurSel(m_types.empty() ? ComboBox::kNone : 0);
    // A pattern offered as the file name goes into m_pattern and leaves the edit box empty. Both
    // this and the type selection must come before Refill, which reads them through
    // CurrentPatterns.
    if (IsPattern(m_options.fileName)) {
        m_pattern = m_options.fileName;
    } else {
        SetControlText(kNameEdit, m_options.fileName);
    }
    Refill();
    return true;
}

// A typed pattern wins over the selected type, and with neither every file matches. Either source
// may hold several patterns, so "*.a;*.b" gives two.
std::vector<std::string> FileDialog::CurrentPatterns() const {
    if (!m_pattern.empty()) {
        return Split(m_pattern, ';');
    }
    int type =
        GetCombo(kTypeCombo) != nullptr ? GetCombo(kTypeCombo)->GetCurSel() : ComboBox::kNone;
    if (type >= 0 && type < static_cast<int>(m_types.size())) {
        return Split(m_types[static_cast<std::size_t>(type)].second, ';');
    }
    return {"*"};
}

void FileDialog::Refill() {
    ListBox* files = GetList(kFileList);
    ListBox* folders = GetList(kFolderList);
    files->ResetContent();
    folders->ResetContent();
    SetControlText(kFolderText, m_folder);
    std::vector<std::string> patterns = CurrentPatterns();
    std::vector<std::string> dirs;
    std::error_code ec;
    // The error code versions do not throw: a folder that can't be read ends the loop, and the
    // lists keep what was found so far.
    for (fs::directory_iterator it(m_folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        // A separate error code keeps one entry whose type can't be read from ending the whole
        // listing; such an entry is treated as a file.
        std::error_code typeError;
        if (it->is_directory(typeError)) {
            // Folders skip the patterns, so that the person can still move about while a filter is
            // set.
            dirs.push_back(name);
        } else if (std::any_of(patterns.begin(), patterns.end(),
                               [&](const std::string& p) { return Match(p, name); })) {
            files->AddString(name);
        }
    }
    // Directory iteration has no defined order. The sort compares bytes, so upper-case ASCII names
    // come before lower-case ones.
    std::sort(dirs.begin(), dirs.end());
    // Added even when reading failed, which leaves a way out of an unreadable folder.
    folders->AddString("..");
    for (const std::string& d : dirs) {
        folders->AddString(d);
    }
}

// A name starting with "/" stands on its own. Otherwise "a.txt" in the folder "docs" gives
// "docs/a.txt", and in "." just "a.txt".
std::string FileDialog::Join(const std::string& name) const {
    if (!name.empty() && name.front() == '/') {
        return name;
    }
    return m_folder == "." ? name : m_folder + "/" + name;
}

// False means that the dialog stays open, whether the name was refused or was used to change the
// list. The order matters: patterns come first, then folders, and only what remains is checked as
// a file.
bool FileDialog::Accept(const std::string& typed) {
    std::string name = Trim(typed);
    if (name.empty()) {
        return false;
    }
    if (IsPattern(name)) {
        m_pattern = name;
        SetControlText(kNameEdit, "");
        Refill();
        return false;
    }
    std::error_code ec;
    std::string path = Join(name);
    if (fs::is_directory(path, ec)) {
        // Normalizing keeps the path from growing with each "..": "docs/sub/.." becomes "docs/"
        // and loses its slash below, while "docs/.." becomes "." again. The root "/" keeps its
        // slash.
        m_folder = fs::path(path).lexically_normal().string();
        if (!m_folder.empty() && m_folder.back() == '/' && m_folder.size() > 1) {
            m_folder.pop_back();
        }
        SetControlText(kNameEdit, "");
        Refill();
        return false;
    }
    // Comes after the folder test, so a folder "report" is entered rather than turned into
    // "report.txt". The path is joined again so that the checks below see the completed name.
    if (!m_options.defaultExtension.empty() && !fs::path(name).has_extension()) {
        name += "." + m_options.defaultExtension;
        path = Join(name);
    }
    bool exists = fs::exists(path, ec);
    if ((m_options.flags & kFileMustExist) != 0 && !exists) {
        ShowMessageBox(this,
                       name + "\nFile not found.\nPlease verify the correct file name was given.",
                       GetText(), kMessageOk | kMessageIconWarning);
        return false;
    }
    // Any answer but Yes leaves the dialog open with the typed name still in place.
    if (m_options.save && (m_options.flags & kFileOverwritePrompt) != 0 && exists &&
        ShowMessageBox(this, name + " already exists.\nDo you want to replace it?", GetText(),
                       kMessageYesNo | kMessageIconWarning) != kIdYes) {
        return false;
    }
    // Stored before the dialog ends, since callers read GetPath once DoModal returns.
    m_path = path;
    EndDialog(kIdOk);
    return true;
}

// The result can be ignored because Accept ends the dialog itself.
void FileDialog::OnOK() {
    Accept(GetControlText(kNameEdit));
}

bool FileDialog::OnCommand(int id, int code) {
    if (id == kFileList && (code == kNoticeSelectionChanged || code == kNoticeDoubleClicked)) {
        ListBox* files = GetList(kFileList);
        SetControlText(kNameEdit, files->GetString(files->GetCurSel()));
        // The name is already in the edit box here, so a double click takes the same path as OK.
        if (code == kNoticeDoubleClicked) {
            OnOK();
        }
        return true;
    }
    if (id == kFolderList && code == kNoticeDoubleClicked) {
        ListBox* folders = GetList(kFolderList);
        std::string chosen = folders->GetString(folders->GetCurSel());
        // Accept clears the edit box when it enters a folder; putting the text back lets a typed
        // file name survive browsing.
        std::string keep = GetControlText(kNameEdit);
        Accept(chosen);
        SetControlText(kNameEdit, keep);
        return true;
    }
    if (id == kTypeCombo && code == kNoticeSelectionChanged) {
        // Without this a pattern typed earlier would go on overriding the newly chosen type.
        m_pattern.clear();
        Refill();
        return true;
    }
    return Dialog::OnCommand(id, code);
}

// The options are a copy, so setting `save` here overrides the caller's value without changing the
// caller's object.
std::string ChooseOpenFile(Window* owner, FileDialogOptions options) {
    options.save = false;
    FileDialog dialog(std::move(options));
    return dialog.DoModal(owner) == kIdOk ? dialog.GetPath() : std::string();
}

std::string ChooseSaveFile(Window* owner, FileDialogOptions options) {
    options.save = true;
    FileDialog dialog(std::move(options));
    return dialog.DoModal(owner) == kIdOk ? dialog.GetPath() : std::string();
}

}  // namespace platform
