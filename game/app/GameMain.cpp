// The game program.
#include "game/app/GameApp.h"
#include "platform/backend/Program.h"

// The application is a local of main, so it is destroyed only after RunProgram has returned.
int main(int argc, char** argv) {
    CGameApp app;
    return platform::RunProgram(app, argc, argv, GameProgramInfo());
}
