/*
 * Claims the game's four working blocks from DOS and keeps the results in GameState. The first two
 * sizes come from the display state, so that must be filled in before allocate_memory_blocks runs.
 */
#include "files/memory_blocks.h"

#include <string_view>

#include "core/engine.h"
#include "platform/dos.h"

namespace vorn2 {

namespace {

constexpr std::string_view MEMORY_FAILURE_MESSAGE = "vorn2: erreur d'allocation memoire\r\n\a$";

}  // namespace

std::uint16_t allocate_block(Engine& e, std::uint16_t paragraphs) {
  const DosResult block = dos_allocate(e.machine, paragraphs);
  if (!block.carry) return block.value;
  dos_print_string(e.machine, MEMORY_FAILURE_MESSAGE);
  // After a refusal block.value is the error code, not a block; nothing is returned past this
  // call, so it must not come back.
  dos_terminate(e.machine, static_cast<std::uint8_t>(block.value));
}

void allocate_memory_blocks(Engine& e) {
  GameState& g = e.game;
  g.screen_copy_block = allocate_block(e, e.display.screen_copy_size);
  g.picture_block = allocate_block(e, e.display.picture_block_size);
  g.text_block = allocate_block(e, TEXT_BLOCK_PARAGRAPHS);
  g.story_stream_block = allocate_block(e, STORY_STREAM_PARAGRAPHS);
}

}  // namespace vorn2
