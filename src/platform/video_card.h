#pragma once
#include <string_view>

#include "platform/machine.h"

namespace vorn2 {

// The display letters, one for each adapter the game knows.
inline constexpr std::string_view DISPLAY_LETTERS = "ECATH";

// The card the PC is fitted with for a display letter: the one its driver
// programs, the EGA for any other letter.
VideoCard video_card_for_letter(char letter);

}  // namespace vorn2
