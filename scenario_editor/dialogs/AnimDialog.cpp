/*
 * Plays a script's order times on the map window. The map holds the current script time, while the
 * dialog keeps only the running direction and whether the timer runs. The buttons move that time
 * to an end or by one step, the fast buttons let a timer repeat the step, and ShowTime then copies
 * the map's time into the text. Opening the dialog hides the parent and starts at the first time;
 * OnDestroy undoes both.
 */
#include "scenario_editor/dialogs/AnimDialog.h"

#include <optional>
#include <string>

#include "display/sheets/PictureFolder.h"
#include "display/surfaces/DibImage.h"
#include "display/windows/HighlightWindow.h"
#include "engine/GameTime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Resources.h"

namespace {

// The buttons' pictures are named after their captions, with U, D and F for up, pressed and
// focused.
constexpr const char* kPictureNames[] = {"BEGIN", "LLEFT",  "LEFT", "STOP",
                                         "RIGHT", "RRIGHT", "END"};
// The hints of the seven buttons, in the same order.
constexpr const char* kTipTexts[] = {"To Start", "Fast Reverse", "Reverse", "Stop",
                                     "Forward",  "Fast Forward", "To End"};

// A missing file and an image that fails to load both give nullopt, so the caller has one case to
// test.
std::optional<platform::Surface> LoadPicture(const std::string& name) {
    const std::optional<std::string> file =
        platform::Resources::Get().FindFile(platform::ResourceFile::kBitmap, name);
    if (!file) {
        return std::nullopt;
    }
    const CDibImage image(PicturePath(*file));
    if (image.IsEmpty()) {
        return std::nullopt;
    }
    return image.ToSurface();
}

}  // namespace

CAnimDialog::CAnimDialog(CHighlightWindow& map, platform::Window* parent)
    : Dialog(kTemplateName), m_map(map), m_parent(parent) {}

bool CAnimDialog::OnInitDialog() {
    Dialog::OnInitDialog();
    m_map.FirstScriptTime();
    for (int i = 0; i < 7; ++i) {
        // The control ids must stay consecutive and in the order of the two tables: i = 3 gives
        // 102 + 3 = 105, which is kStop, with "STOP" and "Stop".
        platform::Button* button = GetButton(kToStart + i);
        const std::string name = kPictureNames[i];
        auto up = LoadPicture(name + "U");
        auto down = LoadPicture(name + "D");
        auto focused = LoadPicture(name + "F");
        // The pictures are set all three together or not at all; with one missing, the button
        // stays as it was made.
        if (button != nullptr && up && down && focused) {
            button->SetPictures(std::move(*up), std::move(*down), std::move(*focused));
        }
        m_tips.SetTip(kToStart + i, kTipTexts[i]);
    }
    ShowTime();
    m_tips.Watch(*this);
    CenterOver(m_parent);
    SetFocus();
    // The parent is hidden only after the dialog has been centered over it.
    if (m_parent != nullptr) {
        m_parent->Show(false);
    }
    return false;
}

void CAnimDialog::OnDestroy() {
    m_tips.Stop();
    m_map.ClearScriptTime();
    StopTimer();
    if (m_parent != nullptr) {
        m_parent->Show(true);
    }
    Dialog::OnDestroy();
}

void CAnimDialog::OnTimer(int id) {
    if (id != kTimer) {
        Dialog::OnTimer(id);
        return;
    }
    // False means that the script has no further time in this direction, so playback ends and the
    // focus moves to the Stop button.
    if (!Step()) {
        StopTimer();
        if (platform::Control* stop = GetControl(kStop)) {
            stop->SetFocus();
        }
    }
    ShowTime();
}

bool CAnimDialog::OnCommand(int id, int code) {
    switch (id) {
        case kToStart:
            // Every manual move stops playback first, or the next timer tick would move the time
            // away again.
            StopTimer();
            m_map.FirstScriptTime();
            break;
        case kFastReverse:
            StartTimer(false);
            break;
        case kReverse:
            StopTimer();
            m_map.PreviousScriptTime();
            break;
        case kStop:
            StopTimer();
            // Stopping leaves the time unchanged, so the text needs no update.
            return true;
        case kForward:
            StopTimer();
            m_map.NextScriptTime();
            break;
        case kFastForward:
            StartTimer(true);
            break;
        case kToEnd:
            StopTimer();
            m_map.LastScriptTime();
            break;
        default:
            return Dialog::OnCommand(id, code);
    }
    ShowTime();
    return true;
}

void CAnimDialog::ShowTime() {
    const CGameTime& time = m_map.GetScriptTime();
    // A default CGameTime stands for no script time and shows as empty text.
    SetControlText(kTimeText, time == CGameTime() ? std::string() : time.GetText().str());
}

bool CAnimDialog::Step() {
    return m_forward ? m_map.NextScriptTime() : m_map.PreviousScriptTime();
}

void CAnimDialog::StartTimer(bool forward) {
    m_forward = forward;
    // The first step is taken at once instead of after a full period. Its result is not needed: if
    // no time is left, the first tick finds that out and stops the timer.
    Step();
    m_running = SetTimer(kTimer, kPeriod);
}

void CAnimDialog::StopTimer() {
    // This is also called when no timer runs, for example by single steps and by OnDestroy.
    KillTimer(kTimer);
    m_running = false;
}
