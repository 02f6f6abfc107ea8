// The campaign editor's icon strip: the chosen game's cells of 15 x 12 pixels.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ImageList.h"

// Cells of the strip (cell 0 is blank).
enum CampaignIcon : int {
    kIconSide0Heading = 1,
    kIconSide1Heading = 2,
    kIconOutcomes = 3,
    kIconBranch = 4,
    kIconTerminal = 5,
    kIconChoice = 6,
    kIconOutcome = 7,
    kIconResult = 8,
    kIconLoop = 9,
};

// The chosen game's strip cut into cells, white transparent; none when it cannot be read.
std::unique_ptr<platform::ImageList> LoadCampaignIcons();
