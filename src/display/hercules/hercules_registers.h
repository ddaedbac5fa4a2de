#pragma once
#include <array>
#include <cstdint>

namespace vorn2::hercules {

inline constexpr std::uint16_t CRTC_INDEX_PORT = 0x3B4;
inline constexpr std::uint16_t CRTC_DATA_PORT = 0x3B5;
inline constexpr std::uint16_t MODE_CONTROL_PORT = 0x3B8;
inline constexpr std::uint16_t CONFIGURATION_PORT = 0x3BF;
inline constexpr std::uint8_t ALLOW_GRAPHICS = 0x01;
inline constexpr std::uint8_t DISPLAY_ON = 0x08;  // mode control bit 3

// A mode: the mode-control value, then CRTC registers 0 to 11.
struct ModeTable {
  std::uint8_t mode_control;
  std::array<std::uint8_t, 12> crtc;
};

// 720 x 348 graphics, page 0.
inline constexpr ModeTable HERCULES_GRAPHICS_CRTC{
    0x02, {0x35, 0x2D, 0x2E, 0x07, 0x5B, 0x02, 0x58, 0x58, 0x02, 0x03, 0x00, 0x00}};
// 80 x 25 text.
inline constexpr ModeTable HERCULES_TEXT_CRTC{
    0x20, {0x61, 0x50, 0x52, 0x0F, 0x19, 0x06, 0x19, 0x19, 0x02, 0x0D, 0x0B, 0x0C}};

}  // namespace vorn2::hercules
