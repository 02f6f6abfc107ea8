// FilePreview: the title, designer, description and length of a scenario or saved battle, read
// from the head of its text for the file-selection dialog.
#pragma once

#include <istream>
#include <string>

// What the file-selection dialog shows of a file; empty texts show nothing.
struct CFilePreview {
    std::string m_title;
    std::string m_designer;
    std::string m_description;
    std::string m_turns;
};

// Reads the preview of a scenario (`newBattle`) or of a battle saved in the start mode `mode`
// (0 normal, 1 host, 3 play by e-mail, 5 hot seat). Encrypted e-mail battles show
// "*** Encrypted ***" as their title and no turns; a host's battle shows nothing. Stops at the
// first failed read and never trusts a count for more than the lines that are there, so a
// truncated or hostile file returns as soon as its text runs out. Lines are cut at 1023
// characters.
CFilePreview ReadFilePreview(std::istream& in, bool newBattle, int mode);
