// The campaign editor program.
#include "campaign_editor/CampaignEditorApp.h"
#include "platform/backend/Program.h"

// The application object outlives the run, and RunProgram's result becomes the exit code.
int main(int argc, char** argv) {
    CCampaignEditorApp app;
    return platform::RunProgram(app, argc, argv, CampaignEditorProgramInfo());
}
