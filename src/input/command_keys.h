#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

// Waits for a choice; returns 1 when a restored game changed the chapter.
std::uint8_t wait_for_choice(Engine& e, std::int16_t allow_restore);

}  // namespace vorn2
