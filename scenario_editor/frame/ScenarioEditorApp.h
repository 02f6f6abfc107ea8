// CScenarioEditorApp: the scenario editor's start-up, command line and the launcher at exit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Text.h"
#include "platform/backend/Program.h"
#include "platform/core/Application.h"
#include "platform/ui/Frame.h"

// Fills the per-game values of row `index` and names the settings profile after its program code
// under the maker's key, so that the editor shares the game's option keys.
void SetUpGame(int index);

// The editor's name and version, as About shows them.
extern const char* const kScenarioEditorVersion;

// What "scenedit --help" and "scenedit --version" print.
platform::ProgramInfo ScenarioEditorProgramInfo();

// Starts the campaign launcher of the current folder ("./quillorn", else "./quillorn.exe") with no
// arguments and does not wait; false, and nothing reported, when there is none.
bool StartCampaignLauncher();

class CScenarioEditorApp : public platform::Application {
public:
    // Makes the editor's main frame (its window not yet created) for the command line's file.
    using FrameFactory = std::function<std::unique_ptr<platform::Frame>(const CText& fileName)>;

    explicit CScenarioEditorApp(FrameFactory makeFrame);
    ~CScenarioEditorApp() override;

    // The start-up: finds the game in the current folder, sets it up, reads the command line and
    // shows the frame maximised; false ends the program.
    bool OnStart() override { return InitInstance(); }
    // Starts the launcher when the command line asked for it.
    int OnExit() override { return ExitInstance(); }

    bool InitInstance();
    int ExitInstance();

    // Switch groups ("-" up to the next blank; an "f" in one asks for the launcher), then the rest
    // of the line as the file name; a file name also asks for the launcher.
    void ParseCommandLine(std::string_view commandLine);

    const CText& GetFileName() const { return m_fileName; }
    bool StartsLauncher() const { return m_startLauncher; }
    platform::Frame* GetFrame() const { return m_frame.get(); }

private:
    FrameFactory m_makeFrame;
    std::unique_ptr<platform::Frame> m_frame;
    CText m_fileName;
    bool m_startLauncher = false;
};
