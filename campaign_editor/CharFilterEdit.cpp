/*
 * Installs a filter that rejects one character, compared as an unsigned value so that codes above
 * 127 match too.
 */
#include "campaign_editor/CharFilterEdit.h"

CCharFilterEdit::CCharFilterEdit(char refused) {
    SetCharFilter([refused](char32_t c) { return c != static_cast<unsigned char>(refused); });
}
