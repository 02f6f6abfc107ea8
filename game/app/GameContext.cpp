/*
 * Keeps the process's one context in a function-local static, built at the first call.
 */
#include "game/app/GameContext.h"

CGameContext& GetGameContext() {
    static CGameContext context;
    return context;
}

void ResetGameContext() {
    GetGameContext() = CGameContext{};
}
