/*
 * Keeps the command line's file name for the frame and sends start-up down to CScenarioFrameView.
 * Reading and writing both report false without touching the stream.
 */
#include "scenario_editor/ScenarioFrameFile.h"

#include <istream>
#include <ostream>

CScenarioFrameFile::CScenarioFrameFile(const CText& fileName) : m_commandLineFile(fileName) {}

CScenarioFrameFile::~CScenarioFrameFile() = default;

bool CScenarioFrameFile::ReadFile(std::istream& in) {
    (void)in;
    return false;
}

bool CScenarioFrameFile::WriteFile(std::ostream& out) {
    (void)out;
    return false;
}

bool CScenarioFrameFile::StartUp() {
    return CScenarioFrameView::StartUp();
}
