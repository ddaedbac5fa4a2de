/*
 * Caches, per thread, the lookup from two source bytes to one display byte, rebuilding both row
 * parities when the selected colours differ from the stored copy.
 */
#include <algorithm>
#include <memory>

#include "display/pair_groups.h"

namespace vorn2 {

namespace {

struct LitTables {
  std::array<std::uint8_t, COLOUR_TABLE_BYTES> colours{};  // the colour table they were built for
  LitBytes bytes;
};

void build(const DisplayState& d, LitTables& t) {
  PairPatterns<std::uint16_t> patterns;
  build_pair_patterns<std::uint16_t>(d, lit_unit_bits, patterns);
  for (std::size_t parity = 0; parity < 2; ++parity) {
    const auto& pattern = patterns[parity];
    for (std::size_t i = 0; i < 0x10000; ++i) {
      // The index's low byte is the left source byte, so its four pixels take bits 7 to 4.
      t.bytes[parity][i] = static_cast<std::uint8_t>(pattern[i & 0xFF] << 4 | pattern[i >> 8]);
    }
  }
}

}  // namespace

const LitBytes& lit_bytes(const DisplayState& d) {
  thread_local std::unique_ptr<LitTables> tables;
  const std::uint8_t* colours = selected_colour_table(d);
  // Contents are compared, not addresses, so colours edited in place also trigger a rebuild.
  if (!tables || !std::equal(colours, colours + COLOUR_TABLE_BYTES, tables->colours.begin())) {
    if (!tables) tables = std::make_unique<LitTables>();
    build(d, *tables);
    std::copy_n(colours, COLOUR_TABLE_BYTES, tables->colours.begin());
  }
  return tables->bytes;
}

}  // namespace vorn2
