#pragma once
#include "platform/machine.h"

namespace vorn2 {

// The card the PC is fitted with for a display letter: the one its driver
// programs, the EGA for any other letter.
VideoCard video_card_for_letter(char letter);

}  // namespace vorn2
