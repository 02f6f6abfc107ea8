// The order-of-battle id listing: every node's dotted id path and name, nested by indents.
#pragma once

#include <iosfwd>
#include <string>

class COrderOfBattle;

// Writes "Order of Battle" and a line per organisation, leader, unit and wagon (guns are left
// out), children indented four blanks more than their parent.
void WriteObIds(std::ostream& out, const COrderOfBattle& oob);

enum class ExportResult { kWritten, kOpenFailed, kWriteFailed };

// Writes the listing to `path` through a temporary file renamed over it (a device or pipe is
// written in place). A failed open or write keeps any earlier file at `path` as it was.
ExportResult ExportObIds(const std::string& path, const COrderOfBattle& oob);
