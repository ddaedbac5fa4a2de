#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

int zone_hit(Engine& e);
void meet_persons(Engine& e);
std::uint8_t previous_person(Engine& e, std::uint8_t p);
std::uint8_t next_person(Engine& e, std::uint8_t p);
void show_zone_picture(Engine& e, int zone);
void show_picture(Engine& e, int n, std::int16_t x, std::int16_t y);
void draw_frame(Engine& e, int n, std::int16_t x, std::int16_t y);
// Where draw_frame puts a frame asked for at x: the nearest multiple of 8, 4 rounding up.
int drawn_frame_x(int x);

}  // namespace vorn2
