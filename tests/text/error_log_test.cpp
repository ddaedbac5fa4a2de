/*
 * The report of a failed table allocation is tested by giving the machine a heap of chosen size.
 * run_with_heap builds the machine and engine, collects standard output and turns ProgramExit into
 * a status. allocate_heap_storage repeats the allocations of start-up, so the heap size alone
 * decides which table is the first to fail.
 */
#include "text/error_log.h"

#include <gtest/gtest.h>

#include <string>

#include "core/engine.h"
#include "core/story_tables.h"
#include "platform/memory.h"

namespace vorn2 {
namespace {

// Bytes in start-up's heap before the story tables: picture file buffer, the
// two flag arrays, the input record.
constexpr std::size_t HEAP_BEFORE_TABLES = 33000 + 256 + 256 + 4000;

struct EndedRun {
  // Stays -1 when the body returns without ending the program.
  int status = -1;
  std::string out;
  int write_calls = 0;
};

// Start-up's heap allocations, in its order, with the error log on a refused table.
void allocate_heap_storage(Engine& e) {
  GameState& g = e.game;
  g.picture_file_buffer = heap_allocate(e.machine, PICTURE_FILE_BUFFER_SIZE);
  g.story_flags = heap_allocate(e.machine, FLAG_COUNT);
  g.checkpoint_flags = heap_allocate(e.machine, FLAG_COUNT);
  g.input_record = heap_allocate(e.machine, 2 * INPUT_RECORD_WORDS);
  const struct {
    // A reference to the pointer in the game state, so the loop stores each block there directly.
    std::uint8_t*& table;
    int bytes;
    const char* name;
  } tables[] = {{g.person_table, PERSON_TABLE_BYTES, "Person"},
                {g.animation_table, ANIMATION_TABLE_BYTES, "Animation"},
                {g.zone_table, ZONE_TABLE_BYTES, "Zone"},
                {g.etat_table, ETAT_TABLE_BYTES, "etat"}};
  for (const auto& t : tables) {
    t.table = heap_allocate(e.machine, static_cast<std::size_t>(t.bytes));
    // Logging ends the program by an exception, so the tables after the refused one are not tried.
    if (t.table == nullptr) log_allocation_failure(e, t.name);
  }
}

template <typename Body>
EndedRun run_with_heap(std::uint32_t heap_bytes, Body body) {
  MachineConfig config;
  config.heap_bytes = heap_bytes;
  Machine machine(config);
  Engine e(machine);
  EndedRun run;
  machine.standard_output = [&run](std::span<const std::uint8_t> bytes) {
    run.out.append(bytes.begin(), bytes.end());
    ++run.write_calls;
  };
  try {
    body(e);
  } catch (const ProgramExit& exit) {
    run.status = exit.status;
  }
  return run;
}

TEST(ErrorLog, WritesTheNameAndATextModeLineEndOneCharacterAtATimeThenEnds) {
  const EndedRun run = run_with_heap(57344, [](Engine& e) { log_allocation_failure(e, "Zone"); });
  // In text mode 0Ah is written as 0Dh 0Ah, which gives the second 0Dh. The line is 13 characters
  // and 3 for its end, so 16 calls are expected.
  EXPECT_EQ(run.out, "Zone : errmem\x0D\x0D\x0A");
  EXPECT_EQ(run.write_calls, static_cast<int>(run.out.size()));
  EXPECT_EQ(run.status, 104);
}

TEST(ErrorLog, TheHeapLimitMakesEachTableFailInStartUpOrder) {
  const struct {
    std::size_t room_for_tables;
    const char* logged;
  } cases[] = {
      {0, "Person"},
      {PERSON_TABLE_BYTES - 1, "Person"},
      // Room for Person only: Animation, Zone and etat would all fail; the first is named.
      {PERSON_TABLE_BYTES, "Animation"},
      {PERSON_TABLE_BYTES + ANIMATION_TABLE_BYTES + ZONE_TABLE_BYTES - 1, "Zone"},
      {PERSON_TABLE_BYTES + ANIMATION_TABLE_BYTES + ZONE_TABLE_BYTES + ETAT_TABLE_BYTES - 1, "etat"},
  };
  for (const auto& c : cases) {
    // With no room for tables the heap is 37512 bytes, which the four earlier allocations use up
    // exactly, and Person is refused.
    const auto heap = static_cast<std::uint32_t>(HEAP_BEFORE_TABLES + c.room_for_tables);
    const EndedRun run = run_with_heap(heap, allocate_heap_storage);
    EXPECT_EQ(run.out, std::string(c.logged) + " : errmem\x0D\x0D\x0A") << heap;
    EXPECT_EQ(run.status, 104) << heap;
  }
}

TEST(ErrorLog, NothingIsLoggedWhenEveryTableFits) {
  // An exact fit: one byte less is the "etat" case of the test above.
  const auto heap = static_cast<std::uint32_t>(HEAP_BEFORE_TABLES + PERSON_TABLE_BYTES + ANIMATION_TABLE_BYTES +
                                               ZONE_TABLE_BYTES + ETAT_TABLE_BYTES);
  const EndedRun run = run_with_heap(heap, allocate_heap_storage);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.status, -1);
}

}  // namespace
}  // namespace vorn2
