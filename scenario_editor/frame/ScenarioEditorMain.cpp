// The scenario editor program.
#include <memory>

#include "platform/backend/Program.h"
#include "scenario_editor/frame/ScenarioEditorApp.h"
#include "scenario_editor/frame/ScenarioFrame.h"

// Starts the editor: the app gets a factory that builds a CScenarioFrame from a file name, and
// RunProgram's result becomes the exit code.
int main(int argc, char** argv) {
    CScenarioEditorApp app([](const CText& fileName) -> std::unique_ptr<platform::Frame> {
        return std::make_unique<CScenarioFrame>(fileName);
    });
    return platform::RunProgram(app, argc, argv, ScenarioEditorProgramInfo());
}
