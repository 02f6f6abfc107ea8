/*
 * Finds a weapon's display name by using its letter's distance from "A" as a table index.
 */
#include "engine/WeaponName.h"

namespace {

// Rows must stay in letter order: "K" gives index 10, the musket without bayonet.
constexpr const char* kWeaponNames[26] = {
    "Rocket",
    "Rifle",
    "Carbine",
    "Small Arms",
    "18 Pounder",
    "4 Pounder",
    "8 Pounder",
    "Howitzer",
    "I Weapon",
    "Hvy Mortar",
    "Musket\n(No Bayonet)",
    "Lance",
    "Musket",
    "9 Pounder",
    "2 Pounder",
    "P Weapon",
    "Sword",
    "Rifle\n(No Bayonet)",
    "6 Pounder",
    "3 Pounder",
    "Mortar",
    "12 Pounder",
    "Swivel Gun",
    "16 Pounder",
    "24 Pounder",
    "32 Pounder",
};

}  // namespace

const char* GetWeaponName(char letter) {
    if (letter < 'A' || letter > 'Z') {
        return "";
    }
    return kWeaponNames[letter - 'A'];
}
