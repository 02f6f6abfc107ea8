/*
 * Shows one picture centred on a black, maximised dialog, optionally with a sound. The first paint
 * starts the sound, or the display timer if no sound plays, so the time counts from when the
 * picture is visible. The timer, the sound's end message, a click or a key all lead to Finish,
 * which stops both and ends the dialog.
 */
#include "game/media/PictureDialog.h"

#include <filesystem>

#include "display/sheets/PictureFolder.h"
#include "game/media/SoundNotify.h"
#include "game/media/WavePlayer.h"

namespace {

constexpr int kDisplayTimer = 1;

}  // namespace

CPictureDialog::CPictureDialog(std::string templateName, const std::string& pictureFile,
                               int displayMs)
    : platform::Dialog(std::move(templateName)), m_displayMs(displayMs) {
    std::string path = PicturePath(pictureFile);
    std::error_code error;
    // The error_code form reports failure without throwing, so a missing file just leaves the
    // picture unloaded.
    if (std::filesystem::is_regular_file(path, error)) {
        m_picture = CDibImage(path);
        m_pixels = m_picture.ToSurface();
    }
}

CPictureDialog::CPictureDialog(std::string templateName, const std::string& soundFile,
                               const std::string& pictureFile, int displayMs)
    : CPictureDialog(std::move(templateName), pictureFile, displayMs) {
    if (!soundFile.empty()) {
        m_wave = std::make_unique<CWavePlayer>(soundFile);
    }
}

// Destroyed here because during the base destructor a virtual call would no longer reach this
// class's OnDestroy.
CPictureDialog::~CPictureDialog() {
    Destroy();
}

bool CPictureDialog::OnInitDialog() {
    if (!HasPicture()) {
        Finish(platform::kIdCancel);
        return false;
    }
    SetBackground(platform::kBlack);
    ShowMaximized();
    return false;
}

void CPictureDialog::OnPaint(platform::DrawContext& dc) {
    if (!HasPicture()) {
        return;
    }
    // Centred; a picture larger than the screen is cut evenly on every side.
    platform::Rect client = GetClientRect();
    int left = client.Width() / 2 - m_pixels.Width() / 2;
    int top = client.Height() / 2 - m_pixels.Height() / 2;
    dc.BitBlt(platform::Rect::FromSize(left, top, m_pixels.Width(), m_pixels.Height()), m_pixels,
              {0, 0});
    if (m_firstPaint) {
        m_firstPaint = false;
        StartEnding();
    }
}

void CPictureDialog::StartEnding() {
    if (!PlaySound()) {
        StartDisplayTimer();
    }
}

void CPictureDialog::StartDisplayTimer() {
    // With a display time of 0 and no sound, nothing ends the picture by itself; it waits for a
    // click or key.
    if (m_displayMs != 0) {
        m_timer = SetTimer(kDisplayTimer, static_cast<std::uint32_t>(m_displayMs));
    }
}

bool CPictureDialog::PlaySound() {
    return m_wave != nullptr && m_wave->Play(GetHandle());
}

void CPictureDialog::StopSound() {
    if (m_wave) {
        m_wave->Stop();
    }
}

void CPictureDialog::Finish(int result) {
    StopSound();
    if (m_timer) {
        KillTimer(kDisplayTimer);
        m_timer = false;
    }
    // Keeps the first result: -1 means none yet, so a later Finish does not overwrite it.
    if (m_result == -1) {
        m_result = result;
    }
    EndDialog(result);
}

void CPictureDialog::OnTimer(int id) {
    if (id == kDisplayTimer) {
        Finish(platform::kIdCancel);
    }
}

void CPictureDialog::OnLeftDown(const platform::MouseEvent&) {
    Finish(platform::kIdOk);
}

bool CPictureDialog::OnPreviewKey(const platform::KeyEvent&, platform::Window& target) {
    // Keys meant for another top-level window pass through.
    if (target.GetTopLevel() != this) {
        return false;
    }
    Finish(platform::kIdOk);
    return true;
}

std::int64_t CPictureDialog::OnMessage(const platform::Message& message) {
    if (message.id == kSoundDoneMessage) {
        Finish(platform::kIdCancel);
        return 0;
    }
    return platform::Dialog::OnMessage(message);
}

// Repeats the clean-up for a window destroyed without Finish.
void CPictureDialog::OnDestroy() {
    StopSound();
    if (m_timer) {
        KillTimer(kDisplayTimer);
        m_timer = false;
    }
    platform::Dialog::OnDestroy();
}
