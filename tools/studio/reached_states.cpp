#include "reached_states.h"

#include <algorithm>
#include <cstring>

namespace vorn2::studio {

namespace {

std::uint64_t hash(const PackedState& s) {
  std::array<std::uint64_t, sizeof(PackedState) / 8> words;
  std::memcpy(words.data(), &s, sizeof s);
  std::uint64_t h = 0;
  for (const std::uint64_t w : words) h = (h ^ w) * 0x9E3779B97F4A7C15u;
  // The end of the 64-bit mixer of MurmurHash3, so that the low bits depend on every bit.
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDu;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53u;
  h ^= h >> 33;
  return h;
}

// A state's slot comes from its hash's low bits, its tag is the top byte.
std::uint8_t tag_of(std::uint64_t h) { return static_cast<std::uint8_t>(h >> 56); }

}  // namespace

bool ReachedStates::insert(const PackedState& s) {
  // At most three slots in four taken.
  if (4 * (states_.size() + 1) > 3 * slots_.size()) grow();
  const std::uint64_t h = hash(s);
  const std::uint8_t tag = tag_of(h);
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = h & mask;; i = (i + 1) & mask) {
    const std::uint32_t slot = slots_[i];
    if (slot == 0) {
      states_.push_back(s);
      slots_[i] = static_cast<std::uint32_t>(states_.size());
      tags_[i] = tag;
      return true;
    }
    if (tags_[i] == tag && states_[slot - 1] == s) return false;
  }
}

void ReachedStates::grow() {
  const std::size_t size = std::max<std::size_t>(16, 2 * slots_.size());
  slots_.assign(size, 0);
  tags_.assign(size, 0);
  const std::size_t mask = size - 1;
  for (std::size_t n = 0; n < states_.size(); ++n) {
    const std::uint64_t h = hash(states_[n]);
    std::size_t i = h & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = static_cast<std::uint32_t>(n + 1);
    tags_[i] = tag_of(h);
  }
}

}  // namespace vorn2::studio
