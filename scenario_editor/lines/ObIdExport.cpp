/*
 * Writes the order of battle as an indented text listing, to a stream or to a file. A recursive
 * walk prints each node before its children. The file export chooses between writing in place and
 * writing through a temporary file, and reports whether opening or writing failed.
 */
#include "scenario_editor/lines/ObIdExport.h"

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/OobNode.h"
#include "engine/OrderOfBattle.h"
#include "platform/services/AtomicFileWriter.h"

namespace {

void WriteNode(std::ostream& out, const COrderOfBattle& oob, const COobNode& node,
               const std::string& indent) {
    const int type = node.GetType();
    if (type == kOobGun) {
        return;
    }
    out << indent << oob.GetPath(&node) << ' ' << node.m_name << '\n';
    // Types numbered above kOobRegiment are printed but not descended into.
    if (type > kOobRegiment) {
        return;
    }
    const std::string inner = indent + "    ";
    for (const COobNode* child = node.GetFirstChild(); child; child = child->m_next) {
        WriteNode(out, oob, *child, inner);
    }
}

}  // namespace

void WriteObIds(std::ostream& out, const COrderOfBattle& oob) {
    out << "Order of Battle\n";
    for (const COobNode& node : oob.GetTopLevel()) {
        WriteNode(out, oob, node, {});
    }
}

ExportResult ExportObIds(const std::string& path, const COrderOfBattle& oob) {
    // A device or pipe is written in place: a file renamed over it would replace it.
    std::error_code error;
    // The error_code form does not throw. A path that does not exist, or whose status cannot be
    // read, fails the exists test below and goes to the atomic writer.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        std::ofstream out(path);
        if (!out.is_open()) {
            return ExportResult::kOpenFailed;
        }
        WriteObIds(out, oob);
        // Closing before the fail test flushes the buffer, so an error in the last bytes is
        // noticed too.
        out.close();
        return out.fail() ? ExportResult::kWriteFailed : ExportResult::kWritten;
    }
    platform::AtomicFileWriter writer(path);
    if (!writer.IsOpen()) {
        return ExportResult::kOpenFailed;
    }
    WriteObIds(writer.GetStream(), oob);
    // Commit runs only after a successful Close, so an incomplete listing never replaces the
    // earlier file.
    if (!writer.Close() || !writer.Commit()) {
        return ExportResult::kWriteFailed;
    }
    return ExportResult::kWritten;
}
