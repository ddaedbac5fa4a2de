#pragma once
#include <filesystem>
#include <string>

namespace vorn2 {

// What the launcher does with the saved games instead of starting the game;
// each returns the exit status, with a message naming the file on a failure.

// Prints the slots of the save folder, a line each.
int list_saves(const std::filesystem::path& saves);
// Copies slot `digit` out of the save folder into `file` ("-": the standard
// output); a file that is there already is replaced only when `force`, a
// device or a FIFO is written into.
int export_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file, bool force);
// Copies `file` ("-": the standard input), which must be a saved game the
// game could have written, into slot `digit`; the slot's earlier file is
// replaced only once the new one is whole.
int import_save(const std::filesystem::path& saves, int digit, const std::filesystem::path& file);

}  // namespace vorn2
