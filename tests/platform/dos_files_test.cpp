/*
 * Exercises the DOS file calls over real temporary folders, one serving as the game folder and one
 * as the save folder. Opens ignore letter case and prefer the save folder to the game folder. A
 * create writes to a temporary file in the save folder, and the close puts that file in place of
 * the old one, so a write that fails or is never closed leaves the old file whole. In a DosResult,
 * carry marks failure, and value holds a handle, a byte count or an error code.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/dos.h"
#include "platform/game_source.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace vorn2 {
namespace {

using test::read_bytes;
using test::TempFolder;
using test::write_bytes;

class DosFilesTest : public ::testing::Test {
 protected:
  DosFilesTest() : machine(config()) {}
  MachineConfig config() const {
    MachineConfig c;
    c.game_folder = game.path();
    c.save_folder = saves.path();
    return c;
  }
  // Reads with a single call and trims the buffer to the count that call reports. A failed open is
  // recorded as a test failure and gives an empty vector.
  std::vector<unsigned char> read_all(std::string_view name, std::uint16_t count = 40000) {
    const DosResult open = dos_open_read(machine, name);
    EXPECT_FALSE(open.carry) << name;
    if (open.carry) return {};
    std::vector<unsigned char> bytes(count);
    const DosResult read = dos_read(machine, open.value, bytes.data(), count);
    EXPECT_FALSE(dos_close(machine, open.value).carry);
    bytes.resize(read.value);
    return bytes;
  }
  // A failed ASSERT returns from this helper only, and the calling test carries on. A size above
  // 65535 would be cut by the cast and then fail the comparison with bytes.size().
  void write_all(std::string_view name, const std::vector<unsigned char>& bytes) {
    const DosResult create = dos_create(machine, name);
    ASSERT_FALSE(create.carry);
    ASSERT_EQ(dos_write(machine, create.value, bytes.data(), static_cast<std::uint16_t>(bytes.size())).value,
              bytes.size());
    ASSERT_FALSE(dos_close(machine, create.value).carry);
  }

  // Both folders come before machine, because its initialiser calls config(), which takes their
  // paths.
  TempFolder game;
  TempFolder saves;
  Machine machine;
};

TEST_F(DosFilesTest, MissingFilesAndNamesWithAPathFailLikeAMissingFile) {
  write_bytes(game / "STR0.DAT", {1, 2, 3});
  std::filesystem::create_directories(game / "sub");
  write_bytes(game / "sub" / "x", {1});
  // sub/x and C:STR0.DAT point at files that are there, so they fail because of the form of the
  // name and not because the file is absent.
  for (const char* name : {"nothere.bin", "sub/x", "sub\\x", "../STR0.DAT", "..", "C:STR0.DAT", "", "."}) {
    const DosResult r = dos_open_read(machine, name);
    EXPECT_TRUE(r.carry) << name;
    EXPECT_EQ(r.value, DOS_FILE_NOT_FOUND) << name;
  }
  EXPECT_TRUE(dos_create(machine, "../escape").carry);
  EXPECT_FALSE(std::filesystem::exists(game.path().parent_path() / "escape"));
}

TEST_F(DosFilesTest, NamesMatchIgnoringCaseAndTheSaveFolderComesFirst) {
  write_bytes(game / "STR0.DAT", {1, 2, 3});
  write_bytes(game / "perstmp.dat", {9});
  write_bytes(saves / "PERSTMP.DAT", {7, 7});
  EXPECT_EQ(read_all("str0.dat"), (std::vector<unsigned char>{1, 2, 3}));
  EXPECT_EQ(read_all("Str0.Dat"), (std::vector<unsigned char>{1, 2, 3}));
  // The two copies differ in length and content, so the result tells which folder was read.
  EXPECT_EQ(read_all("perstmp.dat"), (std::vector<unsigned char>{7, 7}));
}

TEST_F(DosFilesTest, TheListingsFollowTheProgramsWritesAndLookAgainOnAMiss) {
  write_bytes(game / "perstmp.dat", {9});
  write_bytes(game / "STR0.DAT", {1});
  EXPECT_EQ(read_all("perstmp.dat"), (std::vector<unsigned char>{9}));
  // Written by the program: its own file comes first at the next open.
  write_all("PERSTMP.DAT", {4, 4});
  EXPECT_EQ(read_all("perstmp.dat"), (std::vector<unsigned char>{4, 4}));
  // Put in after a miss, in the game folder or a source added since: found at the retry.
  EXPECT_EQ(dos_open_read(machine, "image1.bin").value, DOS_FILE_NOT_FOUND);
  write_bytes(game / "IMAGE1.BIN", {5});
  EXPECT_EQ(read_all("image1.bin"), (std::vector<unsigned char>{5}));
  TempFolder disk;
  write_bytes(disk / "music1.bin", {6});
  EXPECT_TRUE(dos_open_read(machine, "music1.bin").carry);
  machine.game_sources.push_back(folder_source(disk.path()));
  EXPECT_EQ(read_all("music1.bin"), (std::vector<unsigned char>{6}));
  // Taken away from outside: the next open misses cleanly, or finds the next folder's.
  std::filesystem::remove(game / "STR0.DAT");
  const DosResult gone = dos_open_read(machine, "str0.dat");
  EXPECT_TRUE(gone.carry);
  EXPECT_EQ(gone.value, DOS_FILE_NOT_FOUND);
  std::filesystem::remove(saves / "PERSTMP.DAT");
  // With the save folder's copy gone, the game folder's file of the same name, hidden until now,
  // is visible again.
  EXPECT_EQ(read_all("perstmp.dat"), (std::vector<unsigned char>{9}));
}

TEST(FolderSource, AMissLooksAtTheFolderAgainAHitDoesNot) {
  TempFolder disk;
  const auto source = folder_source(disk.path());
  EXPECT_FALSE(source->find("title.txt"));
  write_bytes(disk / "TITLE.TXT", {1});
  ASSERT_TRUE(source->find("title.txt"));
  // The path has the spelling found on disk, not the one asked for.
  EXPECT_EQ(source->find("title.txt")->path, disk / "TITLE.TXT");
  // A hit is the listing's until the source is told to look again.
  std::filesystem::rename(disk / "TITLE.TXT", disk / "title.txt");
  // The listing still gives the old spelling after the rename, so a hit can name a path that has
  // changed since. look_again() is what refreshes it.
  EXPECT_EQ(source->find("title.txt")->path, disk / "TITLE.TXT");
  source->look_again();
  EXPECT_EQ(source->find("title.txt")->path, disk / "title.txt");
}

TEST_F(DosFilesTest, AReadDeliversWhatTheFileHas) {
  // Asking for 33000 bytes of a 1000-byte file gives a count of 1000, and read_all trims its
  // buffer to that.
  write_bytes(game / "image0.bin", std::vector<unsigned char>(1000, 0x5A));
  EXPECT_EQ(read_all("image0.bin", 33000).size(), 1000u);
}

TEST_F(DosFilesTest, ACreatedFileReplacesTheOldOneOnlyWhenClosed) {
  write_all("vorn3", {1, 1, 1});
  const DosResult create = dos_create(machine, "VORN3");
  ASSERT_FALSE(create.carry);
  const std::vector<unsigned char> fresh{2, 2};
  dos_write(machine, create.value, fresh.data(), 2);
  // The create is still open here, and a reader gets the old contents until the close.
  EXPECT_EQ(read_all("vorn3"), (std::vector<unsigned char>{1, 1, 1}));
  dos_close(machine, create.value);
  EXPECT_EQ(read_all("vorn3"), fresh);
  // The second create differed only in case, so one entry shows that it replaced the old file
  // instead of joining it, and that no temporary file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves.path()), {}), 1);
  EXPECT_FALSE(std::filesystem::exists(game / "vorn3"));
}

TEST_F(DosFilesTest, AFileLeftOpenWhenTheProgramEndsLeavesTheOldOneWhole) {
  write_all("vorn5", {5, 5, 5});
  {
    // The inner scope destroys this machine with its handle still open, as when the program ends
    // before closing. The temporary file has to go with it, or the folder would hold two entries.
    Machine other(config());
    const DosResult create = dos_create(other, "vorn5");
    ASSERT_FALSE(create.carry);
    const std::vector<unsigned char> partial{6};
    dos_write(other, create.value, partial.data(), 1);
  }
  EXPECT_EQ(read_bytes(saves / "vorn5"), (std::vector<unsigned char>{5, 5, 5}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves.path()), {}), 1);
}

TEST_F(DosFilesTest, AFullDiskLeavesTheOldFileWhole) {
  write_all("vorn1", std::vector<unsigned char>(348, 1));
  DosResult written{};
  DosResult closed{};
  {
    // Lives until the closing brace, so the create, the write and the close all run under it, and
    // the checks come after it has gone.
    test::FullDisk full(100);
    const DosResult create = dos_create(machine, "vorn1");
    ASSERT_FALSE(create.carry);
    const std::vector<unsigned char> fresh(348, 2);
    written = dos_write(machine, create.value, fresh.data(), 348);
    closed = dos_close(machine, create.value);
  }
  // The shortage first shows as a count below the 348 bytes asked for.
  EXPECT_LT(written.value, 348);
  EXPECT_TRUE(closed.carry);  // the close says the file was not kept
  EXPECT_EQ(closed.value, DOS_WRITE_FAULT);
  EXPECT_EQ(read_bytes(saves / "vorn1"), std::vector<unsigned char>(348, 1));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(saves.path()), {}), 1);
}

TEST_F(DosFilesTest, TheFileBeingWrittenIsNewUnguessableAndNeverALink) {
  write_bytes(game / "outside", {9, 9, 9});
  // Links under the names a create once used, and under a name of the pattern.
  for (int h = FIRST_FILE_HANDLE; h < DOS_HANDLE_COUNT; ++h) {
    std::filesystem::create_symlink(game / "outside", saves / (".vorn2.new" + std::to_string(h)));
  }
  const DosResult first = dos_create(machine, "vorn2");
  const DosResult second = dos_create(machine, "vorn3");
  ASSERT_FALSE(first.carry);
  ASSERT_FALSE(second.carry);
  // The temporary paths are taken from the handle table while both files are open. Two creates at
  // once need different names, or they would write into the same file.
  const auto first_name = machine.handles[first.value].temporary;
  const auto second_name = machine.handles[second.value].temporary;
  EXPECT_EQ(first_name.parent_path(), saves.path());
  EXPECT_NE(first_name.filename(), second_name.filename());
  EXPECT_FALSE(std::filesystem::is_symlink(first_name));
  const std::vector<unsigned char> save(348, 4);
  dos_write(machine, first.value, save.data(), 348);
  EXPECT_FALSE(dos_close(machine, first.value).carry);
  dos_close(machine, second.value);
  // The links all point at this file, so its unchanged bytes show that nothing was written through
  // one.
  EXPECT_EQ(read_bytes(game / "outside"), (std::vector<unsigned char>{9, 9, 9}));
  EXPECT_EQ(read_bytes(saves / "vorn2"), save);
  EXPECT_FALSE(std::filesystem::is_symlink(saves / "vorn2"));
}

TEST_F(DosFilesTest, FilesLeftByKilledRunsAreRemovedAtPowerOn) {
  // Yields the number of a process that has ended. The child leaves by _exit so that it runs none
  // of the test program's exit handlers, and waitpid reaps it, since an unreaped child would still
  // occupy its process number.
  const pid_t dead = fork();
  if (dead == 0) _exit(0);
  waitpid(dead, nullptr, 0);
  const std::string killed = ".vorn2-new-" + std::to_string(dead) + "-00ff00ff00ff00ff";
  const std::string running = ".vorn2-new-" + std::to_string(getpid()) + "-00ff00ff00ff00ff";
  // The first two names differ only in the process number, one ended and one being this test's
  // own. The other two lack a process number or the prefix, and must survive.
  for (const std::string& name : {killed, running, std::string(".vorn2-new-x"), std::string(".other")}) {
    write_bytes(saves / name, {1});
  }
  std::filesystem::create_symlink(game / "nowhere", saves / (".vorn2-new-" + std::to_string(dead) + "-1"));
  // Constructing a machine on the save folder is what performs the removal.
  Machine started(config());
  EXPECT_FALSE(std::filesystem::exists(saves / killed));
  // The link's target does not exist, so exists(), which follows links, would be false even with
  // the link still there; is_symlink looks at the link itself.
  EXPECT_FALSE(std::filesystem::is_symlink(saves / (".vorn2-new-" + std::to_string(dead) + "-1")));
  EXPECT_TRUE(std::filesystem::exists(saves / running));  // a run still writing keeps its file
  EXPECT_TRUE(std::filesystem::exists(saves / ".vorn2-new-x"));
  EXPECT_TRUE(std::filesystem::exists(saves / ".other"));
}

TEST_F(DosFilesTest, ASaveFolderThatCannotTakeFilesFailsTheCreate) {
  // A save "folder" that is a plain file refuses new files, even for root.
  write_bytes(game / "notafolder", {0});
  MachineConfig c = config();
  c.save_folder = game / "notafolder";
  Machine refusing(c);
  EXPECT_TRUE(dos_create(refusing, "vorn2").carry);
}

TEST_F(DosFilesTest, HandlesRunOutAndBadHandlesAreRefused) {
  write_bytes(game / "a", {1});
  int opened = 0;
  while (!dos_open_read(machine, "a").carry) ++opened;
  // Nothing is closed in the loop, so each open takes another handle, from FIRST_FILE_HANDLE up to
  // the end of the table.
  EXPECT_EQ(opened, DOS_HANDLE_COUNT - FIRST_FILE_HANDLE);
  EXPECT_EQ(dos_open_read(machine, "a").value, DOS_TOO_MANY_FILES);
  std::uint8_t byte = 0;
  // All the file handles are open by now, so 99 and 3 are refused because they are not among them,
  // not because they were closed.
  EXPECT_TRUE(dos_read(machine, 99, &byte, 1).carry);
  EXPECT_TRUE(dos_close(machine, 3).carry);
}

}  // namespace
}  // namespace vorn2
