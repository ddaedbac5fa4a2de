/*
 * Drives a simulated PC through its DOS, BIOS and port calls and checks what a program running on
 * it would observe. Time is a cycle count, moved on by advance and by console polls; timer ticks
 * fall due on that count and reach the handler set on vector 1Ch. Input comes from bytes typed
 * into the keyboard or from an attached Host, and console output and speaker events are collected
 * through callbacks set on the Machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/host.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace vorn2 {
namespace {

// The PC timer ticks about 18.2 times a second, so ten seconds give 182; the tolerance allows for
// rounding at the ends.
TEST(Clock, TenSimulatedSecondsHold182Ticks) {
  Machine m({});
  int ticks = 0;
  dos_set_vector(m, 0x1C, FarProc{[](void* count) { ++*static_cast<int*>(count); }, &ticks});
  m.advance(cycles_from_seconds(10.0));
  EXPECT_NEAR(ticks, 182, 1);
}

TEST(Clock, NoTickArrivesWhileInterruptsAreDisabled) {
  Machine m({});
  int ticks = 0;
  dos_set_vector(m, 0x1C, FarProc{[](void* count) { ++*static_cast<int*>(count); }, &ticks});
  cpu_disable_interrupts(m);
  m.advance(3 * TICK_CYCLES);
  EXPECT_EQ(ticks, 0);
  // Ticks that fell due while interrupts were off are owed, not merged: enabling interrupts runs
  // the handler three times with no further advance.
  cpu_enable_interrupts(m);
  EXPECT_EQ(ticks, 3);
}

TEST(Clock, TheOldVectorComesBackUnchanged) {
  Machine m({});
  const FarProc old = dos_get_vector(m, 0x1C);
  int ticks = 0;
  dos_set_vector(m, 0x1C, FarProc{[](void* count) { ++*static_cast<int*>(count); }, &ticks});
  dos_set_vector(m, 0x1C, old);
  m.advance(5 * TICK_CYCLES);
  EXPECT_EQ(ticks, 0);
  EXPECT_EQ(dos_get_vector(m, 0x1C), old);
}

TEST(Console, DeliversKeyBytesInOrderAndNothingWhenEmpty) {
  Machine m({});
  EXPECT_EQ(dos_direct_input(m), std::nullopt);
  // An extended key is two bytes, 0x00 and then its scan code, and takes two polls. An empty
  // buffer gives nullopt, which does not compare equal to a real 0x00 byte.
  m.keyboard.type({0x00, 0x48, 'a'});
  EXPECT_EQ(dos_direct_input(m), 0x00);
  EXPECT_EQ(dos_direct_input(m), 0x48);
  EXPECT_EQ(dos_direct_input(m), 'a');
  EXPECT_EQ(dos_direct_input(m), std::nullopt);
}

class FeedingHost final : public Host {
 public:
  void idle(Machine& m) override {
    ++idles;
    m.keyboard.type({'k'});
  }
  int idles = 0;
};

TEST(Console, APollWithNothingWaitingAsksTheHostButAFlushDoesNot) {
  Machine m({});
  FeedingHost host;
  m.host = &host;
  m.keyboard.type({'x', 'y'});
  // The flush must drop x and y without calling idle, or the host would put a 'k' straight back
  // into the buffer.
  dos_flush_keyboard(m);
  EXPECT_TRUE(m.keyboard.empty());
  EXPECT_EQ(host.idles, 0);
  EXPECT_EQ(dos_direct_input(m), 'k');
  EXPECT_EQ(host.idles, 1);
}

TEST(Console, ThePressThatDoesNotFitTheTypeAheadWholeIsDropped) {
  Machine m({});
  // Fourteen extended keys take 28 bytes and 'a' makes 29. The next two-byte press is refused
  // whole, 'b' fills the thirtieth byte, and 'c' finds no room.
  for (int i = 0; i < 14; ++i) EXPECT_TRUE(m.keyboard.type({0x00, 0x48}));
  EXPECT_TRUE(m.keyboard.type({'a'}));
  EXPECT_FALSE(m.keyboard.type({0x00, 0x50})) << "one byte of room is not room for an extended key";
  EXPECT_TRUE(m.keyboard.type({'b'}));
  EXPECT_FALSE(m.keyboard.type({'c'}));
  EXPECT_FALSE(m.keyboard.type(std::span<const std::uint8_t>{}));
  EXPECT_EQ(m.keyboard.size(), Keyboard::TYPE_AHEAD_BYTES);
  EXPECT_EQ(m.keyboard.waiting().back(), 'b');
}

TEST(Console, EveryPollCostsSimulatedTime) {
  Machine m({});
  for (int i = 0; i < 2000; ++i) dos_direct_input(m);
  EXPECT_EQ(m.now(), 2000u * POLL_CYCLES);
  // Over 2000 polls these bounds put one poll between 50 and 250 microseconds of simulated time.
  EXPECT_GT(seconds_from_cycles(m.now()), 0.1);
  EXPECT_LT(seconds_from_cycles(m.now()), 0.5);
}

class QuietHost final : public Host {
 public:
  void idle(Machine&) override { ++idles; }
  std::uint64_t quiet_until(const Machine&) const override { return until; }
  std::uint64_t until = 0;
  int idles = 0;
};

TEST(Console, ThePollsThatCanOnlyFindNothingPassInOneStep) {
  Machine m({});
  QuietHost host;
  m.host = &host;
  // Up to the host's next act: the poll that reaches it is made as ever.
  host.until = 100 * POLL_CYCLES + 5;
  // Poll 100 ends five cycles short of the host's time and poll 101 would cross it, so that one is
  // left to dos_direct_input, which calls idle.
  EXPECT_EQ(dos_pass_empty_polls(m), 100u);
  EXPECT_EQ(m.now(), 100u * POLL_CYCLES);
  EXPECT_EQ(host.idles, 0);
  EXPECT_EQ(dos_pass_empty_polls(m), 0u);
  dos_direct_input(m);
  EXPECT_EQ(host.idles, 1);
  // Up to the next tick, which a poll of its own delivers.
  host.until = 10 * TICK_CYCLES;
  EXPECT_GT(dos_pass_empty_polls(m), 0u);
  // The two bounds pin the stopping point: still before the tick, yet so near that one more poll
  // reaches it.
  EXPECT_LT(m.now(), TICK_CYCLES);
  EXPECT_GE(m.now() + POLL_CYCLES, TICK_CYCLES);
  EXPECT_EQ(m.ticks_delivered(), 0u);
  dos_direct_input(m);
  EXPECT_EQ(m.ticks_delivered(), 1u);
  // None with a key waiting, a host never quiet, or no host.
  m.keyboard.type({'k'});
  EXPECT_EQ(dos_pass_empty_polls(m), 0u);
  m.keyboard.clear();
  FeedingHost feeding;
  m.host = &feeding;
  EXPECT_EQ(dos_pass_empty_polls(m), 0u);
  m.host = nullptr;
  EXPECT_EQ(dos_pass_empty_polls(m), 0u);
}

TEST(Console, StringOutputStopsAtTheDollarAndTerminateUnwinds) {
  Machine m({});
  std::vector<std::uint8_t> out;
  m.standard_output = [&out](std::span<const std::uint8_t> bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  dos_print_string(m, "abc\r\n\a$junk");
  dos_print_char(m, 7);
  EXPECT_EQ(out, (std::vector<std::uint8_t>{'a', 'b', 'c', 0x0D, 0x0A, 0x07, 0x07}));
  try {
    // The call leaves by throwing ProgramExit with the status, so FAIL is reached only if it comes
    // back.
    dos_terminate(m, 0x1B);
    FAIL() << "terminate returned";
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0x1B);
  }
}

TEST(Memory, TheArenaRefusesWithError8AtItsConfiguredSize) {
  MachineConfig c;
  c.dos_memory_kib = 100;  // 6400 paragraphs
  Machine m(c);
  const DosResult first = dos_allocate(m, 4000);
  ASSERT_FALSE(first.carry);
  // The arena is fixed at its top end, so its size moves the start: 100 KiB is 6400 paragraphs of
  // 16 bytes, and the first block begins that far below the end.
  EXPECT_EQ(first.value, ARENA_END_SEGMENT - 6400);
  EXPECT_FALSE(dos_allocate(m, 2400).carry);
  const DosResult refused = dos_allocate(m, 1);
  EXPECT_TRUE(refused.carry);
  EXPECT_EQ(refused.value, DOS_INSUFFICIENT_MEMORY);
}

TEST(Memory, BlocksAreConventionalMemoryAndTheHeapHasItsLimit) {
  MachineConfig c;
  c.heap_bytes = 1000;
  Machine m(c);
  const std::uint16_t segment = dos_allocate(m, 2).value;
  memory_write16(m, segment, 0, 0x1234);
  const std::uint8_t* block = conventional(m, segment, 32);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block[0], 0x34);
  EXPECT_EQ(block[1], 0x12);
  // Segment 0x9FFF starts 16 bytes below the 640 KiB line at 0xA0000, so a 32-byte range would run
  // past conventional memory.
  EXPECT_EQ(conventional(m, 0x9FFF, 32), nullptr);
  EXPECT_NE(heap_allocate(m, 600), nullptr);
  // Only 400 of the 1000 bytes are left. The refusal uses up nothing, so 300 still fit.
  EXPECT_EQ(heap_allocate(m, 600), nullptr);
  EXPECT_NE(heap_allocate(m, 300), nullptr);
}

TEST(Memory, NothingOutsideAWindowIsWritten) {
  Machine m({});
  memory_write8(m, 0xC000, 0, 0x55);  // open bus
  EXPECT_EQ(memory_read8(m, 0xC000, 0), 0xFF);
}

TEST(Bios, EquipmentWordShowsTheGameAdapterOption) {
  MachineConfig with;
  with.game_port = true;
  Machine fitted(with);
  Machine bare({});
  EXPECT_TRUE(bios_equipment_word(fitted) & EQUIPMENT_GAME_ADAPTER);
  EXPECT_FALSE(bios_equipment_word(bare) & EQUIPMENT_GAME_ADAPTER);
  bios_write_equipment_byte(bare, static_cast<std::uint8_t>(bios_read_equipment_byte(bare) & 0xCF));
  EXPECT_EQ(bios_read_equipment_byte(bare) & 0x30, 0);
}

TEST(Speaker, EventsCarryTheDivisorAndTheGate) {
  Machine m({});
  std::vector<ToneEvent> events;
  m.speaker.sink = [&events](const ToneEvent& e) { events.push_back(e); };
  port_out(m, 0x61, static_cast<std::uint8_t>(port_in(m, 0x61) | 3));  // gate on, no count yet: silent
  EXPECT_TRUE(events.empty());
  // After 0xB6 on port 43h the count goes in low byte first: 0x34 then 0x12 make 0x1234. The gate
  // is already on, so completing the count sounds the first event, at time 0.
  port_out(m, 0x43, 0xB6);
  port_out(m, 0x42, 0x34);
  port_out(m, 0x42, 0x12);
  m.advance(1000);
  port_out(m, 0x43, 0xB6);
  port_out(m, 0x42, 0xE9);
  port_out(m, 0x42, 0x00);
  port_out(m, 0x61, static_cast<std::uint8_t>(port_in(m, 0x61) & 0xFC));
  port_out(m, 0x61, static_cast<std::uint8_t>(port_in(m, 0x61) & 0xFC));  // no change, no event
  ASSERT_EQ(events.size(), 3u);
  EXPECT_TRUE(events[0].on);
  EXPECT_EQ(events[0].divisor, 0x1234u);
  EXPECT_EQ(events[0].time, 0u);
  EXPECT_TRUE(events[1].on);
  EXPECT_EQ(events[1].divisor, 0xE9u);
  EXPECT_EQ(events[1].time, 1000u);
  EXPECT_FALSE(events[2].on);
}

TEST(Speaker, OnlyBothBitsOfPort61SoundTheSpeaker) {
  Machine m({});
  std::vector<ToneEvent> events;
  m.speaker.sink = [&events](const ToneEvent& e) { events.push_back(e); };
  port_out(m, 0x43, 0xB6);
  port_out(m, 0x42, 0x00);
  port_out(m, 0x42, 0x10);
  // The count is loaded beforehand, so the silence here can come only from the gate bits.
  port_out(m, 0x61, 0x01);
  port_out(m, 0x61, 0x02);
  EXPECT_TRUE(events.empty());
  port_out(m, 0x61, 0x03);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].divisor, 0x1000u);
}

// Reads of port 201h until bit `bit` falls, as the presence test counts them.
int reads_until_low(Machine& m, int bit, int limit = 65536) {
  // The write starts the one-shots. The result is the number of reads that still found the bit
  // high, or limit if it never fell.
  port_out(m, 0x201, 0);
  for (int n = 0; n < limit; ++n) {
    if (!(port_in(m, 0x201) & (1 << bit))) return n;
  }
  return limit;
}

TEST(GamePort, WithoutAJoystickTheOneShotsNeverFall) {
  Machine m({});
  EXPECT_EQ(reads_until_low(m, 2), 65536);
  EXPECT_EQ(reads_until_low(m, 3), 65536);
  EXPECT_EQ(port_in(m, 0x201) & 0xC0, 0xC0);  // buttons released
}

TEST(GamePort, AxesSplitIntoLowCentreAndHighAndButtonsReadZeroWhenPressed) {
  Machine m({});
  struct Case {
    double position;
    bool low, high;
  } cases[] = {{-1.0, true, false}, {-0.5, true, false}, {0.0, false, false}, {0.3, false, false}, {1.0, false, true}};
  for (const Case& c : cases) {
    // The y axis gets the opposite position, so a low x comes with a high y: at -0.5, x falls
    // within 48 reads and y takes 96 or more. Counts in between, as at 0.0 and 0.3, are the
    // centre.
    m.game_port.joystick_b = {true, c.position, -c.position, false, false};
    const int x = reads_until_low(m, 2);
    const int y = reads_until_low(m, 3);
    EXPECT_EQ(x <= 48, c.low) << c.position;
    EXPECT_EQ(x >= 96, c.high) << c.position;
    EXPECT_EQ(y >= 96, c.low) << c.position;
  }
  // The pressed button pulls bit 6 to 0 and the released one leaves bit 7 set, hence 0x80.
  m.game_port.joystick_b = {true, 0, 0, true, false};
  EXPECT_EQ(port_in(m, 0x201) & 0xC0, 0x80);
}

}  // namespace
}  // namespace vorn2

namespace vorn2 {
namespace {

TEST(Clock, EachOverdueTickRunsAtItsOwnTime) {
  Machine m({});
  std::vector<std::uint64_t> times;
  struct Context {
    Machine* machine;
    std::vector<std::uint64_t>* times;
  } context{&m, &times};
  dos_set_vector(m, 0x1C,
                 FarProc{[](void* c) {
                           auto* ctx = static_cast<Context*>(c);
                           ctx->times->push_back(ctx->machine->now());
                         },
                         &context});
  // One advance covers three ticks. The clock has to stand at each due time while the handler
  // runs; if it jumped to the end first, all three entries would be the same.
  m.advance(3 * TICK_CYCLES + 10);
  EXPECT_EQ(times, (std::vector<std::uint64_t>{TICK_CYCLES, 2 * TICK_CYCLES, 3 * TICK_CYCLES}));
  EXPECT_EQ(m.now(), 3u * TICK_CYCLES + 10);
}

}  // namespace
}  // namespace vorn2
