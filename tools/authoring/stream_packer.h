#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vorn2::authoring {

// Packs one of a frame's two byte streams into the shortest sequence of
// packets: a repeat c v (1 <= c <= 255) for c copies of v, or a literal
// 00h n followed by n bytes (1 <= n <= 255). No empty literal is ever written,
// so the packets of a pixel stream add up exactly to its length.
std::vector<std::uint8_t> pack_stream(std::span<const std::uint8_t> bytes);

}  // namespace vorn2::authoring
