#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "music/music_player.h"

namespace vorn2::authoring {

// The engine loads at most this many tune bytes.
inline constexpr int TUNE_LIMIT = TUNE_MAX_BYTES;

// Compiles a tune in the note language into the music player's byte code:
// "tempo N" (0-31), "duration N" (0-127) and "octave N" (1 lowest to 5) set
// what follows; a note c d e f g a b, with # or b for a semitone up or down
// and ' for the octave above (up to d'), plays one note, and a rest "r" one
// silence, each of the current duration ("c:12" sets it to 12 from there on);
// "~" holds the sound for one more tick; "byte N" (0-254) writes that byte
// code as it is (a setting byte also sets what it sets, for the notes after
// it); "loop" ends the tune and plays it
// again. "#" after a space or at a line start begins a comment. Every setting
// is written before the first note that needs it, so the tune never depends on
// what the previous tune left. Throws AuthorError naming `file`, the line and
// the item.
std::vector<std::uint8_t> compile_tune(std::string_view source, const std::string& file);

std::vector<std::uint8_t> compile_tune_file(const std::filesystem::path& file);

}  // namespace vorn2::authoring
