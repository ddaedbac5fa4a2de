#pragma once
#include <cstdint>

namespace vorn2 {

struct Engine;

// One DOS allocation; a refusal prints the memory failure message and ends the
// program with the DOS error code (8, insufficient memory) as its exit status.
std::uint16_t allocate_block(Engine& e, std::uint16_t paragraphs);
void allocate_memory_blocks(Engine& e);

inline constexpr std::uint16_t TEXT_BLOCK_PARAGRAPHS = 500;
inline constexpr std::uint16_t STORY_STREAM_PARAGRAPHS = 125;

}  // namespace vorn2
