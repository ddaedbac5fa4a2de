#include <gtest/gtest.h>

#include <random>

#include "authoring/png_image.h"
#include "authoring/verbatim.h"
#include "authoring_fixture.h"
#include "e2e/seven_chapter_game.h"
#include "studio/extract_game.h"
#include "studio/game_folder.h"
#include "studio_fixture.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;
using test::Bytes;

// Extracts `game` into a fresh folder, builds that folder again, and expects
// every file of the game back byte for byte.
class RoundTrip {
 public:
  explicit RoundTrip(const fs::path& game) {
    studio::extract_game(game, sources());
    built = authoring::build_game(sources(), {});
    for (const auto& entry : fs::directory_iterator(game)) {
      const std::string name = entry.path().filename().string();
      EXPECT_TRUE(built.files.contains(name)) << name;
      if (built.files.contains(name)) {
        EXPECT_TRUE(built.files.at(name) == test::read_bytes(entry.path())) << name;
      }
    }
  }
  fs::path sources() const { return folder / "sources"; }
  std::string text(const std::string& name) const { return test::read_text(sources() / name); }

  test::TempFolder folder;
  authoring::BuiltGame built;
};

bool any_verbatim_file(const fs::path& folder) {
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    if (entry.path().filename() == authoring::VERBATIM_FILE) return true;
  }
  return false;
}

TEST(Extract, TheExampleGameComesBackWithNothingKeptVerbatim) {
  test::ExampleFiles example;
  const RoundTrip trip(example.files.path());
  EXPECT_FALSE(any_verbatim_file(trip.sources()));
  // Pictures decode to the pixels they were drawn with, texts to their words.
  for (const char* picture : {"title.png", "chapter0/scene.png", "chapter0/panel.png", "chapter1/panel.png"}) {
    EXPECT_TRUE(authoring::read_picture_png(trip.sources() / picture, authoring::usual_colours()).pixels ==
                authoring::read_picture_png(test::example_source() / picture, authoring::usual_colours()).pixels)
        << picture;
  }
  EXPECT_TRUE(
      authoring::read_picture_png(trip.sources() / "chapter0/frame_3.png", authoring::usual_colours()).pixels ==
      authoring::read_picture_png(test::example_source() / "chapter0/ship.png", authoring::usual_colours()).pixels);
  EXPECT_NE(
      trip.text("chapter0/texts.txt").find("@text_1\n{at 18 10}Bonjour ! Je suis le\ncapitaine de « La Mouette »."),
      std::string::npos);
  const std::string story = trip.text("chapter0/story.toml");
  for (const char* line : {"name = \"person_2\"", "requires = [\"flag_20\"]", "goto = \"person_2:end_chapter\"",
                           "goto = [\"person_1:silent\", \"etat_4\"]", "picture = \"animation_50\"",
                           "meet = { area = [136, 40, 231, 103], persons = [\"person_1\", \"person_2\"] }"}) {
    EXPECT_NE(story.find(line), std::string::npos) << line;
  }
  EXPECT_NE(trip.text("chapter0/tune.txt").find("c e g e c e g:16 ~"), std::string::npos);
}

TEST(Extract, TheDemoGameComesBackWithNothingKeptVerbatim) {
  test::TempFolder built;
  authoring::write_game(authoring::build_game(fs::path(VORN2_SOURCE_DIR) / "games/demo", {}), built.path());
  const RoundTrip trip(built.path());
  EXPECT_FALSE(any_verbatim_file(trip.sources()));
}

// Writes story data that expands to `tables` with a zero run at most 100 long
// and a spare byte after the last token: not the packer's choice.
Bytes naively_packed(const Bytes& tables) {
  Bytes stream;
  for (std::size_t i = 0; i < tables.size();) {
    if (tables[i] != 0) {
      stream.push_back(tables[i++]);
      continue;
    }
    std::size_t n = 0;
    while (i + n < tables.size() && tables[i + n] == 0 && n < 100) ++n;
    stream.insert(stream.end(), {0, static_cast<std::uint8_t>(n)});
    i += n;
  }
  stream.push_back(1);
  return stream;
}

TEST(Extract, BytesTheSourcesCannotSayAreKeptVerbatim) {
  test::ExampleFiles example;
  const test::GameFiles& g = example.files;
  // Unused record bytes, a choice text behind an empty slot, a zone the pointer never reaches.
  Bytes t = g.tables(0);
  t[3] = 0x11;
  t[80 + 1] = 0x22;
  t[80 + 7] = 0x33;
  t[ZONE_TABLE_OFFSET + 6 * ZONE_SIZE + 13] = 0x44;
  for (const int offset : {5, 23, 27, 43, 107}) t[ETAT_TABLE_OFFSET + offset] = static_cast<std::uint8_t>(offset);
  t[ETAT_TABLE_OFFSET + 3 * ETAT_SIZE + 26] = 9;
  const std::size_t zone = ZONE_TABLE_OFFSET + 11 * ZONE_SIZE;
  std::copy_n(Bytes{0, 0, 0, 0, 2, 0, 2, 0, 6}.begin(), 9, t.begin() + static_cast<std::ptrdiff_t>(zone));
  g.write("str0.dat", naively_packed(t));
  // A header, and stale bytes after the last text.
  Bytes texts = g.read("texte0.bin");
  std::copy_n(Bytes{'H', 'D', 'R', '0', '1'}.begin(), 5, texts.begin());
  texts.insert(texts.end(), {'s', 't', 'a', 'l', 'e', 1, 2});
  g.write("texte0.bin", texts);
  // Texts the text markup cannot say: a colour code whose byte 7Fh ends the
  // text in the index, glyph codes of no character, a line end at each end.
  Bytes island(5, 0);
  for (const Bytes& m : {Bytes{0x1B, 0x47, 'x', 0x1B}, Bytes{0x40, 0x8F, 0x1F, 0x70, 0x41, 'z'}, Bytes{0x0D, 'a', 0x0D},
                         Bytes{' ', ' '}, Bytes{0x1F, 0x52, 0x4B, 'a', 0x0D, '#', 'h'}, Bytes{}}) {
    island.insert(island.end(), m.begin(), m.end());
    island.push_back(0x7F);
  }
  g.write("texte1.bin", island);
  // A frame nothing reaches (index entry 100, a copy of frame 3) and bytes after it.
  Bytes image = g.read("image0.bin");
  const Bytes frame3(image.begin() + static_cast<std::ptrdiff_t>(test::frame_at(image, 3)),
                     image.begin() + static_cast<std::ptrdiff_t>(test::frame_at(image, 4)));
  const std::size_t unused = image.size() - test::FRAME_DATA;
  image[5 + 2 * 99] = static_cast<std::uint8_t>(unused >> 8);
  image[5 + 2 * 99 + 1] = static_cast<std::uint8_t>(unused & 0xFF);
  image.insert(image.end(), frame3.begin(), frame3.end());
  image.insert(image.end(), {0, 'e', 'n', 'd'});
  g.write("image0.bin", image);
  // A tune with its settings in another order than the compiler's, and bytes after its loop.
  Bytes tune = g.read("music0.bin");
  tune.insert(tune.begin() + 5, {0xA5, 0x08, 0x84});
  tune.insert(tune.end(), {0x99, 0x98});
  g.write("music0.bin", tune);
  // Colour bytes with a high nibble, and a short colour file.
  Bytes ega = g.read("E");
  ega[3] |= 0xF0;
  g.write("E", ega);
  Bytes tandy = g.read("T");
  tandy.resize(60);
  g.write("T", tandy);

  const RoundTrip trip(g.path());
  const std::string kept = trip.text("chapter0/verbatim.toml");
  for (const char* line :
       {"[story.etat.etat_0]\n5 = 5  # not used by the engine\n23 = 23", "[story.person.person_1]\n3 = 17",
        "[story.animation.animation_50]\n1 = 34", "[story.zone.meet]\n13 = 68",
        "[story.etat.etat_3]\n26 = 9  # choice 3, text", "[story.zone.picture_5]\n4 = 2", "stream = \"\"\"",
        "header = \"4844523031\"", "after = \"7374616c650102\"", "{ bytes = ", "after = \"9998\""}) {
    EXPECT_NE(kept.find(line), std::string::npos) << line << "\nin\n" << kept;
  }
  const std::string island_texts = trip.text("chapter1/texts.txt");
  for (const char* line :
       {"@text_1\n{colour 15}x{byte 27}\n", "@text_2\n{byte 64 143 31 112 65}z\n", "@text_3\n{byte 13}a{byte 13}\n",
        "@text_4\n{byte 32} \n", "@text_5\n{at 18 10}a\n{byte 35}h\n", "@text_6\n"}) {
    EXPECT_NE(island_texts.find(line), std::string::npos) << line << "\nin\n" << island_texts;
  }
  EXPECT_NE(trip.text("chapter0/tune.txt").find("byte 165 byte 8 byte 132 byte 132 byte 170 byte 8 c e g"),
            std::string::npos);
  const std::string game_kept = trip.text("verbatim.toml");
  EXPECT_NE(game_kept.find("[colours]\nE = \"\"\"\n000001f1"), std::string::npos) << game_kept;
}

// Random changes to every kind of file, the way a damaged or foreign game
// folder would hold them: extract must still give sources that build back
// into the same bytes.
TEST(Extract, DamagedFilesComeBackExactly) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    test::ExampleFiles example;
    const test::GameFiles& g = example.files;
    std::mt19937 random(seed);
    const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    for (const char* name : {"image0.bin", "image1.bin", "prese0.bin", "prese1.bin", "garde0.bin", "texte0.bin",
                             "texte1.bin", "pretext.bin", "music0.bin", "music1.bin", "E", "T"}) {
      Bytes b = g.read(name);
      for (std::size_t k = below(8); k > 0; --k) b[below(b.size())] = static_cast<std::uint8_t>(random());
      if (below(4) == 0) b.resize(std::max<std::size_t>(5, b.size() - below(b.size())));
      if (below(4) == 0) b.insert(b.end(), {0x7F, 0xFF, static_cast<std::uint8_t>(random())});
      b.resize(std::min(b.size(), studio::engine_read_limit(name)));  // no more than the engine reads
      g.write(name, b);
    }
    // Story tables of random bytes in every record.
    for (int chapter = 0; chapter < 2; ++chapter) {
      Bytes t(12464, 0);
      for (std::size_t k = below(600); k > 0; --k)
        t[below(t.size())] = static_cast<std::uint8_t>(below(4) == 0 ? random() : below(24));
      g.write("str" + std::to_string(chapter) + ".dat", naively_packed(t));
    }
    const RoundTrip trip(g.path());
  }
}

TEST(Extract, NeedsAnEmptyFolderAndEveryFile) {
  test::ExampleFiles example;
  test::TempFolder out;
  test::write_text(out / "note.txt", "x");
  EXPECT_NE(test::author_error([&] { studio::extract_game(example.files.path(), out.path()); }).find("not empty"),
            std::string::npos);
  fs::remove(example.files.path() / "image1.bin");
  const std::string missing = test::author_error([&] { studio::extract_game(example.files.path(), out / "new"); });
  EXPECT_NE(missing.find("image1.bin: missing"), std::string::npos) << missing;
}

// Chapters 0 and 6, which the engine plays through a restored game: both come back.
TEST(Extract, AGameWithAGapBetweenItsChaptersComesBack) {
  test::TestGame game;
  test::write_seven_chapter_game(game);
  test::GameFiles files(game.build());
  for (int d = 1; d <= 5; ++d) {
    for (const char* name : {"texte0.bin", "str0.dat", "prese0.bin", "image0.bin", "music0.bin"})
      fs::remove(files.path() / with_digit(name, d));
  }
  const RoundTrip trip(files.path());
  EXPECT_TRUE(fs::exists(trip.sources() / "chapter6/story.toml"));
  EXPECT_FALSE(fs::exists(trip.sources() / "chapter1"));
  EXPECT_TRUE(trip.built.files.contains("str6.dat"));
}

// What the sources cannot hold is refused by name, never left behind.
TEST(Extract, RefusesFilesTheSourcesCannotHold) {
  const struct {
    const char* name;
    std::size_t size;
    const char* says;
  } cases[] = {
      {"STR7.DAT", 40, "STR7.DAT: a file of chapter 7; the sources hold chapters 0 to 6"},
      {"texte3.bin", 40, "texte3.bin: chapter 3 has no story data (str3.dat), so the sources cannot hold its files"},
      {"str0.dat", 2001, "str0.dat: 2001 bytes; the engine reads only the first 2000, and the sources keep no bytes"},
      {"E", 65, "E: 65 bytes; the engine reads only the first 64"},
      {"music1.bin", 806, "music1.bin: 806 bytes; the engine reads only the first 805"},
      {"garde0.bin", 33006, "garde0.bin: 33006 bytes; the engine reads only the first 33005"},
      {"PRETEXT.BIN", 40, " but for the case, and the engine reads only one"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ExampleFiles example;
    test::write_bytes(example.files.path() / c.name, Bytes(c.size, 1));
    test::TempFolder out;
    const std::string error = test::author_error([&] { studio::extract_game(example.files.path(), out / "sources"); });
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

TEST(Extract, NamesTheFilesThatAreNoGameData) {
  test::ExampleFiles example;
  test::write_text(example.files.path() / "README.TXT", "x");
  test::write_bytes(example.files.path() / "vorn3", Bytes(10, 0));
  test::TempFolder out;
  EXPECT_EQ(studio::extract_game(example.files.path(), out / "sources"),
            (std::vector<std::string>{"left out README.TXT: it is no game data of the engine",
                                      "left out vorn3: it is no game data of the engine"}));
}

// What extract keeps is used only while it still says what the sources say.
TEST(Extract, KeptBytesGiveWayToEditedSources) {
  test::ExampleFiles example;
  const test::GameFiles& g = example.files;
  g.write("str0.dat", naively_packed(g.tables(0)));
  Bytes image = g.read("image0.bin");
  image.insert(image.end(), {1, 2, 3});
  g.write("image0.bin", image);
  const RoundTrip trip(g.path());
  authoring::EngineSession session;
  const auto frame_3 = [&](const Bytes& file) {
    authoring::put_picture_file(session, Bytes(file.begin() + 5, file.end()));
    return authoring::decode_frame_image(session, authoring::frame_place(session, 3, false));
  };
  const auto reported = [](const authoring::BuiltGame& built, const std::string& line) {
    return std::find(built.report.begin(), built.report.end(), line) != built.report.end();
  };

  // A text reference changed: the story is packed afresh, with its own packing.
  test::replace_in_file(trip.sources() / "chapter0/story.toml", "text = \"text_4\"", "text = \"text_5\"");
  // A pixel changed: the frame packs to as many bytes, and the kept layout still holds.
  const fs::path ship = trip.sources() / "chapter0/frame_3.png";
  authoring::Image picture = authoring::read_picture_png(ship, authoring::usual_colours());
  picture.at(0, 0) = picture.at(0, 0) == 1 ? 2 : 1;
  test::write_indexed_png(ship, picture);
  const authoring::BuiltGame edited = authoring::build_game(trip.sources(), {});
  EXPECT_TRUE(reported(edited, "str0.dat: the kept story data no longer gives the story's tables; packed afresh"));
  const Bytes& story = edited.files.at("str0.dat");
  EXPECT_TRUE(story == authoring::pack_story_stream(authoring::decode_story(session, story).tables));
  EXPECT_EQ(authoring::decode_story(session, story).tables[ETAT_TABLE_OFFSET + ETAT_SIZE + 6], 5)
      << "etat 1 shows text 5";
  ASSERT_TRUE(frame_3(edited.files.at("image0.bin")));
  EXPECT_TRUE(frame_3(edited.files.at("image0.bin"))->pixels == picture.pixels);
  EXPECT_TRUE(Bytes(edited.files.at("image0.bin").end() - 3, edited.files.at("image0.bin").end()) == (Bytes{1, 2, 3}));

  // A picture of another size moves the frames after it: the file is laid out afresh.
  test::write_indexed_png(ship, test::flat_image(16, 8, 3));
  const authoring::BuiltGame redrawn = authoring::build_game(trip.sources(), {});
  EXPECT_TRUE(reported(redrawn, "image0.bin: the kept layout no longer shows frame 4; laid out afresh"));
  ASSERT_TRUE(frame_3(redrawn.files.at("image0.bin")));
  EXPECT_TRUE(frame_3(redrawn.files.at("image0.bin"))->pixels == test::flat_image(16, 8, 3).pixels);
}

}  // namespace
}  // namespace vorn2
