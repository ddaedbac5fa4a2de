#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <vector>

namespace vorn2::authoring {

inline constexpr std::array<char, 5> ADAPTER_LETTERS{'E', 'C', 'A', 'T', 'H'};
inline constexpr int COLOUR_TABLE_FILE_BYTES = 64;

// Reads the colour source: for each adapter letter a table with "table0" and
// "table1", 16 entries each, an entry being an adapter colour 0-15 or a pair
// [first, second] of them. Gives each letter's 64-byte file: the two tables'
// pairs, one colour a byte in its low nibble (where the engine shifts it into
// the high nibble for every adapter but the Tandy, which takes it as it is).
std::map<char, std::vector<std::uint8_t>> compile_colour_tables(const std::filesystem::path& file);

}  // namespace vorn2::authoring
