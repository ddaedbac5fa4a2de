#pragma once
#include <cstdint>
#include <span>
#include <vector>

namespace vorn2::authoring {

// The story data file's limit: the engine reads at most this many bytes.
inline constexpr int STORY_STREAM_LIMIT = 2000;

// Packs the decoded story bytes into the shortest token stream that the
// engine's reader expands back to exactly `bytes`: a non-zero byte stands for
// itself, 00h n for n zeros (00h 00h for 256). The reader stops at the end of
// the data, so the last token delivers only its first byte: a trailing run of
// zeros ends in a token of its own, or is followed by one spare byte that the
// reader never reaches because the tables are full before it.
std::vector<std::uint8_t> pack_story_stream(std::span<const std::uint8_t> bytes);

}  // namespace vorn2::authoring
