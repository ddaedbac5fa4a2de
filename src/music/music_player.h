/*
 * Declares the limits and tables shared by the tune loader, the tick-driven player and the speaker
 * code.
 */
#pragma once
#include <array>
#include <cstdint>

namespace vorn2 {

struct Engine;

inline constexpr std::uint8_t TUNE_LOOP = 0xFF;
// 38h paragraphs of 16 bytes are 896 bytes, enough for TUNE_MAX_BYTES.
inline constexpr std::uint16_t MUSIC_BLOCK_PARAGRAPHS = 0x38;
inline constexpr int TUNE_MAX_BYTES = 800;
inline constexpr int MUSIC_TICK_BUDGET = 40;

extern const std::array<std::uint16_t, 9> OCTAVE_BASES;
extern const std::array<std::uint16_t, 96> NOTE_DIVISORS;

void music_install(Engine& e);
void music_remove(Engine& e);
void music_start(Engine& e);
void music_stop(Engine& e);
void music_load(Engine& e);
void music_tick(Engine& e);
void speaker_tone(Engine& e, std::uint16_t divisor);
void speaker_off(Engine& e);

}  // namespace vorn2
