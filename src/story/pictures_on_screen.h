#pragma once

namespace vorn2 {

struct Engine;

// The picture of picture zone `zone`, drawn at the portrait's place without
// becoming last_picture; in the last chapter the zone's text instead.
void show_zone_picture(Engine& e, int zone);
// Picture n (a frame or an animation) at (x, y), unless it is the one shown;
// remembered as last_picture while remember_picture is set.
void show_picture(Engine& e, int n, int x, int y);
// Decodes frame n and draws it at (drawn_frame_x(x), y). Frame 13 drawn at
// (0, 0) in the last chapter is the last picture: it ends the game, and
// draw_frame does not return.
void draw_frame(Engine& e, int n, int x, int y);
// Where draw_frame puts a frame asked for at x: the nearest multiple of 8, 4 rounding up.
constexpr int drawn_frame_x(int x) { return (x & 7) < 4 ? x - (x & 7) : x + 8 - (x & 7); }

}  // namespace vorn2
