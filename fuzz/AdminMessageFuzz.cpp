// Feeds administration messages to the game's frame, headless, in a network session of three
// players (the host, a caller on each side) as the host or as a caller sees it. The first byte
// picks the view; then each message is a sender byte and text up to a NUL. Whatever they say
// and whoever says it, the battle stays as it was, the lists stay lists of players (no id twice,
// none on both sides) and no window waits for an answer.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "ai/Battle.h"
#include "fuzz/FuzzInput.h"
#include "game/frame/MainFrame.h"
#include "net/AdminMessage.h"
#include "net/SessionLog.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/core/Application.h"
#include "platform/services/Profile.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/UiHooks.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

constexpr std::uint32_t kHost = 1;
constexpr std::uint32_t kCaller0 = 2;  // on the host's side
constexpr std::uint32_t kCaller1 = 3;  // alone on the other side: its commander
constexpr std::uint32_t kSenders[] = {kHost, kCaller0, kCaller1, 4, 9, 0, 0x7fffffff, 2};

class CFuzzedFrame : public CMainFrame {
public:
    CFuzzedFrame() : CMainFrame("", 0, false, false, 0) {}
    bool StartUp() override { return true; }
    void Enter(int mode) { SetPlayModeForTest(mode, 0); }
};

std::string Text(const CBattle& battle) {
    std::ostringstream out;
    battle.WriteBattle(out);
    return out.str();
}

struct Session {
    platform::Application app;
    std::unique_ptr<CFuzzedFrame> frame;
    CMainFrameModes::CPlayersLinkStandIn standIn;
    std::string battle;
};

Session& TheSession() {
    static Session* session = [] {
        auto* s = new Session;
        const std::filesystem::path& profile = FuzzScratchFolder();
        ::setenv("SUITE_PROFILE_DIR", profile.c_str(), 1);
        platform::Profile::Get().WriteInt("Options", "intro", 0);
        Check(s->app.Start(std::make_unique<platform::HeadlessBackend>(platform::Size{800, 600}),
                           nullptr));
        s->frame = std::make_unique<CFuzzedFrame>();
        Check(s->frame->CreateFrame("vondra", {0, 0, 800, 600}));
        s->app.SetMainWindow(s->frame.get());
        CBattle& battle = s->frame->GetBattle();
        battle.SetDataFolder(DemoDataFolder());
        std::ifstream in(DemoDataFolder() + "/tarrow.scn");
        Check(battle.ReadBattle(in, true));
        s->frame->OnBattleLoaded();
        s->battle = Text(battle);
        s->frame->SetPlayersLinkStandIn(&s->standIn);
        // A box or dialog a message opens is answered at once: nobody sits at a fuzzed frame.
        platform::GetUiHooks().messageBox = [](const std::string&, const std::string&, unsigned) {
            return std::optional<int>(1);
        };
        platform::GetUiHooks().dialogOpened = [](platform::Dialog& d) {
            d.EndDialog(platform::kIdCancel);
        };
        // What the senders are refused for is no finding.
        SetSessionLogSink([](std::string_view) {});
        return s;
    }();
    return *session;
}

void CheckLists(const CFuzzedFrame& frame) {
    std::set<std::uint32_t> seen;
    for (int side : {0, 1}) {
        for (const auto& record : frame.GetPlayers(side)) {
            Check(seen.insert(record->m_id).second);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    Session& s = TheSession();
    CFuzzedFrame& frame = *s.frame;
    const bool host = (data[0] & 1) == 0;
    s.standIn.m_hostId = kHost;
    s.standIn.m_localId = host ? kHost : kCaller0;
    s.standIn.m_localName = host ? "Host" : "Caller";
    frame.Enter(host ? kNetworkHost : kNetworkCaller);
    frame.ResetPlayers();
    frame.GetPlayers(0).Clear();
    frame.GetPlayers(1).Clear();
    frame.AddPlayer(CText("Host"), 0, kHost);
    frame.AddPlayer(CText("Nell"), 0, kCaller0);
    frame.AddPlayer(CText("Ruth"), 1, kCaller1);

    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    for (int count = 0; !rest.empty() && count < 32; ++count) {
        const std::uint32_t sender = kSenders[static_cast<std::uint8_t>(rest[0]) % 8];
        rest.remove_prefix(1);
        const std::size_t end = rest.find('\0');
        const std::string_view message = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        CAdminMessage record;
        if (!ParseAdminMessage(message, record)) {
            continue;
        }
        frame.DispatchMessage(message, sender);
        CheckLists(frame);
    }
    s.standIn.m_sent.clear();
    Check(Text(frame.GetBattle()) == s.battle);
    return 0;
}
