// The game program.
#include "game/GameApp.h"
#include "platform/backend/Program.h"

// The app lives on main's stack until RunProgram returns the exit code.
int main(int argc, char** argv) {
    CGameApp app;
    return platform::RunProgram(app, argc, argv);
}
