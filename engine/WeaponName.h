// The display names of the weapon letters of units and guns.
#pragma once

// The name of weapon letter "A" to "Z"; K and R carry "(No Bayonet)" on a second line. Any
// other character answers the empty text, so that a listing prints nothing for it.
const char* GetWeaponName(char letter);
