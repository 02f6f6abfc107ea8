/*
 * Reads and writes the text forms of the campaign file, with each writer matched to its reader.
 * The quotes from WriteCampaignWord become empty text again in ReadCampaignWord, and ReadTextBlock
 * strips the indent and stops at the empty line that WriteTextBlock puts out. Line reads go
 * through ReadCampaignLine, which separates the end of the file from a line that is too long. The
 * position in the stream is the only shared state, so fields must be read in the order they were
 * written.
 */
#include "campaign_editor/CampaignText.h"

#include <istream>
#include <ostream>

namespace {

// The campaign editor's line reader takes this many characters of a line.
constexpr std::size_t kLineLimit = CText::kShortLineLength;
// A blank met once a block's output line holds this many characters starts a new line.
constexpr int kBlockLineWidth = 60;
constexpr const char* kBlockIndent = "    ";
constexpr const char* kEmptyWord = "\"\"";

}  // namespace

CampaignLine ReadCampaignLine(std::istream& in, CText& line) {
    const bool fits = line.ReadLine(in, '\n', kLineLimit);
    // Failure is tested first, so kTooLong is reported only while the stream has not failed.
    if (in.fail()) {
        return CampaignLine::kEnd;
    }
    return fits ? CampaignLine::kRead : CampaignLine::kTooLong;
}

bool ReadFieldLine(std::istream& in, CText& field) {
    return ReadCampaignLine(in, field) == CampaignLine::kRead;
}

void SkipBlanks(std::istream& in, bool tabs) {
    for (;;) {
        const int c = in.peek();
        // Peeking leaves the first other character for the next read; the end of the file matches
        // neither blank nor tab, so it ends the loop too.
        if (c != ' ' && !(tabs && c == '\t')) {
            return;
        }
        in.get();
    }
}

CText SkipLeadingWhiteSpace(const CText& text) {
    const std::string& characters = text.str();
    std::size_t start = 0;
    while (start < characters.size() && IsWhiteSpace(characters[start])) {
        ++start;
    }
    return CText(std::string_view(characters).substr(start));
}

bool ReadCampaignWord(std::istream& in, CText& word) {
    in >> word;
    if (in.fail()) {
        return false;
    }
    if (word == kEmptyWord) {
        word = "";
    }
    return true;
}

void WriteCampaignWord(std::ostream& out, const CText& word) {
    if (word.IsEmpty()) {
        out << kEmptyWord;
    } else {
        out << word;
    }
}

void AppendTextBlockLine(CText& block, const CText& line) {
    if (!block.IsEmpty()) {
        block += " ";
    }
    block += SkipLeadingWhiteSpace(line);
}

bool ReadTextBlock(std::istream& in, CText& block, BlockEnd end) {
    block = "";
    bool fits = true;
    for (;;) {
        CText line;
        const CampaignLine found = ReadCampaignLine(in, line);
        if (found == CampaignLine::kEnd) {
            break;
        }
        if (found == CampaignLine::kTooLong) {
            fits = false;
            break;
        }
        // Under kEmptyLine a line of blanks stays in the block, where it adds just the joining
        // blank.
        if (end == BlockEnd::kBlankLine ? line.IsBlank() : line.IsEmpty()) {
            break;
        }
        AppendTextBlockLine(block, line);
    }
    // A block cut off by the end of the file still counts as read, and a block that starts there
    // comes back empty; without the clear the caller would see a failed stream.
    in.clear();
    return fits;
}

void WriteTextBlock(std::ostream& out, const CText& text) {
    out << kBlockIndent;
    int count = 0;
    bool breakPending = false;
    for (char c : text.str()) {
        if (IsWhiteSpace(c)) {
            // Blanks at the start of a line would be stripped by the reader anyway; writing them
            // could make a line of blanks, which ends a block early.
            if (count == 0) {
                continue;
            }
            // The blank at the break is dropped, because the reader puts one back when it joins
            // the lines. The new line waits until another visible character arrives, so blanks at
            // the end of the text cannot leave a line holding only the indent.
            if (count >= kBlockLineWidth) {
                breakPending = true;
                count = 0;
                continue;
            }
            out << ' ';
            ++count;
            continue;
        }
        if (breakPending) {
            out << '\n' << kBlockIndent;
            breakPending = false;
        }
        out << c;
        ++count;
    }
    out << "\n\n";
}
