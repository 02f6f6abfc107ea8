#include "game/app/GameApp.h"

#include <charconv>

#include "display/surfaces/BusyCursor.h"
#include "engine/GameInfo.h"
#include "game/app/GameContext.h"
#include "game/frame/MainFrame.h"
#include "game/shared/CommandLine.h"
#include "game/shared/MainFrameStart.h"
#include "platform/services/Profile.h"
#include "platform/ui/HelpViewer.h"
#include "platform/ui/MessageBox.h"

namespace {

bool IsStreamSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a decimal integer at `at` as a stream would: white space skipped, an optional sign,
// the digits. `at` ends past the digits, or where it was when there were none.
bool ReadInteger(std::string_view line, std::size_t& at, int& value) {
    std::size_t start = at;
    while (start < line.size() && IsStreamSpace(line[start])) {
        ++start;
    }
    if (start < line.size() && line[start] == '+') {
        ++start;  // from_chars takes a minus sign only
        if (start < line.size() && line[start] == '-') {
            return false;
        }
    }
    const char* first = line.data() + start;
    const char* last = line.data() + line.size();
    int read = 0;
    const auto [end, error] = std::from_chars(first, last, read);
    if (error == std::errc::result_out_of_range) {
        at = static_cast<std::size_t>(end - line.data());  // the digits are read, the value not
        return false;
    }
    if (error != std::errc()) {
        return false;
    }
    value = read;
    at = static_cast<std::size_t>(end - line.data());
    return true;
}

constexpr const char* kVersion = "Version 1.04";

}  // namespace

std::string AboutText() {
    return CurrentGame().m_title + ", " + kVersion +
           "\n"
           "Tactical battles of the horse-and-musket era, " +
           std::to_string(CurrentGame().m_firstYear) + " to " +
           std::to_string(CurrentGame().m_lastYear) +
           ".\n"
           "Published by Ostrevane.\n"
           "Maps, pictures and sounds of the demo module drawn by the suite's own generator.";
}

platform::ProgramInfo GameProgramInfo() {
    const std::string title = GetGameInfo(kThisGameIndex).m_title;
    return {
        "Usage: vondra [SWITCHES] [FILE]\n"
        "Plays " +
            title +
            ", tactical battles of the horse-and-musket era. FILE is the scenario to start\n"
            "or, with -o, the saved battle to go on with; without it the game asks.\n"
            "\n"
            "Switch letters follow a \"-\" and may be grouped, as in -ok 1:\n"
            "  -o        open FILE as a saved battle\n"
            "  -h        host a network battle\n"
            "  -c        join a network battle\n"
            "  -e        play by e-mail: FILE is the battle file that came by mail\n"
            "  -t        two players at one computer (hot seat)\n"
            "  -l        started by a network lobby\n"
            "  -k SIDE   a campaign battle for side SIDE (0 or 1)\n"
            "  -f        start the campaign launcher at exit\n"
            "  --help    show this text and end\n"
            "  --version show the version and end\n"
            "Every switch but -l, and a FILE, start the campaign launcher at exit.\n",
        title + ", " + kVersion + "\n"};
}

CGameApp::CGameApp(FrameFactory makeFrame) : m_makeFrame(std::move(makeFrame)) {}

CGameApp::~CGameApp() = default;

bool CGameApp::InitInstance() {
    // The profile under the maker's key and the program file's name (the game's own name
    // when it was not started from a file); the help file.
    platform::Profile::Get().SetKey("Ostrevane");
    const std::string& program = GetProgramName();
    platform::Profile::Get().SetApplication(program.empty() ? "vondra" : program);
    platform::HelpViewer::Get().SetHelpFile("vondra.hlp");
    // The game's own row: title, flags, symbol cells, wagon cells, years and side names.
    FillGameValues(kThisGameIndex);
    // The command line. A side that is neither 0 nor 1 would index the two sides' tables.
    ReadCommandLine(GetCommandLine());
    if (!IsCampaignSideValid()) {
        platform::ShowMessageBox(nullptr, "Invalid campaign side on command line",
                                 CurrentGame().m_title, platform::kMessageOk);
        return false;
    }
    // The screen window as the last run left it, before the frame lays itself out by it.
    RestoreKeptScreen(*this, "vondra");
    // The frame chain, then its window with the title as caption.
    if (m_makeFrame) {
        m_frame = m_makeFrame(m_fileName.str(), m_startMode, m_open, m_campaign, m_campaignSide);
    } else {
        m_frame = std::make_unique<CMainFrame>(m_fileName.str(), m_startMode, m_open, m_campaign,
                                               m_campaignSide);
    }
    if (!m_frame || !m_frame->CreateFrame(CurrentGame().m_title, {0, 0, 800, 600})) {
        return false;
    }
    // Shown maximised and painted at once: the first paint runs the battle's start-up.
    ShowMainFrame(*this, *m_frame);
    return true;
}

int CGameApp::ExitInstance() {
    KeepScreen(*this, "vondra");
    // The frame's window destruction writes the options and may still set the result.
    m_frame.reset();
    if (m_return) {
        CBusyCursor busy;
        const CGameContext& context = GetGameContext();
        if (context.campaignResult != -1 || context.campaignState != 0) {
            ReturnToLauncher();
        } else {
            StartLauncher({});
        }
    }
    return platform::Application::OnExit();
}

void CGameApp::ReturnToLauncher() {
    const CGameContext& context = GetGameContext();
    // One argument each: the file name reaches the launcher whole, blanks and all.
    StartLauncher({"-k", std::to_string(context.campaignResult),
                   std::to_string(context.campaignState), m_fileName.str()});
}

bool CGameApp::IsCampaignSideValid() const {
    return !m_sideUnread && (!m_campaign || m_campaignSide == 0 || m_campaignSide == 1);
}

void CGameApp::ReadCommandLine(std::string_view line) {
    if (line.empty()) {
        return;
    }
    const std::size_t name = ReadSwitchGroups(line, [&](char letter, std::size_t& at) {
        switch (letter) {
            case 'c':
                m_startMode = kStartCaller;
                m_return = true;
                break;
            case 'e':
                m_startMode = kStartEmail;
                m_return = true;
                break;
            case 'f':
                m_return = true;
                break;
            case 'h':
                m_startMode = kStartHost;
                m_return = true;
                break;
            case 'k':
                // The side's number follows at once; the group goes on after it.
                m_campaign = true;
                m_return = true;
                if (!ReadInteger(line, at, m_campaignSide)) {
                    m_sideUnread = true;
                }
                break;
            case 'l':
                m_startMode = kStartLobby;
                break;
            case 'o':
                m_open = true;
                m_return = true;
                break;
            case 't':
                m_startMode = kStartHotSeat;
                m_return = true;
                break;
            default:
                break;
        }
    });
    m_fileName = CommandLineFileName(line, name, false);
    if (!m_fileName.IsEmpty()) {
        m_return = true;
    }
}
