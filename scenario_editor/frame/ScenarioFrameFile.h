// CScenarioFrameFile: layer 11 of the scenario editor's main frame, the File and Scenario menus:
// the scenario file with its author and description, New, Open and Save, the header, the
// description, the conditions, the order-of-battle id export, and the whole-scenario checks.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Text.h"
#include "scenario_editor/frame/ScenarioFrameView.h"

class CScenarioFrameFile : public CScenarioFrameView {
public:
    // `fileName` (the application's, which outlives the frame) is opened at the first paint.
    explicit CScenarioFrameFile(const CText& fileName);
    ~CScenarioFrameFile() override;

    // The scenario: the battle's body, then the author and the description. A body that cannot
    // be read leaves an empty scenario and answers false.
    bool ReadFile(std::istream& in) override;
    // False when the stream failed anywhere up to the end of the trailer.
    bool WriteFile(std::ostream& out) override;
    // New: the module's three files chosen in turn, loaded, then the header and the description.
    void OnNewFile() override;
    void GetOpenParams(CFileDialogParams& params) override;
    void GetSaveParams(CFileDialogParams& params) override;
    // The command line's scenario, or the Open dialog when "Prompt for Scenario" is on.
    bool StartUp() override;

    // Opens a scenario named on the command line. It is read as Open reads it, with its author
    // and description (so that a Save keeps them), but it does not become the current file: a
    // Save asks for a name, and the scenario read is marked modified. Failures have their own
    // boxes; a body that cannot be read leaves the empty scenario that Open leaves. False when
    // it was not read.
    bool OpenScenario(const std::string& fileName);

    // The Scenario menu's commands.
    void OnScenarioHeader();
    void OnScenarioDescription();
    void OnScenarioRestoreUnits();
    void OnScenarioDuplicateLeaders();
    // Conditions: "Normal" clears and "Snow" sets the winter flag.
    void OnConditions(bool snow);
    // Writes the order of battle's ids to a text file the user names.
    void OnFileWriteObIdsToFile();

    const CText& GetAuthor() const { return m_author; }
    void SetAuthor(const CText& author) { m_author = author; }
    const std::vector<CText>& GetDescription() const { return m_description; }
    void SetDescription(std::vector<CText> lines) { m_description = std::move(lines); }

    bool OnUpdateCommand(platform::CommandState& state) override;

protected:
    bool OnCommand(int id, int code) override;

private:
    // ReadFile's work on the file at `path`. After a failed read the status bar says where the
    // file went wrong.
    bool ReadScenario(std::istream& in, const std::string& path);
    // Where the read of `path` failed: the data file that did not load, or the line.
    std::string DescribeReadFailure(std::istream& in, const std::string& path);
    // One of New's module dialogs: on OK the chosen file's bare name goes into `name`. False on
    // Cancel, and after the report when the file lies outside the game folder.
    bool ChooseModuleFile(const char* extension, const char* filter, CText& name);
    // Shows the duplicate-leader report when there is one, or `none` when given.
    void ShowDuplicateLeaders(const char* none);

    const CText& m_commandLineFile;
    CText m_author;
    std::vector<CText> m_description;
};
