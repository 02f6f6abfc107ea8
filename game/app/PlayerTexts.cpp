/*
 * Joins the name by appending, so a percent sign in it stays plain text.
 */
#include "game/app/PlayerTexts.h"

std::string ReadyForPlayerText(std::string_view sideName) {
    std::string text = "Ready for ";
    text += sideName;
    text += " player";
    return text;
}
