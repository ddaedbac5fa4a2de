#pragma once

namespace vorn2::authoring {

// Whether a frame of width x height asked for at (x, y) lies on the 320 x 200
// screen where the engine draws it (x rounded to a multiple of 8).
bool frame_on_screen(int width, int height, int x, int y);

// Whether the pointer's hot spot can stand inside the rectangle (inclusive).
bool pointer_reaches(int left, int top, int right, int bottom);

}  // namespace vorn2::authoring
