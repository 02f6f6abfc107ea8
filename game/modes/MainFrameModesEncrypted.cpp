#include <cstddef>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

#include "ai/Battle.h"
#include "game/modes/MainFrameModes.h"
#include "net/EncryptedBattleFile.h"

bool CMainFrameModes::WriteEncryptedBattle(std::ostream& out) {
    // The whole plain content is built in memory and only then enciphered and written.
    std::ostringstream battle;
    battle.imbue(std::locale::classic());
    if (!GetBattle().WriteBattle(battle)) {
        return false;
    }
    const std::string stored =
        EncodeEncryptedBattle(m_localSide, battle.str(), m_session->GetSessionKey());
    out.write(stored.data(), static_cast<std::streamsize>(stored.size()));
    return out.good();
}

bool CMainFrameModes::ReadEncryptedBattle(std::istream& in) {
    // Every byte up to the end of the stream.
    std::string stored{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A wrong key gives bytes that are not text; a side other than 0 and 1 is refused too.
    std::string decoded;
    int side = 0;
    std::string_view battleText;
    if (!DecodeEncryptedBattle(std::move(stored), m_session->GetSessionKey(), decoded, side,
                               battleText)) {
        return false;
    }
    const auto battleStart = static_cast<std::streamoff>(battleText.data() - decoded.data());
    // The map window and the information area point at the live battle, so a scratch copy
    // reads the text first, and the live battle only a text known to read.
    {
        CBattle scratch;
        scratch.SetDataFolder(GetBattle().GetDataFolder());
        std::istringstream trial(decoded);
        trial.imbue(std::locale::classic());
        trial.seekg(battleStart);
        if (!scratch.ReadBattle(trial)) {
            return false;
        }
    }
    std::istringstream live(std::move(decoded));
    live.imbue(std::locale::classic());
    live.seekg(battleStart);
    if (!GetBattle().ReadBattle(live)) {
        return false;
    }
    // The writer played the other side: this player takes it, with its players. The battle
    // reader does not look at the local side, so taking it after the read changes nothing there
    // and leaves the side alone whenever the read fails.
    if (side != m_localSide) {
        m_localSide = side;
        SwapPlayerLists();
    }
    SetViewerFogOfWar();
    return true;
}
