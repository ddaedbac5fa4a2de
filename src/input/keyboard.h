/*
 * Gives keyboard and joystick one stream of byte codes: wait_input repeats poll_input, which takes
 * a waiting key first and asks the joystick only when there is none.
 */
#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::uint8_t NO_INPUT = 0xFF;
inline constexpr std::uint8_t KEY_ENTER = 0x0D;
inline constexpr std::uint8_t KEY_ESCAPE = 0x1B;
inline constexpr std::uint8_t KEY_SPACE = 0x20;
// Extended keys arrive as 0, then their scan code.
inline constexpr std::uint8_t SCAN_F1 = 0x3B;
inline constexpr std::uint8_t SCAN_F2 = 0x3C;
inline constexpr std::uint8_t SCAN_HOME = 0x47;
inline constexpr std::uint8_t SCAN_UP = 0x48;
inline constexpr std::uint8_t SCAN_PAGE_UP = 0x49;
inline constexpr std::uint8_t SCAN_LEFT = 0x4B;
inline constexpr std::uint8_t SCAN_RIGHT = 0x4D;
inline constexpr std::uint8_t SCAN_END = 0x4F;
inline constexpr std::uint8_t SCAN_DOWN = 0x50;
inline constexpr std::uint8_t SCAN_PAGE_DOWN = 0x51;
// After a poll that reads the stick, the next 25 joystick polls return NO_INPUT while the count
// runs down to 0.
inline constexpr std::uint8_t JOYSTICK_SKIP = 25;
// Counts up to 48 mean left or up, 96 and above right or down, anything between is centred.
inline constexpr unsigned JOYSTICK_LOW = 48;
inline constexpr unsigned JOYSTICK_HIGH = 96;
// Indexed by the sum of up 1, down 2, right 4 and left 8: up with right gives 5, SCAN_PAGE_UP.
inline constexpr std::array<std::uint8_t, 16> JOYSTICK_DIRECTION_KEYS{
    0x00,      SCAN_UP,   SCAN_DOWN, 0x00, SCAN_RIGHT, SCAN_PAGE_UP, SCAN_PAGE_DOWN, 0x00,
    SCAN_LEFT, SCAN_HOME, SCAN_END,  0x00, 0x00,       0x00,         0x00,           0x00};

std::uint8_t poll_input(Engine& e);
std::uint8_t wait_input(Engine& e);
void flush_keyboard(Engine& e);
std::uint8_t wait_digit_or_escape(Engine& e);
std::uint8_t poll_joystick(Engine& e);
void joystick_presence_test(Engine& e);
std::uint8_t read_joystick(Engine& e);

}  // namespace vorn2
