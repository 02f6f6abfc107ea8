// CScenarioFrameFile: the layer of the File and Scenario menus: the scenario file with its
// author and description, New, Open and Save, the header and the description.
#pragma once

#include <iosfwd>
#include <vector>

#include "engine/Text.h"
#include "scenario_editor/ScenarioFrameView.h"

class CScenarioFrameFile : public CScenarioFrameView {
public:
    // `fileName` (the application's, which outlives the frame) is opened at the first paint.
    explicit CScenarioFrameFile(const CText& fileName);
    ~CScenarioFrameFile() override;

    // The scenario: the battle's body, then the author and the description.
    bool ReadFile(std::istream& in) override;
    bool WriteFile(std::ostream& out) override;
    // The command line's scenario, or the Open dialog when "Prompt for Scenario" is on.
    bool StartUp() override;

    const CText& GetCommandLineFile() const { return m_commandLineFile; }
    const CText& GetAuthor() const { return m_author; }
    void SetAuthor(const CText& author) { m_author = author; }
    const std::vector<CText>& GetDescription() const { return m_description; }
    void SetDescription(std::vector<CText> lines) { m_description = std::move(lines); }

private:
    const CText& m_commandLineFile;
    CText m_author;
    std::vector<CText> m_description;
};
