#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::uint8_t NO_INPUT = 0xFF;
inline constexpr std::uint8_t KEY_ENTER = 0x0D;
inline constexpr std::uint8_t KEY_ESCAPE = 0x1B;
inline constexpr std::uint8_t KEY_SPACE = 0x20;
inline constexpr std::uint8_t JOYSTICK_SKIP = 25;
inline constexpr unsigned JOYSTICK_LOW = 48;
inline constexpr unsigned JOYSTICK_HIGH = 96;
inline constexpr std::array<std::uint8_t, 16> JOYSTICK_DIRECTION_KEYS{
    0x00, 0x48, 0x50, 0x00, 0x4D, 0x49, 0x51, 0x00, 0x4B, 0x47, 0x4F, 0x00, 0x00, 0x00, 0x00, 0x00};

std::uint8_t poll_input(Engine& e);
std::uint8_t wait_input(Engine& e);
void flush_keyboard(Engine& e);
std::uint8_t wait_digit_or_escape(Engine& e);
std::uint8_t poll_joystick(Engine& e);
void joystick_presence_test(Engine& e);
std::uint8_t read_joystick(Engine& e);

}  // namespace vorn2
