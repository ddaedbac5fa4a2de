#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "authoring/story_packer.h"
#include "core/story_tables.h"
#include "support/engine_fixture.h"
#include "support/temp_folder.h"
#include "text/story_data.h"

namespace vorn2 {
namespace {

using authoring::pack_story_stream;
using Bytes = std::vector<std::uint8_t>;

// The engine's story-data reader over a stream put straight into its block.
struct StoryReader {
  test::EngineFixture fixture;

  // What fill_story_table makes of `stream` in a table of `size` bytes that
  // held `old` bytes before.
  Bytes expand(const Bytes& stream, int size, std::uint8_t old = 0xEE) {
    Engine& e = fixture.engine;
    std::copy(stream.begin(), stream.end(), conventional(fixture.machine, e.game.story_stream_block, 2000));
    e.text.story_position = 0;
    e.text.pending_zeros = 0;
    e.text.story_length = static_cast<std::uint16_t>(stream.size());
    Bytes table(static_cast<std::size_t>(size), old);
    fill_story_table(e, table.data(), size);
    return table;
  }
};

// Literals, and each zero run cut into pieces of up to 255, the run that ends
// the data cut so that its last zero is a token of its own.
Bytes greedy_pack(const Bytes& bytes) {
  Bytes out;
  for (std::size_t i = 0; i < bytes.size();) {
    if (bytes[i] != 0) {
      out.push_back(bytes[i++]);
      continue;
    }
    std::size_t run = 0;
    while (i + run < bytes.size() && bytes[i + run] == 0) ++run;
    if (i + run == bytes.size() && run > 1) --run;
    const std::size_t piece = std::min<std::size_t>(run, 255);
    out.push_back(0);
    out.push_back(static_cast<std::uint8_t>(piece));
    i += piece;
  }
  return out;
}

// Story tables as authors make them: mostly zeros, a few bytes set.
Bytes sparse_bytes(std::mt19937& rng, std::size_t size, int percent_set) {
  Bytes bytes(size, 0);
  std::uniform_int_distribution<int> percent(0, 99), value(1, 255);
  for (auto& b : bytes) {
    if (percent(rng) < percent_set) b = static_cast<std::uint8_t>(value(rng));
  }
  return bytes;
}

TEST(StoryStream, ChosenCasesExpandBackExactly) {
  StoryReader reader;
  const std::vector<Bytes> cases = {
      {},
      {0},
      {7},
      {0, 0},
      {5, 0, 0, 0, 6},
      Bytes(256, 0),
      Bytes(257, 0),
      Bytes(513, 0),
      [] {
        Bytes b(300, 0);
        b[0] = 1;
        b[256] = 2;
        return b;
      }(),
      [] {
        Bytes b(600, 9);
        std::fill(b.begin() + 10, b.begin() + 266, 0);
        return b;
      }(),
  };
  for (const Bytes& bytes : cases) {
    const Bytes stream = pack_story_stream(bytes);
    EXPECT_EQ(reader.expand(stream, static_cast<int>(bytes.size())), bytes) << "size " << bytes.size();
    EXPECT_LE(stream.size(), greedy_pack(bytes).size());
  }
}

TEST(StoryStream, AZeroRunAtTheEndIsKeptWholeBehindASpareByte) {
  Bytes bytes(257, 0);
  bytes[256] = 4;
  EXPECT_EQ(pack_story_stream(bytes), (Bytes{0, 0, 4}));
  // At the end the last token delivers only its first zero: the run is kept
  // whole behind a spare byte, or 256 + 1 zeros end in a token of one.
  EXPECT_EQ(pack_story_stream(Bytes(256, 0)), (Bytes{0, 0, 1}));
  EXPECT_EQ(pack_story_stream(Bytes(257, 0)), (Bytes{0, 0, 0, 1}));
  EXPECT_EQ(pack_story_stream(Bytes(1, 0)), (Bytes{0, 1}));
}

TEST(StoryStream, WholeTablesRoundTripThroughLoadStoryData) {
  std::mt19937 rng(11);
  for (int percent : {0, 3, 20, 100}) {
    const Bytes tables = sparse_bytes(rng, 12464, percent);
    const Bytes stream = pack_story_stream(tables);
    if (stream.size() > 2000) continue;  // a dense stream does not fit the file: the builder refuses it
    test::TempFolder folder;
    test::write_bytes(folder / "str0.dat", stream);
    MachineConfig config;
    config.game_folder = folder.path();
    test::EngineFixture f('E', config);
    GameState& g = f.engine.game;
    g.person_table = heap_allocate(f.machine, PERSON_TABLE_BYTES);
    g.animation_table = heap_allocate(f.machine, ANIMATION_TABLE_BYTES);
    g.zone_table = heap_allocate(f.machine, ZONE_TABLE_BYTES);
    g.etat_table = heap_allocate(f.machine, ETAT_TABLE_BYTES);
    // The previous chapter's bytes, which every byte of the new data must replace.
    std::memset(g.person_table, 0xAA, PERSON_TABLE_BYTES);
    std::memset(g.animation_table, 0xAA, ANIMATION_TABLE_BYTES);
    std::memset(g.zone_table, 0xAA, ZONE_TABLE_BYTES);
    std::memset(g.etat_table, 0xAA, ETAT_TABLE_BYTES);
    load_story_data(f.engine);
    const std::uint8_t* at = tables.data();
    EXPECT_EQ(0, std::memcmp(g.person_table, at, PERSON_TABLE_BYTES)) << percent << "% set";
    at += PERSON_TABLE_BYTES;
    EXPECT_EQ(0, std::memcmp(g.animation_table, at, ANIMATION_TABLE_BYTES)) << percent << "% set";
    at += ANIMATION_TABLE_BYTES;
    EXPECT_EQ(0, std::memcmp(g.zone_table, at, ZONE_TABLE_BYTES)) << percent << "% set";
    at += ZONE_TABLE_BYTES;
    EXPECT_EQ(0, std::memcmp(g.etat_table, at, ETAT_TABLE_BYTES)) << percent << "% set";
  }
}

TEST(StoryStream, NeverLongerThanGreedyOnRandomTables) {
  std::mt19937 rng(5);
  StoryReader reader;
  for (int round = 0; round < 200; ++round) {
    const std::size_t size = std::uniform_int_distribution<std::size_t>(1, 1500)(rng);
    const Bytes bytes = sparse_bytes(rng, size, std::uniform_int_distribution<int>(0, 40)(rng));
    const Bytes stream = pack_story_stream(bytes);
    ASSERT_LE(stream.size(), greedy_pack(bytes).size());
    ASSERT_EQ(reader.expand(stream, static_cast<int>(size)), bytes);
  }
}

// True when the stream is whole tokens: no zero stands last without its count
// (what such a zero yields is the reader's own choice, so files never end so).
bool whole_tokens(const Bytes& stream) {
  std::size_t i = 0;
  while (i < stream.size()) i += stream[i] == 0 ? 2 : 1;
  return i == stream.size();
}

// Tries every sequence of tokens on `stream` up to `longest` bytes: the
// literal `literal`, and zero runs of 1 to size + 1 (longer ones act alike).
void search(StoryReader& reader, const Bytes& target, std::uint8_t literal, Bytes& stream, std::size_t longest,
            std::size_t& best) {
  if (stream.size() < best && reader.expand(stream, static_cast<int>(target.size())) == target) best = stream.size();
  if (stream.size() + 1 > longest || stream.size() + 1 >= best) return;
  stream.push_back(literal);
  search(reader, target, literal, stream, longest, best);
  stream.pop_back();
  if (stream.size() + 2 > longest) return;
  for (int count = 1; count <= static_cast<int>(target.size()) + 1; ++count) {
    stream.push_back(0);
    stream.push_back(static_cast<std::uint8_t>(count));
    search(reader, target, literal, stream, longest, best);
    stream.pop_back();
    stream.pop_back();
  }
}

// The length of the shortest stream of whole tokens that the engine expands
// to `target` (whose non-zero bytes are all `literal`), or longest + 1.
std::size_t exhaustive_optimum(StoryReader& reader, const Bytes& target, std::uint8_t literal, std::size_t longest) {
  Bytes stream;
  std::size_t best = longest + 1;
  search(reader, target, literal, stream, longest, best);
  return best;
}

TEST(StoryStream, NoLongerThanTheExhaustiveOptimumOnSmallTables) {
  StoryReader reader;
  // Every table of up to 7 bytes of 0 and 9.
  for (int size = 1; size <= 7; ++size) {
    for (int bits = 0; bits < (1 << size); ++bits) {
      Bytes target(static_cast<std::size_t>(size));
      for (int i = 0; i < size; ++i) target[static_cast<std::size_t>(i)] = (bits >> i) & 1 ? 9 : 0;
      const Bytes stream = pack_story_stream(target);
      ASSERT_TRUE(whole_tokens(stream));
      ASSERT_EQ(reader.expand(stream, size), target);
      ASSERT_EQ(stream.size(), exhaustive_optimum(reader, target, 9, stream.size()))
          << "bits " << bits << " size " << size;
    }
  }
}

}  // namespace
}  // namespace vorn2
