// The play modes of the game's frame, which the modes layer and its collaborators share.
#pragma once

// The play modes.
enum PlayMode : int {
    kNormalPlay = 0,     // also the replay of a recording
    kNetworkHost = 1,    // writes the enciphered battle file
    kNetworkCaller = 2,  // never saves
    kPlayByEmail = 3,
    kRecordBattle = 4,
    kHotSeat = 5,
    kLobbyStart = 6,  // a start-up mode only: becomes 1 or 2 at once
};
