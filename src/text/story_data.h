#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::uint16_t STORY_STREAM_BYTES = 2000;

void read_story_file(Engine& e);
// The next decoded byte. A zero in the last position of the data has no count
// byte: it yields that one zero. At the end of the data it yields 0 and reads nothing.
std::uint8_t next_story_byte(Engine& e);
void fill_story_table(Engine& e, std::uint8_t* table, int size);
void load_story_data(Engine& e);

}  // namespace vorn2
