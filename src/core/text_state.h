#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

inline constexpr int LAST_MESSAGE = 122;
inline constexpr int MESSAGE_INDEX_ENTRIES = LAST_MESSAGE + 1;
// Messages 1..11 are the common texts; the chapter's texts follow them, its
// text t (1..) being message t + 11.
inline constexpr int COMMON_MESSAGES = 11;
inline constexpr int TEXT_MESSAGE_BASE = COMMON_MESSAGES;
inline constexpr int CHAPTER_TEXTS = LAST_MESSAGE - COMMON_MESSAGES;

// Text cursor, colour, message index and the story-data stream.
struct TextState {
  std::int16_t text_row = 0;
  std::int16_t text_column = 0;
  std::int16_t text_colour = 15;
  std::int16_t line_row = 0;
  std::int16_t line_column = 0;

  std::array<std::uint16_t, MESSAGE_INDEX_ENTRIES> message_index{};
  std::uint16_t common_text_length = 0;

  std::uint16_t story_position = 0;
  std::uint16_t story_length = 0;
  std::uint8_t pending_zeros = 0;
};

}  // namespace vorn2
