// CMainFrameFile: the file layer: new battles, battle files, saving, and the start-up.
#pragma once

#include <string>
#include <string_view>

#include "game/MainFrameView.h"

class CMainFrameFile : public CMainFrameView {
public:
    // `startMode` is the play mode asked for on the command line; `open` opens `fileName` as a
    // saved battle.
    CMainFrameFile(std::string_view fileName, int startMode, bool open, bool campaign,
                   int campaignSide);

    const std::string& GetStartFile() const { return m_startFile; }
    int GetStartMode() const { return m_startMode; }
    bool IsOpenAtStart() const { return m_open; }

    bool OnCommand(int id, int code) override;
    bool OnUpdateCommand(platform::CommandState& state) override;

private:
    std::string m_startFile;
    int m_startMode = 0;
    bool m_open = false;
};
