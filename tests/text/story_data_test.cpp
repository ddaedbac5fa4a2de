#include "text/story_data.h"

#include <gtest/gtest.h>

#include <vector>

#include "text/text_fixture.h"

namespace vorn2 {
namespace {

using Bytes = std::vector<unsigned char>;

// The four tables as one decoded stream, in their fill order.
class StoryDataTest : public test::TextFixture {
 protected:
  Bytes tables() const {
    const GameState& g = e.game;
    Bytes all(TOTAL);
    auto at = std::copy_n(g.person_table, PERSON_TABLE_BYTES, all.begin());
    at = std::copy_n(g.animation_table, ANIMATION_TABLE_BYTES, at);
    at = std::copy_n(g.zone_table, ZONE_TABLE_BYTES, at);
    std::copy_n(g.etat_table, ETAT_TABLE_BYTES, at);
    return all;
  }
  // The tables after loading `data` as chapter 0's story file over marked tables.
  Bytes load(const Bytes& data) {
    mark_tables();
    file("str0.dat", data);
    load_story_data(e);
    return tables();
  }
  // What the tables hold when the stream delivers `decoded` from the start.
  static Bytes expected(const Bytes& decoded) {
    Bytes all(TOTAL, MARK);
    std::copy(decoded.begin(), decoded.end(), all.begin());
    return all;
  }
  void mark_tables() {
    const GameState& g = e.game;
    std::fill(g.person_table, g.person_table + PERSON_TABLE_BYTES, MARK);
    std::fill(g.animation_table, g.animation_table + ANIMATION_TABLE_BYTES, MARK);
    std::fill(g.zone_table, g.zone_table + ZONE_TABLE_BYTES, MARK);
    std::fill(g.etat_table, g.etat_table + ETAT_TABLE_BYTES, MARK);
  }
  static Bytes literals(int count) {
    Bytes b;
    for (int i = 0; i < count; ++i) b.push_back(static_cast<unsigned char>(1 + i % 255));
    return b;
  }
  static constexpr int TOTAL = PERSON_TABLE_BYTES + ANIMATION_TABLE_BYTES + ZONE_TABLE_BYTES + ETAT_TABLE_BYTES;
};

TEST_F(StoryDataTest, LiteralsAndZeroRunsDecodeInTableOrder) {
  EXPECT_EQ(load({0x41, 0x00, 0x03, 0x42}), expected({0x41, 0, 0, 0, 0x42}));
  EXPECT_EQ(load({0x00, 0x01, 0x42}), expected({0, 0x42}));
  // 00h 00h stands for 256 zeros when more data follows: past Person, into Animation.
  Bytes run(256, 0);
  run.push_back(0x43);
  EXPECT_EQ(load({0x00, 0x00, 0x43}), expected(run));
  EXPECT_EQ(e.game.animation_table[256 - PERSON_TABLE_BYTES], 0x43);
}

TEST_F(StoryDataTest, AZeroRunRunsOnFromOneTableIntoTheNext) {
  Bytes data = literals(PERSON_TABLE_BYTES - 2);
  data.insert(data.end(), {0x00, 0x05, 0x42});
  load(data);
  EXPECT_EQ(e.game.person_table[PERSON_TABLE_BYTES - 3], PERSON_TABLE_BYTES - 2);
  EXPECT_EQ(e.game.person_table[PERSON_TABLE_BYTES - 2], 0);
  EXPECT_EQ(e.game.person_table[PERSON_TABLE_BYTES - 1], 0);
  EXPECT_EQ((Bytes(e.game.animation_table, e.game.animation_table + 5)), (Bytes{0, 0, 0, 0x42, MARK}));
}

TEST_F(StoryDataTest, TheFillStopsAtTheLastTokenAndDropsItsPendingZeros) {
  // As the whole file, 00h 00h delivers its first zero only.
  EXPECT_EQ(load({0x00, 0x00}), expected({0}));
  // 584 zeros fill Person, Animation and Zone; then 55h and a last run of ten into etat.
  const Bytes data{0x00, 0x00, 0x00, 0x00, 0x00, 0x48, 0x55, 0x00, 0x0A};
  Bytes decoded(PERSON_TABLE_BYTES + ANIMATION_TABLE_BYTES + ZONE_TABLE_BYTES, 0);
  decoded.insert(decoded.end(), {0x55, 0x00});
  EXPECT_EQ(load(data), expected(decoded));
  EXPECT_EQ(e.text.story_position, e.text.story_length);
}

TEST_F(StoryDataTest, AZeroInTheLastPositionYieldsOneZeroAndNothingIsReadPastTheData) {
  // A longer file first leaves a count byte beyond the next file's end.
  load({0x41, 0x00, 0x05, 0x42});
  EXPECT_EQ(load({0x41, 0x00}), expected({0x41, 0x00}));
  EXPECT_EQ(e.text.story_length, 2);
  EXPECT_EQ(e.text.story_position, 2);
  EXPECT_EQ(e.text.pending_zeros, 0);
  // Asked beyond the end, the stream yields 0 and stays where it is.
  EXPECT_EQ(next_story_byte(e), 0);
  EXPECT_EQ(e.text.story_position, 2);
}

TEST_F(StoryDataTest, AnEmptyFileChangesNoTableByte) {
  EXPECT_EQ(load({}), expected({}));
  EXPECT_EQ(e.text.story_length, 0);
}

TEST_F(StoryDataTest, OnlyTheFirst2000BytesOfALongerFileCount) {
  const Bytes first = literals(STORY_STREAM_BYTES);
  const Bytes whole_prefix = load(first);
  Bytes longer = first;
  const Bytes more = literals(500);
  longer.insert(longer.end(), more.begin(), more.end());
  EXPECT_EQ(load(longer), whole_prefix);
  EXPECT_EQ(e.text.story_length, STORY_STREAM_BYTES);
  EXPECT_EQ(whole_prefix, expected(first));
}

TEST_F(StoryDataTest, AReloadedChapterPassesOverThePersonBlock) {
  e.game.chapter_reloaded = 1;
  const Bytes data = literals(PERSON_TABLE_BYTES + 10);
  load(data);
  EXPECT_EQ((Bytes(e.game.person_table, e.game.person_table + PERSON_TABLE_BYTES)), Bytes(PERSON_TABLE_BYTES, MARK));
  EXPECT_EQ((Bytes(e.game.animation_table, e.game.animation_table + 11)),
            (Bytes{81, 82, 83, 84, 85, 86, 87, 88, 89, 90, MARK}));
  // A run that starts in the Person block carries on into Animation.
  Bytes zeros(256 - PERSON_TABLE_BYTES, 0);
  zeros.push_back(0x43);
  load({0x00, 0x00, 0x43});
  EXPECT_EQ((Bytes(e.game.animation_table, e.game.animation_table + zeros.size())), zeros);
  // Data shorter than the Person block leaves every table as it was.
  EXPECT_EQ(load({0x41, 0x00, 0x02}), expected({}));
}

TEST_F(StoryDataTest, TheFileNameCarriesTheChapterDigit) {
  e.game.chapter = 4;
  file("str4.dat", {0x44});
  file("str0.dat", {0x40});
  load_story_data(e);
  EXPECT_EQ(e.game.person_table[0], 0x44);
}

}  // namespace
}  // namespace vorn2
