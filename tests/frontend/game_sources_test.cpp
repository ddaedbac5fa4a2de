/*
 * Plays the demo from floppy images and a zip archive and compares each run with one from the
 * plain folder, then feeds damaged or unsuitable sources to the opener and checks its error
 * messages. The helpers build the sources from a map of names to bytes, using mkfs.fat and mcopy
 * for floppies and libarchive for zips. The walkthrough script dumps state and display memory at
 * the same points in each run, so equal dumps mean equal play. Runs from packed sources are given
 * a game folder that does not exist, which leaves the sources as the only place the data can come
 * from.
 */
#include "frontend/common/game_sources.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/headless_run.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::vector<std::uint8_t>>;

Files files_of(const fs::path& folder) {
  Files files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// The cast to unsigned char is needed because toupper is undefined for negative values, which a
// plain char can hold.
std::string upper(std::string name) {
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void write_file(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// ASSERT_EQ leaves only this function, so a failed command marks the test as failed but the caller
// still continues.
void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

// A floppy image as DOS formats it, holding `files` under their upper-case names.
void make_floppy(const fs::path& image, const Files& files, int kib = 1440) {
  // mkfs.fat -C creates the image itself and refuses a file that already exists.
  fs::remove(image);
  run("mkfs.fat -C '" + image.string() + "' " + std::to_string(kib) + " > /dev/null");
  const test::TempFolder staging;
  // mcopy names the copy after its source file, so each file is first staged under its upper-case
  // name.
  for (const auto& [name, bytes] : files) {
    write_file(staging / upper(name), bytes);
    run("mcopy -i '" + image.string() + "' '" + (staging / upper(name)).string() + "' ::");
  }
}

// A zip archive of `files` at the given paths, deflated.
std::vector<std::uint8_t> make_zip(const std::vector<std::pair<std::string, std::vector<std::uint8_t>>>& files) {
  // The archive must fit in these 16 MiB once deflated. Long runs of zeros shrink enough for even
  // the oversized case below.
  std::vector<std::uint8_t> out(1 << 24);
  std::size_t used = 0;
  archive* zip = archive_write_new();
  archive_write_set_format_zip(zip);
  archive_write_open_memory(zip, out.data(), out.size(), &used);
  for (const auto& [path, bytes] : files) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, path.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_write_header(zip, entry);
    archive_write_data(zip, bytes.data(), bytes.size());
    archive_entry_free(entry);
  }
  // Closing writes the zip's central directory, so `used` is final only from here on and the
  // resize has to follow.
  archive_write_close(zip);
  archive_write_free(zip);
  out.resize(used);
  return out;
}

// The names of the "state NAME.json" lines of `script`.
std::vector<std::string> dump_names(const std::string& script) {
  std::vector<std::string> names;
  std::istringstream lines(script);
  for (std::string line; std::getline(lines, line);) {
    // The 11 is "state " (6) plus ".json" (5): "state chapter1.json" has 19 characters, which
    // leaves the 8 of "chapter1". A line that passes both tests has at least 11, so the
    // subtraction cannot wrap.
    if (line.starts_with("state ") && line.ends_with(".json")) names.push_back(line.substr(6, line.size() - 11));
  }
  return names;
}

// The demo's walkthrough with the adapter's memory dumped beside each state.
std::string walkthrough_with_memory() {
  std::ifstream in(fs::path(VORN2_SOURCE_DIR) / "games/demo/walkthrough.script");
  std::string script;
  for (std::string line; std::getline(in, line);) {
    script += line + "\n";
    // The vram line goes directly after its state line, before any further key or wait, so both
    // dumps show the same moment.
    const std::vector<std::string> dumped = dump_names(line);
    if (!dumped.empty()) script += "vram " + dumped.front() + ".vram\n";
  }
  return script;
}

std::vector<std::uint8_t> bytes_of(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The built game data sits beside the binaries' folder, while the walkthrough script is read from
// the source tree.
fs::path demo_game() { return fs::path(VORN2_BIN_DIR).parent_path() / "games/demo"; }

class GameSources : public ::testing::Test {
 protected:
  test::TempFolder place_;
  const Files demo_ = files_of(demo_game());
};

TEST_F(GameSources, TheDemoPlaysTheSameFromAnImageAZipAndTwoDisksOnEveryDisplay) {
  make_floppy(place_ / "demo.img", demo_);
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> zipped;
  // The game sits one folder down in the archive, and its files must be found there all the same.
  for (const auto& [name, bytes] : demo_) zipped.emplace_back("LETTRE/" + upper(name), bytes);
  write_file(place_ / "demo.zip", make_zip(zipped));
  // The first disk: what the title and chapter 0 need; the second: the rest.
  Files first, second;
  for (const auto& [name, bytes] : demo_) {
    // A digit from 1 to 6 in the name marks a later chapter: texte3.bin goes to the second disk,
    // while texte0.bin and names without a digit stay on the first.
    const bool later = name.find_first_of("123456") != std::string::npos;
    (later ? second : first)[name] = bytes;
  }
  make_floppy(place_ / "disk1.img", first, 360);
  make_floppy(place_ / "disk2.img", second, 360);

  const std::string script = walkthrough_with_memory();
  const struct {
    const char* what;
    std::vector<fs::path> sources;
  } cases[] = {
      {"one image", {place_ / "demo.img"}},
      {"a zip with one top folder", {place_ / "demo.zip"}},
      {"two disks", {place_ / "disk1.img", place_ / "disk2.img"}},
  };
  for (const char letter : {'E', 'C', 'A', 'T', 'H'}) {
    const test::TempFolder folder_saves;
    // The folder run is the reference for its display letter, since display memory differs between
    // displays and can be compared only within one.
    const auto folder = test::run_headless(demo_game(), folder_saves.path(), script, {.letter = letter});
    for (const auto& c : cases) {
      const test::TempFolder saves;
      const auto packed = test::run_headless(demo_game() / "absent", saves.path(), script,
                                             {.letter = letter, .sources = open_game_sources(c.sources)});
      ASSERT_EQ(packed.status, folder.status) << c.what << " on " << letter;
      for (const std::string& dump : dump_names(script)) {
        EXPECT_EQ(packed.state(dump + ".json"), folder.state(dump + ".json")) << c.what << " on " << letter;
        EXPECT_EQ(bytes_of(packed.file(dump + ".vram")), bytes_of(folder.file(dump + ".vram")))
            << dump << ": " << c.what << " on " << letter;
      }
    }
  }
}

TEST_F(GameSources, WithoutTheSecondDiskTheGameWaitsAtItsPromptUntilTheDiskIsPutIn) {
  Files first, second;
  for (const auto& [name, bytes] : demo_) {
    (name.find_first_of("123456") != std::string::npos ? second : first)[name] = bytes;
  }
  make_floppy(place_ / "disk1.img", first, 360);
  make_floppy(place_ / "disk2.img", second, 360);
  const std::string walk = walkthrough_with_memory();
  const std::string at_chapter_1 = "state chapter1.json";
  // Everything before the chapter 1 dump is played. The run with only the first disk then ends in
  // the prompt for a file of the second.
  const std::size_t cut = walk.find(at_chapter_1);
  ASSERT_NE(cut, std::string::npos);

  const test::TempFolder saves;
  const auto stuck =
      test::run_headless(demo_game() / "absent", saves.path(), walk.substr(0, cut) + "state stuck.json\n",
                         {.sources = open_game_sources({place_ / "disk1.img"})});
  EXPECT_EQ(stuck.state("stuck.json")["chapter"], 1);
  EXPECT_EQ(stuck.state("stuck.json")["prompt_active"], 0) << "the disk prompt is the file's own, not a command's";

  // The disk put in at the prompt, and the prompt's two keys: the game goes on.
  const std::string put_in = walk.substr(0, cut) + "disk disk2.img\nkey Space\nkey Space\n" + walk.substr(cut);
  const test::TempFolder other_saves;
  // The second disk is not among the opened sources; it is only made available for the script's
  // "disk" line. That line comes before both keys, so the retry after the second key already finds
  // it.
  const auto went_on = test::run_headless(
      demo_game() / "absent", other_saves.path(), put_in,
      {.sources = open_game_sources({place_ / "disk1.img"}), .beside_script = {place_ / "disk2.img"}});
  const test::TempFolder folder_saves;
  const auto folder = test::run_headless(demo_game(), folder_saves.path(), walk);
  EXPECT_EQ(went_on.status, folder.status);
  // These dumps all come after the point where the disk was put in, so they show that the
  // interruption left no trace.
  for (const char* dump : {"chapter2", "chapter6", "end"}) {
    EXPECT_EQ(went_on.state(std::string(dump) + ".json"), folder.state(std::string(dump) + ".json")) << dump;
  }
}

// In the good image str0.dat takes cluster 2 and the 2000 bytes of texte0.bin take four clusters
// of 512 bytes, 3 to 6. Most of the bad cases are refused for one defect each, and the message has
// to name it.
TEST_F(GameSources, WhatCannotBeASourceIsNamedWithWhatIsWrong) {
  make_floppy(place_ / "good.img", {{"str0.dat", {1, 2, 3}}, {"texte0.bin", std::vector<std::uint8_t>(2000, 7)}});
  const std::vector<std::uint8_t> good = bytes_of(place_ / "good.img");
  std::vector<std::uint8_t> looping = good;
  // The second file's chain, clusters 3 to 6, turns back from 4 to 3.
  ASSERT_EQ(looping[512 + 6] | (looping[512 + 7] & 0x0F) << 8, 5) << "cluster 4 leads to 5";
  // A FAT12 entry is 12 bits, so cluster 4 starts at byte 4 * 3 / 2 = 6 of the table, which
  // follows the 512-byte boot sector. It fills byte 6 and the low half of byte 7. The high half
  // belongs to cluster 5 and is kept by the 0xF0 mask.
  looping[512 + 6] = 0x03;
  looping[512 + 7] &= 0xF0;
  // The boot sector is intact, so this is recognised as a floppy image and refused for its length
  // alone.
  const std::vector<std::uint8_t> truncated(good.begin(), good.begin() + 200 * 1024);
  // No single entry passes the limit, but four of them do: 4 * (limit / 4 + 1) is more than the
  // limit even after rounding down. Only a running total over the entries catches this.
  const std::vector<std::uint8_t> bomb_content(SOURCE_BYTES_LIMIT / 4 + 1, 0);

  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* says;
  } cases[] = {
      {"garbage.img", std::vector<std::uint8_t>(720 * 1024, 0x5A), "not a FAT12 floppy image"},
      {"short.img", std::vector<std::uint8_t>(1000, 0), "not a floppy image"},
      {"truncated.img", truncated, "a truncated floppy image"},
      {"loop.img", looping, "loops or points outside the disk"},
      {"outside.zip", make_zip({{"../str0.dat", {1}}}), "holds a path outside the archive"},
      {"absolute.zip", make_zip({{"/etc/str0.dat", {1}}}), "holds a path outside the archive"},
      {"bomb.zip",
       make_zip({{"a", bomb_content}, {"b", bomb_content}, {"c", bomb_content}, {"d", bomb_content}, {"e", {1}}}),
       "inflates to more than"},
      {"broken.zip", {'P', 'K', 3, 4, 1, 2, 3}, "zip archive"},
  };
  for (const auto& c : cases) {
    write_file(place_ / c.name, c.bytes);
    try {
      open_game_source(place_ / c.name);
      ADD_FAILURE() << c.name << " was taken as a source";
    } catch (const SourceError& e) {
      // The message must name the file, give the reason and stay on one line.
      const std::string message = e.what();
      EXPECT_NE(message.find(c.name), std::string::npos) << message;
      EXPECT_NE(message.find(c.says), std::string::npos) << c.name << ": " << message;
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    }
  }
  for (const auto& [path, says] : {std::pair<fs::path, const char*>{place_ / "none", "no such file or folder"},
                                   {"/dev/null", "not a folder, a zip archive or a floppy image"}}) {
    try {
      open_game_source(path);
      ADD_FAILURE() << path;
    } catch (const SourceError& e) {
      EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
    }
  }
  // The undamaged image opens, so the refusals above come from the damage and not from how images
  // are built here. The lookup ignores case, and the file has its exact 3 bytes rather than a
  // whole cluster.
  EXPECT_EQ(open_game_source(place_ / "good.img")->find("STR0.dat")->bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace vorn2
