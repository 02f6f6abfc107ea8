#include "display/info/LeaderFaceSheet.h"

namespace {

// Where the stem ends: the first "." of the last path part, or npos.
std::size_t StemEnd(std::string_view oobFile) {
    const std::size_t slash = oobFile.find_last_of("/\\");
    const std::size_t partStart = slash == std::string_view::npos ? 0 : slash + 1;
    return oobFile.find('.', partStart);
}

}  // namespace

std::string LeaderFaceSheetStem(std::string_view oobFile) {
    return std::string(oobFile.substr(0, StemEnd(oobFile)));
}

bool NamesLeaderFaceSheets(std::string_view oobFile) {
    return StemEnd(oobFile) != std::string_view::npos;
}

std::string LeaderFaceSheetName(std::string_view oobFile, bool small) {
    return LeaderFaceSheetStem(oobFile) + (small ? "_sm.bmp" : ".bmp");
}
