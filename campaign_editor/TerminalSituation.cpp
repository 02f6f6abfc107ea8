/*
 * Adds a terminal's own name and description to the base defaults.
 */
#include "campaign_editor/TerminalSituation.h"

void CTerminalSituation::SetDefaults() {
    CSituation::SetDefaults();
    m_name = "TERM";
    m_description = "Terminal";
}
