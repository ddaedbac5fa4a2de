#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

void read_story_file(Engine& e);
std::uint8_t next_story_byte(Engine& e);
void fill_story_table(Engine& e, std::uint8_t* table, int size);
void load_story_data(Engine& e);

}  // namespace vorn2
