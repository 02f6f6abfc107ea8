// CCharFilterEdit: an edit box that swallows one typed character.
#pragma once

#include "platform/ui/EditBox.h"

class CCharFilterEdit : public platform::EditBox {
public:
    // Typing `refused` does nothing; every other character is taken as usual.
    explicit CCharFilterEdit(char refused);
};
