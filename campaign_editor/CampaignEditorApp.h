// CCampaignEditorApp: the campaign editor's start-up.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Text.h"
#include "platform/backend/Program.h"
#include "platform/core/Application.h"

class CCampaignFrame;

// The editor's name and version, as About shows them.
extern const char* const kCampaignEditorVersion;

// What "campedit --help" and "campedit --version" print.
platform::ProgramInfo CampaignEditorProgramInfo();

class CCampaignEditorApp : public platform::Application {
public:
    CCampaignEditorApp();
    ~CCampaignEditorApp() override;

    // Finds the game in the current folder, takes its row and shows the frame maximised; false
    // ends the program.
    bool OnStart() override { return InitInstance(); }
    bool InitInstance();
    int OnExit() override;

    // The file the command line names: the line without its leading blanks.
    static CText FileNameOf(std::string_view commandLine);
    const CText& GetFileName() const { return m_fileName; }
    CCampaignFrame* GetFrame() const { return m_frame.get(); }

private:
    CText m_fileName;
    std::unique_ptr<CCampaignFrame> m_frame;
};
