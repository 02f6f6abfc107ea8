// The campaign data file's text routines: words, whole-line fields and paragraph blocks.
#pragma once

#include <iosfwd>

#include "engine/Text.h"

// What one line read of the campaign file found.
enum class CampaignLine {
    kRead,     // a whole line (or the file's last, unterminated line)
    kEnd,      // nothing: the end of the file; the stream has failed
    kTooLong,  // more than the reader takes; the rest of the line is discarded
};

// How a paragraph block ends.
enum class BlockEnd {
    kBlankLine,  // at the first empty or white-space-only line
    kEmptyLine,  // at the first strictly empty line
};

// Reads the rest of the current line through the campaign editor's 1023-character line reader.
CampaignLine ReadCampaignLine(std::istream& in, CText& line);

// Reads the rest of the current line as one field; false when the file has ended or the line is
// longer than the reader takes, since every later field would be read from the wrong place.
[[nodiscard]] bool ReadFieldLine(std::istream& in, CText& field);

// Skips blanks (and tabs when `tabs` is set) on the current line without passing its end.
void SkipBlanks(std::istream& in, bool tabs);

// The text without its leading white space (blank, tab, line end, CR, VT, FF).
CText SkipLeadingWhiteSpace(const CText& text);

// Reads one white-space delimited word; a word of exactly two double quotes is the empty text.
// False (and the stream fails) when no word could be read.
[[nodiscard]] bool ReadCampaignWord(std::istream& in, CText& word);

// Writes the text as one word: two double quotes for the empty text.
void WriteCampaignWord(std::ostream& out, const CText& word);

// Adds one line of a block: a blank first when the block is not empty, then the line without
// its leading white space; the lines of a block thus join into one paragraph.
void AppendTextBlockLine(CText& block, const CText& line);

// Reads the lines up to the first line that ends a block and joins them with
// AppendTextBlockLine. The end of the file ends the block as well; the stream's state is cleared
// afterwards. False only when a line is longer than the reader takes.
[[nodiscard]] bool ReadTextBlock(std::istream& in, CText& block, BlockEnd end);

// Writes the text as an indented paragraph wrapped at the first blank after 60 characters of a
// line, followed by an empty line. Every white-space character of the text is written as a blank,
// and no output line starts with blanks of the text, so that no line inside the block can end it
// when it is read back.
void WriteTextBlock(std::ostream& out, const CText& text);
