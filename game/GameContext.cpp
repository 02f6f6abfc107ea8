/*
 * Keeps one context for the whole program, built on the first request.
 */
#include "game/GameContext.h"

CGameContext& GetGameContext() {
    static CGameContext context;
    return context;
}

void ResetGameContext() {
    // Assigns over the same object, so references handed out earlier stay valid.
    GetGameContext() = CGameContext{};
}
