#pragma once
#include <filesystem>

namespace vorn2::studio {

// Writes the sources of a new game into `folder`, which must be new or
// empty: a first chapter with two persons, a conversation whose choice
// decides what the second chapter says, a picture zone and a tune, and a
// second chapter to go on from; colour tables for the five adapters, every
// file commented. It builds and checks clean as it is.
void new_game(const std::filesystem::path& folder);

}  // namespace vorn2::studio
