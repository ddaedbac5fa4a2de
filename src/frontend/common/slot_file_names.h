#pragma once
#include <optional>
#include <string_view>

namespace vorn2 {

// The slot a file of that name is for: a slot's file name as the program
// writes it, or as a browser or a copy renames it ("vorn3 (1)", "vorn3.sav",
// "VORN3"); nothing for another name.
std::optional<int> slot_of_file_name(std::string_view name);

}  // namespace vorn2
