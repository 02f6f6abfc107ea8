// A sample dialog and a sample program frame (menu, toolbar, status bar) for the platform tests.
#pragma once

#include <string>

#include "platform/draw/Surface.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/Frame.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Toolbar.h"

// Registers the sample templates, menus, accelerators and strings (again after a Clear).
void RegisterSampleResources();
// Six 20 x 20 pictures on white: the toolbar strip.
platform::Surface MakeToolbarStrip();

enum SampleIds : int {
    kSampleName = 101,
    kSampleAuto = 102,
    kSampleManual = 103,
    kSampleLine = 104,
    kSampleColumn = 105,
    kSampleExtended = 106,
    kSampleList = 107,
    kSampleCombo = 108,
    kSampleSlider = 109,
    kSampleTree = 110,
    kSampleAsk = 111,
};

// "SampleDialog": every kind of control; OK reads them back; a double click in the list is OK;
// "Ask..." opens a message box from inside the dialog.
class SampleDialog : public platform::Dialog {
public:
    SampleDialog() : Dialog("SampleDialog") {}

    std::string name;
    bool autoChecked = false;
    bool manualChecked = false;
    int manualNotices = 0;
    int radio = 0;
    int listSelection = -1;
    int comboSelection = -1;
    int sliderPos = 0;
    std::string treeSelection;
    int askAnswer = 0;

protected:
    bool OnInitDialog() override;
    bool OnCommand(int id, int code) override;
    void OnOK() override;

private:
    std::unique_ptr<platform::ImageList> m_images;
};

// The sample program's main window: menu bar, toolbar, status bar and a white client pane.
class SampleAppFrame : public platform::Frame {
public:
    bool Make(const platform::Rect& rect);
    bool movesMode = true;
    int lastCommand = 0;

protected:
    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;
    void OnSize(platform::Size client) override;

private:
    class Canvas : public platform::Window {
    protected:
        void OnPaint(platform::DrawContext& dc) override;
    };
    platform::Toolbar m_toolbar;
    platform::StatusBar m_status;
    Canvas m_canvas;
};
