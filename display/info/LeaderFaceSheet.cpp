#include "display/info/LeaderFaceSheet.h"

std::string LeaderFaceSheetStem(std::string_view oobFile) {
    const std::size_t slash = oobFile.find_last_of("/\\");
    const std::size_t partStart = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = oobFile.find('.', partStart);
    return std::string(oobFile.substr(0, dot));
}

std::string LeaderFaceSheetName(std::string_view oobFile, bool small) {
    return LeaderFaceSheetStem(oobFile) + (small ? "_sm.bmp" : ".bmp");
}
