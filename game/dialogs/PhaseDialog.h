// CPhaseDialog: the phase box: the picture that announces each new phase, with the turn and the
// last turn in gold.
#pragma once

#include "display/surfaces/BitmapDC.h"
#include "platform/draw/Color.h"
#include "platform/draw/Font.h"
#include "platform/draw/Geometry.h"
#include "platform/ui/Dialog.h"

class CBattleBase;

class CPhaseDialog : public platform::Dialog {
public:
    static constexpr const char* kTemplateName = "PhaseDialog";
    // The sheet's cells, each followed by a one-pixel line; the client area is one cell.
    static constexpr int kCellWidth = 266;
    static constexpr int kCellHeight = 137;
    static constexpr int kAutoCloseTimer = 2;
    static constexpr int kAutoCloseMs = 1000;
    // Where the two numbers are centred, their tops on kNumbersTop.
    static constexpr int kTurnCentre = 44;
    static constexpr int kLastTurnCentre = 78;
    static constexpr int kNumbersTop = 115;
    static constexpr platform::Color kNumberColor = platform::Rgb(255, 204, 0);

    // Registers the "PhaseDialog" template.
    static void RegisterTemplate();

    // The battle is borrowed. `autoClose` is the frame's lasting flag: when set, the box closes
    // itself a second after it is shown; a right click switches it.
    CPhaseDialog(const CBattleBase& battle, bool& autoClose);
    ~CPhaseDialog() override;

    // The sheet cell (column, row) for the side to move, the phase and the rules word: the
    // column is the phase, one further on with manual defensive fire; the row the side's
    // colouring for that column.
    static platform::Point GetCell(int side, int phase, int rules);
    // The top-left pixel of a cell in "phasebox.bmp".
    static platform::Point GetCellOrigin(platform::Point cell);

    // Ends the box with OK because a newer box takes its place.
    void CloseForNewer();
    bool WasSuperseded() const { return m_superseded; }

protected:
    bool OnInitDialog() override;
    void OnPaint(platform::DrawContext& dc) override;
    void OnLeftDown(const platform::MouseEvent& e) override;
    void OnRightDown(const platform::MouseEvent& e) override;
    bool OnPreviewKey(const platform::KeyEvent& e, platform::Window& target) override;
    void OnTimer(int id) override;
    void OnDestroy() override;

private:
    const CBattleBase& m_battle;
    CBitmapDC m_picture;
    platform::Font m_font;
    platform::Color m_textColor = kNumberColor;
    bool& m_autoClose;
    bool m_superseded = false;
};
