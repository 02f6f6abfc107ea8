// CGameApp: the game's application object: its profile and help file, the command line by which
// the campaign launcher and a lobby start it, the main frame, and the launcher at exit.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Text.h"
#include "game/shared/CampaignLauncher.h"
#include "platform/backend/Program.h"
#include "platform/core/Application.h"
#include "platform/ui/Frame.h"

// The product's About text: the title, its version, then the credit lines.
std::string AboutText();

// What "vondra --help" and "vondra --version" print.
platform::ProgramInfo GameProgramInfo();

class CGameApp : public platform::Application {
public:
    // The start modes of the command line.
    static constexpr int kStartNone = 0;
    static constexpr int kStartHost = 1;
    static constexpr int kStartCaller = 2;
    static constexpr int kStartEmail = 3;
    static constexpr int kStartHotSeat = 5;
    static constexpr int kStartLobby = 6;

    // Makes the main frame (its window not yet created) for the command line's values.
    using FrameFactory = std::function<std::unique_ptr<platform::Frame>(
        std::string_view fileName, int startMode, bool open, bool campaign, int campaignSide)>;

    // Without a factory the frame is the game's CMainFrame.
    explicit CGameApp(FrameFactory makeFrame = {});
    ~CGameApp() override;

    bool OnStart() override { return InitInstance(); }
    int OnExit() override { return ExitInstance(); }

    // The start-up: profile, help file, per-game values, command line, the frame shown
    // maximised and painted at once (its first paint runs the battle's start-up). False ends the
    // program: a campaign side other than 0 or 1 (after its box) or a failed window.
    bool InitInstance();
    // Destroys the frame, then starts the launcher when the command line asked for it: with the
    // campaign result when there is a result or a state, else bare. Answers the exit code.
    int ExitInstance();

    // Fills the fields from the text after the program's name: "-" switch groups up to the
    // next space, then the rest of the line (untrimmed) as the file name.
    void ReadCommandLine(std::string_view line);
    // Starts the launcher with "-k", the campaign result, the campaign state and the file name.
    void ReturnToLauncher();

    const CText& GetFileName() const { return m_fileName; }
    int GetStartMode() const { return m_startMode; }
    bool IsOpen() const { return m_open; }
    bool IsCampaign() const { return m_campaign; }
    int GetCampaignSide() const { return m_campaignSide; }
    bool IsReturnToLauncher() const { return m_return; }
    // False when a "k" had no number or the campaign side is neither 0 nor 1.
    bool IsCampaignSideValid() const;
    // The frame; none before InitInstance made it and after ExitInstance.
    platform::Frame* GetFrame() const { return m_frame.get(); }

private:
    FrameFactory m_makeFrame;
    std::unique_ptr<platform::Frame> m_frame;
    CText m_fileName;
    int m_startMode = kStartNone;
    bool m_open = false;
    bool m_campaign = false;
    int m_campaignSide = 0;
    bool m_return = false;
    bool m_sideUnread = false;  // a "k" was not followed by a number
};
