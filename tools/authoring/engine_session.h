#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/engine.h"
#include "image.h"
#include "platform/game_source.h"
#include "platform/machine.h"

namespace vorn2::authoring {

// A simulated PC with the engine on it, set up as start-up leaves it before
// the first chapter: the driver of `letter` chosen, the four memory blocks
// and the story tables in place, the DOS current directory at `game_folder`.
// The tools read and decode game data through it, with the engine's own
// loaders and decoders.
struct EngineSession {
  explicit EngineSession(const std::filesystem::path& game_folder = ".", char letter = 'E');
  // The same with the game's files read from `game` alone (files held in
  // memory, an archive): no folder is looked into.
  explicit EngineSession(std::shared_ptr<const GameSource> game, char letter = 'E');
  EngineSession(const EngineSession&) = delete;
  EngineSession& operator=(const EngineSession&) = delete;

  Machine machine;
  Engine engine;
  // Person, Animation, Zone and etat, one after another, as the story data fills them.
  std::vector<std::uint8_t> tables;
  std::vector<std::uint8_t> picture_file_buffer;
  std::vector<std::uint8_t> flags;

 private:
  EngineSession(const MachineConfig& config, char letter);
};

// Whether DOS opens `name` in the game folder (names match ignoring case).
bool game_file_exists(EngineSession& s, const std::string& name);

// The story tables that fill_story_table makes of `stream` from tables of
// zeros, and how many of their bytes it fills before the data ends.
struct DecodedStory {
  std::vector<std::uint8_t> tables;
  int filled = 0;
};
DecodedStory decode_story(EngineSession& s, std::span<const std::uint8_t> stream);

// Puts `content` (a picture file without its header) into picture_file_buffer
// as load_picture_file would, the bytes past it zero.
void put_picture_file(EngineSession& s, std::span<const std::uint8_t> content);

// The frame at `offset` of picture_file_buffer as decode_frame leaves it in
// picture_block, or nothing when decode_frame rejects it.
std::optional<Image> decode_frame_image(EngineSession& s, std::uint32_t offset);

// Where the parts of the frame at `offset` end, as decode_frame reads them:
// the pixel stream (the two uninterpreted bytes follow it) and the colour
// stream, the end of the frame. Only for a frame that decode_frame accepts.
struct FrameParts {
  std::uint32_t pixels_end = 0;
  std::uint32_t end = 0;
};
FrameParts frame_parts(EngineSession& s, std::uint32_t offset);

// The number of bytes from `offset` that decode_frame reads for the frame
// there (its size bytes, both streams and the two bytes between them).
std::uint32_t frame_length(EngineSession& s, std::uint32_t offset);

// The offset in picture_file_buffer of frame `slot` (1-128) of a picture
// file; with `first_at_start` (the presentation and title files) frame 1 lies
// at the start of the frame data whatever its index entry says.
std::uint32_t frame_place(EngineSession& s, int slot, bool first_at_start);

}  // namespace vorn2::authoring
