// CPictureDialog: a picture centred on a black screen, with an optional sound; it closes
// itself when the sound ends or its display time runs out, or at a click or key.
#pragma once

#include <memory>
#include <string>

#include "display/surfaces/DibImage.h"
#include "platform/draw/Surface.h"
#include "platform/ui/Dialog.h"

class CWavePlayer;

class CPictureDialog : public platform::Dialog {
public:
    // Built from "BlankDialog" (CBackdropDialog::RegisterTemplate); run with DoModal. The
    // picture is a bare name found through PicturePath; `soundFile` may be empty. A display
    // time of 0 waits for the sound, a click or a key.
    CPictureDialog(std::string templateName, const std::string& soundFile,
                   const std::string& pictureFile, int displayMs);
    ~CPictureDialog() override;

    bool HasPicture() const { return !m_pixels.IsEmpty(); }
    // kIdOk after a click or key, kIdCancel after the sound, the timer or a missing picture;
    // -1 while it is open.
    int GetEndResult() const { return m_result; }

protected:
    // For a dialog that brings its own sound.
    CPictureDialog(std::string templateName, const std::string& pictureFile, int displayMs);

    // At the first paint: the sound, or the display time when there is none or it did not
    // start.
    virtual void StartEnding();
    // Starts the display time (none when it is 0).
    void StartDisplayTimer();
    // Starts the sound with a notice to this dialog; false when there is none or it did not
    // start.
    virtual bool PlaySound();
    virtual void StopSound();

    bool OnInitDialog() override;
    void OnPaint(platform::DrawContext& dc) override;
    void OnTimer(int id) override;
    void OnLeftDown(const platform::MouseEvent& e) override;
    bool OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) override;
    std::int64_t OnMessage(const platform::Message& message) override;
    void OnDestroy() override;
    void OnOK() override { Finish(platform::kIdOk); }
    void OnCancel() override { Finish(platform::kIdCancel); }

private:
    void Finish(int result);

    CDibImage m_picture;
    platform::Surface m_pixels;
    std::unique_ptr<CWavePlayer> m_wave;
    int m_displayMs = 0;
    bool m_firstPaint = true;
    bool m_timer = false;
    int m_result = -1;
};
