/*
 * Builds the example game into a temporary folder and checks, through the engine's own loaders,
 * that what comes back is what the sources say. The fixture builds and writes the game and
 * allocates the tables and the picture buffer; a test then loads a chapter's story or a picture
 * file before it reads a record or a frame. The last test has the studio program do the same build
 * and compares a file of the two folders. The expected numbers are literals that follow the
 * example sources and change with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "authoring/game_builder.h"
#include "authoring/png_image.h"
#include "authoring/tune_compiler.h"
#include "authoring_fixture.h"
#include "core/story_tables.h"
#include "files/data_files.h"
#include "picture/pictures.h"
#include "support/engine_fixture.h"
#include "support/run_program.h"
#include "support/temp_folder.h"
#include "text/story_data.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;
using authoring::Image;

// The example game built into a folder, and an engine that reads that folder.
class BuiltExample : public ::testing::Test {
 protected:
  // The files are written in the body, after the engine is constructed, so they have to be there
  // only when a test first loads something.
  BuiltExample() : built(authoring::build_game(test::example_source(), {})), fixture('E', config()) {
    authoring::write_game(built, folder.path());
    GameState& g = fixture.engine.game;
    g.person_table = heap_allocate(fixture.machine, PERSON_TABLE_BYTES);
    g.animation_table = heap_allocate(fixture.machine, ANIMATION_TABLE_BYTES);
    g.zone_table = heap_allocate(fixture.machine, ZONE_TABLE_BYTES);
    g.etat_table = heap_allocate(fixture.machine, ETAT_TABLE_BYTES);
    g.picture_file_buffer = heap_allocate(fixture.machine, PICTURE_FILE_BUFFER_SIZE);
  }
  MachineConfig config() const {
    MachineConfig c;
    c.game_folder = folder.path();
    return c;
  }

  void load_chapter_story(int chapter) {
    // load_story_data is given no chapter number; it goes by game.chapter, which therefore has to
    // be set first.
    fixture.engine.game.chapter = static_cast<std::int16_t>(chapter);
    load_story_data(fixture.engine);
  }
  EtatRecord etat(int index) const { return etat_record(fixture.engine.game, index); }

  // The pixels of the frame at `offset` of picture_file_buffer, as the engine decodes them.
  Image decoded(std::uint32_t offset) {
    // Decoding leaves the size in engine.picture and the pixels in the picture block, so both are
    // read only after this call.
    decode_frame(fixture.engine, offset);
    const int w = fixture.engine.picture.frame_width;
    const int h = fixture.engine.picture.frame_height;
    Image image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h))};
    const std::uint8_t* block = fixture.picture_block();
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        // The block is laid out in strips 8 pixels wide, each with 4 bytes a row for h rows. With
        // h = 10, pixel (13, 2) is in strip 1: 1 * 4 * 10 + 4 * 2 + 5 / 2 = 50, and as x is odd it
        // is the low nibble of byte 50.
        const std::uint8_t b = block[(x / 8) * 4 * h + 4 * y + (x % 8) / 2];
        image.at(x, y) = static_cast<std::uint8_t>(x % 2 == 0 ? b >> 4 : b & 0x0F);
      }
    }
    return image;
  }
  // Gives one colour number per pixel, row by row, the form decoded() returns, so the two vectors
  // compare directly.
  std::vector<std::uint8_t> source_pixels(const std::string& file) {
    return authoring::read_picture_png(test::example_source() / file, authoring::usual_colours()).pixels;
  }

  // The order matters: config() reads folder while fixture is being constructed, and members are
  // destroyed in reverse, so the folder outlives the engine that reads it.
  test::TempFolder folder;
  authoring::BuiltGame built;
  test::EngineFixture fixture;
};

TEST_F(BuiltExample, WritesEveryFileOfTheGameFolder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path())) names.insert(entry.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"A", "C", "E", "H", "T", "garde0.bin", "image0.bin", "image1.bin",
                                          "music0.bin", "music1.bin", "prese0.bin", "prese1.bin", "pretext.bin",
                                          "str0.dat", "str1.dat", "texte0.bin", "texte1.bin"}));
  EXPECT_NE(std::find(built.report.begin(), built.report.end(),
                      "str0.dat: " + std::to_string(built.files["str0.dat"].size()) + " of 2000 bytes"),
            built.report.end());
}

TEST_F(BuiltExample, TheStoryLoadsIntoTheTablesAsTheSourceNamesIt) {
  load_chapter_story(0);
  const GameState& g = fixture.engine.game;
  // captain is person 1 with etats 0-2, sailor person 2 from etat 3.
  EXPECT_EQ(person_record(g, 1).first_etat(), 0);
  EXPECT_EQ(person_record(g, 2).first_etat(), 3);
  EXPECT_EQ(person_record(g, 1).step(), 0);
  // captain_hello: text 1, sets met_the_captain (flag 20), two choices.
  EXPECT_EQ(etat(0).text(EtatSide::Open), 1);
  EXPECT_EQ(etat(0).entry_effect(0), 20);
  EXPECT_EQ(etat(0).choice_text(0), 2);
  EXPECT_EQ(etat(0).choice_text(1), 3);
  EXPECT_EQ(etat(0).choice_text(2), 0);
  EXPECT_EQ(etat(0).outcome_person(true, 0, 0), 1);  // goto captain_ship: the captain's step 2
  // Steps count from 1 within a person: the etat's number less the person's first etat, plus 1.
  // For captain_ship, etat 1, that is 1 - 0 + 1 = 2. Step 0 is silence, as the hermit shows below.
  EXPECT_EQ(etat(0).outcome_step(true, 0, 0), 2);
  EXPECT_EQ(etat(0).outcome_step(true, 1, 0), 3);
  // captain_ship: frame 3 (after the two portraits) at (128, 40); thanks moves both persons.
  EXPECT_EQ(etat(1).picture(EtatSide::Open), 3);
  EXPECT_EQ(etat(1).x(EtatSide::Open), 128);
  EXPECT_EQ(etat(1).y(EtatSide::Open), 40);
  EXPECT_EQ(etat(1).outcome_person(true, 0, 1), 2);
  EXPECT_EQ(etat(1).outcome_step(true, 0, 1), 2);
  // captain_sea: the animation, opens zone picture_1 (flag 10) and sets knows_the_way (21).
  EXPECT_EQ(etat(2).picture(EtatSide::Open), ANIMATION_BASE);
  EXPECT_EQ(etat(2).entry_effect(0), 10);
  EXPECT_EQ(etat(2).entry_effect(1), 21);
  // sailor_waiting: requires flag 20, else the blocked text; leaving ends the chapter.
  EXPECT_EQ(etat(3).required_flag(0), 20);
  EXPECT_EQ(etat(3).text(EtatSide::Open), 8);
  EXPECT_EQ(etat(3).text(EtatSide::Blocked), 7);
  EXPECT_EQ(etat(3).outcome_person(true, 0, 0), 2);
  EXPECT_EQ(etat(3).outcome_step(true, 0, 0), STEP_CHAPTER_END);
  const AnimationRecord gulls = animation_record(g, 0);
  EXPECT_EQ(gulls.frame_count(), 3);
  EXPECT_EQ(gulls.frame(1), 5);
  EXPECT_EQ(gulls.x(2), 88);
  EXPECT_EQ(gulls.y(1), 12);
  EXPECT_EQ(zone_record(g, 5).left(), 8);
  EXPECT_EQ(zone_record(g, 5).bottom(), 183);
  EXPECT_EQ(zone_record(g, 7).value(0), 1);
  EXPECT_EQ(zone_record(g, 7).value(1), 2);
  EXPECT_EQ(zone_record(g, 8).value(0), 6);  // the map
  // Chapter 1's tables replace chapter 0's entirely.
  load_chapter_story(1);
  // Chapter 0 left 3 here and 6 in zone 8, so the zeros expected now show that zero bytes are
  // written too and not skipped over.
  EXPECT_EQ(person_record(g, 2).first_etat(), 0);
  EXPECT_EQ(etat(4).outcome_step(true, 0, 0), 0);  // hermit:silent
  EXPECT_EQ(etat(5).text(EtatSide::Open), 0);
  EXPECT_EQ(zone_record(g, 8).value(0), 0);
}

TEST_F(BuiltExample, PictureFilesDecodeToTheSourcePictures) {
  Engine& e = fixture.engine;
  load_picture_file(e, "prese0.bin");
  // The first frame starts right behind the index, so its offset is the index's size; the others
  // are looked up by frame number. For image0.bin these are the numbers the story tables hold,
  // such as 3 for the ship.
  EXPECT_EQ(decoded(FRAME_INDEX_BYTES).pixels, source_pixels("chapter0/scene.png"));
  EXPECT_EQ(decoded(frame_offset(e, 2)).pixels, source_pixels("chapter0/panel.png"));
  load_picture_file(e, "garde0.bin");
  EXPECT_EQ(decoded(FRAME_INDEX_BYTES).pixels, source_pixels("title.png"));
  load_picture_file(e, "image0.bin");
  EXPECT_EQ(decoded(frame_offset(e, 1)).pixels, source_pixels("chapter0/captain.png"));
  EXPECT_EQ(decoded(frame_offset(e, 3)).pixels, source_pixels("chapter0/ship.png"));
  EXPECT_EQ(decoded(frame_offset(e, 6)).pixels, source_pixels("chapter0/map.png"));
}

TEST_F(BuiltExample, TunesAndColourTablesAreTheirSources) {
  std::vector<std::uint8_t> music = {0, 0, 0, 0, 0};
  const auto tune = authoring::compile_tune_file(test::example_source() / "chapter1" / "tune.txt");
  music.insert(music.end(), tune.begin(), tune.end());
  EXPECT_EQ(built.files["music1.bin"], music);
  // A colour number in each byte's low nibble; a single number stands for a flat pair.
  const auto& e = built.files["E"];
  // Two tables of 16 byte pairs make 2 * 16 * 2 = 64 bytes, the second from byte 32 on. Colour 9
  // of the first is at 2 * 9 = 18 and 19. The assertion stops the test before an index could run
  // past a shorter file.
  ASSERT_EQ(e.size(), 64u);
  EXPECT_EQ(e[2 * 9], 9);
  EXPECT_EQ(e[2 * 9 + 1], 9);
  EXPECT_EQ(e[32 + 2 * 15], 15);
  const auto& c = built.files["C"];
  EXPECT_EQ(c[2 * 1], 0);
  EXPECT_EQ(c[2 * 1 + 1], 15);
}

TEST_F(BuiltExample, StudioBuildWritesTheFolderAndReportsMistakesWithStatus1) {
  test::TempFolder out;
  const auto run =
      test::run_program("vorn2-studio", {"build", test::example_source().string(), (out / "game").string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("str0.dat: "), std::string::npos);
  EXPECT_EQ(test::read_bytes(out / "game" / "image0.bin"), test::read_bytes(folder / "image0.bin"));

  fs::copy(test::example_source(), out / "source", fs::copy_options::recursive);
  test::replace_in_file(out / "source" / "chapter1" / "texts.txt", "Fin de", "Ça, c'est la fin de");
  const auto failed = test::run_program("vorn2-studio", {"build", (out / "source").string(), (out / "bad").string()});
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.err.find("vorn2-studio: "), std::string::npos) << failed.err;
  // The line is looked up in the changed file, so the test still holds when lines are added to the
  // example's texts.
  const int line = test::line_of(out / "source" / "chapter1" / "texts.txt", "Ça");
  EXPECT_NE(
      failed.err.find("chapter1/texts.txt:" + std::to_string(line) + ": hermit_bye: the font has no character 'Ç'"),
      std::string::npos)
      << failed.err;
}

}  // namespace
}  // namespace vorn2
