// The program's window icons, which the game and both editors register under names of their own.
#pragma once

#include <string>

#include "platform/draw/Surface.h"

// The icon picture registered under `name`, its top-left pixel's colour transparent; empty when
// it cannot be read.
platform::Surface LoadProgramIcon(const std::string& name);
