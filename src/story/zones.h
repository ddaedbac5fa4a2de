#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

int zone_hit(Engine& e);
void meet_persons(Engine& e);
// The person before or after person p that has something to say, its
// portrait drawn; p itself when there is none.
int previous_person(Engine& e, int p);
int next_person(Engine& e, int p);
void show_zone_picture(Engine& e, int zone);
void show_picture(Engine& e, int n, int x, int y);
void draw_frame(Engine& e, int n, int x, int y);
// Where draw_frame puts a frame asked for at x: the nearest multiple of 8, 4 rounding up.
constexpr int drawn_frame_x(int x) { return (x & 7) < 4 ? x - (x & 7) : x + 8 - (x & 7); }

}  // namespace vorn2
