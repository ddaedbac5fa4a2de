/*
 * Scripts given as text are parsed, and the commands or the error message they give are compared
 * with what is expected; the later tests hand a parsed script to a HeadlessHost attached to a
 * Machine. There the test plays the part of the program: it calls dos_direct_input, and the host
 * feeds the script's keys, waits and stick positions through those polls. When the script is used
 * up, a poll does not return but throws ProgramExit with status 0, so a polling loop needs a
 * catch.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "frontend/common/session_recorder.h"
#include "frontend/headless/headless_host.h"
#include "platform/dos.h"

namespace vorn2 {
namespace {

// The fixed path supplies the prefix "/games/run/test.script:" in errors and the folder
// "/games/run/" in front of the files a script names.
std::vector<ScriptLine> parse(const std::string& text) { return parse_script(text, "/games/run/test.script"); }

// Hands back the message of the ScriptError that parsing throws. A text that parses gives no
// message to search, so a bad line that is wrongly accepted fails the checks that look for a
// phrase. Other exceptions are not caught here.
std::string error_of(const std::string& text) {
  try {
    parse(text);
  } catch (const ScriptError& e) {
    return e.what();
  }
  return "";
}

// Keys that have a character give that one byte; the others give two, a 0 and then the scan code,
// as DOS hands them to a program. Up is therefore 0 followed by 0x48.
TEST(HeadlessScript, KeyNamesGiveThePcCodes) {
  struct Case {
    const char* name;
    KeyBytes bytes;
  } cases[] = {{"Enter", {0x0D}},   {"Space", {0x20}},     {"Esc", {0x1B}},      {"Up", {0, 0x48}},
               {"Down", {0, 0x50}}, {"Left", {0, 0x4B}},   {"Right", {0, 0x4D}}, {"Home", {0, 0x47}},
               {"End", {0, 0x4F}},  {"PgUp", {0, 0x49}},   {"PgDn", {0, 0x51}},  {"Ins", {0, 0x52}},
               {"Del", {0, 0x53}},  {"F1", {0, 0x3B}},     {"F7", {0, 0x41}},    {"F9", {0, 0x43}},
               {"F10", {0, 0x44}},  {"Backspace", {0x08}}, {"Tab", {0x09}},      {"a", {'a'}},
               {";", {';'}}};
  for (const Case& c : cases) EXPECT_EQ(key_bytes(c.name), c.bytes) << c.name;
  // A name that is no key gives nullopt here; the "unknown key name" error comes from parsing the
  // line.
  EXPECT_EQ(key_bytes("F11"), std::nullopt);
  EXPECT_EQ(key_bytes("ab"), std::nullopt);
}

TEST(HeadlessScript, ReadsEveryCommandAndPutsDumpsBesideTheScript) {
  const auto script = parse(
      "# a comment\n"
      "key Down 3\n"
      "type Oui, 3\n"
      "wait 2\nwait 250ms\nwait 4ticks\n"
      "joy -1 0.5 1\n"
      "shot title.png   # trailing comment\n"
      "vram dumps/v.bin\nstate s.json\nview v.png\n");
  ASSERT_EQ(script.size(), 10u);
  EXPECT_EQ(std::get<KeyCommand>(script[0].command).count, 3);
  EXPECT_EQ(script[0].line, 2);
  // The rest of the line is kept as typed, with its comma and inner space, not split into
  // arguments.
  EXPECT_EQ(std::get<TypeCommand>(script[1].command).text, "Oui, 3");
  EXPECT_EQ(std::get<WaitCommand>(script[2].command).cycles, cycles_from_seconds(2));
  EXPECT_EQ(std::get<WaitCommand>(script[3].command).cycles, cycles_from_seconds(0.25));
  // All three units end up as machine cycles; a tick is converted by a whole multiple of
  // TICK_CYCLES.
  EXPECT_EQ(std::get<WaitCommand>(script[4].command).cycles, 4u * TICK_CYCLES);
  const auto joy = std::get<JoyCommand>(script[5].command);
  EXPECT_EQ(joy.x, -1);
  EXPECT_TRUE(joy.button1);
  // The line gives only one button, and the one left out counts as released.
  EXPECT_FALSE(joy.button2);
  EXPECT_EQ(std::get<DumpCommand>(script[6].command).file, "/games/run/title.png");
  EXPECT_EQ(std::get<DumpCommand>(script[7].command).file, "/games/run/dumps/v.bin");
  EXPECT_EQ(std::get<DumpCommand>(script[9].command).kind, DumpCommand::Kind::View);
  EXPECT_EQ(std::get<DumpCommand>(script[9].command).file, "/games/run/v.png");
}

TEST(HeadlessScript, AnUnreadableLineNamesFileLineAndWhatWasExpected) {
  // The full format is checked once: path, line number counted from 1, reason, then the offending
  // line. The checks below look only for the part that differs.
  EXPECT_EQ(error_of("key Enter\njump 3\n"), "/games/run/test.script:2: unknown command \"jump\": jump 3");
  EXPECT_NE(error_of("key Escape").find("unknown key name \"Escape\""), std::string::npos);
  EXPECT_NE(error_of("key Up 0").find(":1: expected a count"), std::string::npos);
  EXPECT_NE(error_of("wait soon").find("expected \"wait N\""), std::string::npos);
  EXPECT_NE(error_of("joy 2 0").find("between -1 and 1"), std::string::npos);
  // A nan compares false with both limits, so a test for "below -1 or above 1" would let it
  // through; it has to be refused all the same.
  EXPECT_NE(error_of("joy nan 0").find("between -1 and 1"), std::string::npos);
  for (const char* wait : {"wait inf", "wait nan", "wait -1", "wait -1ticks"}) {
    EXPECT_NE(error_of(wait).find("expected \"wait N\""), std::string::npos) << wait;
  }
  EXPECT_NE(error_of("shot").find("expected \"shot FILE\""), std::string::npos);
}

// A script is a file people send each other: it names the files it writes
// and the disks it reads inside its own folder, and waits no longer than a day.
TEST(HeadlessScript, FilesOutsideTheScriptsFolderAndEndlessWaitsAreRefused) {
  // Leaving the folder is refused wherever the ".." stands: "a/../../b.png" goes down one folder
  // and up two, ending in /games. "sub/.." stays inside but names the folder itself, not a file.
  for (const char* line : {"state ../outside.json", "audio /abs/path.wav", "shot a/../../b.png", "vram ..",
                           "state sub/..", "view /tmp/v.png", "disk ../disk2.img", "disk /media/floppy"}) {
    EXPECT_NE(error_of(line).find("expected a file name inside the script's folder"), std::string::npos) << line;
  }
  // The limit holds in each unit: 86400001ms is one millisecond over. 3e19 is more than 64 bits
  // can hold (about 1.8e19), so the limit must be applied before the number becomes an integer
  // count of cycles.
  for (const char* line : {"wait 86401", "wait 86400001ms", "wait 1574000ticks", "wait 3e19", "wait 3e19ticks"}) {
    EXPECT_NE(error_of(line).find("expected a wait of at most a day (86400 s)"), std::string::npos) << line;
  }
  EXPECT_EQ(std::get<WaitCommand>(parse("wait 86400")[0].command).cycles, cycles_from_seconds(86400));
  // Even a comment may not exceed the limit, so the length is checked although the line would
  // yield no command.
  EXPECT_NE(error_of("key a\n" + std::string(5000, '#')).find(":2: a line longer than 4096 bytes"), std::string::npos);
}

// A recording ends with its closing line; one without it was cut, and it
// plays to where it was cut, never a half line.
TEST(HeadlessScript, ACutRecordingPlaysToWhereItWasCut) {
  const std::string head = std::string(RECORDING_HEAD) + ", as a headless script.\nkey a\n";
  // The closing line is itself a comment and adds no command, so the count is two with or without
  // it.
  EXPECT_EQ(parse(head + "key b\n# The program ended with exit status 0.\n").size(), 2u);
  EXPECT_EQ(parse(head + "key b\n# The window ended the session here.\n").size(), 2u);
  EXPECT_EQ(parse(head + "key b\n").size(), 2u);
  // The text stops without a newline in the middle of the bytes, so this last line is dropped and
  // only "key a" is left.
  EXPECT_EQ(parse(head + "slot 3 0a1").size(), 1u);  // a half line is no error
  // Without the recording's head the same half line is an ordinary mistake and is reported.
  EXPECT_NE(error_of("key a\nslot 3 0a1").find("expected the saved game's bytes"), std::string::npos);
}

TEST(HeadlessScript, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  // The first line also ends in a carriage return, which must not become part of the key name.
  const auto script = parse("\xEF\xBB\xBFkey Enter\r\nkey a\n");
  ASSERT_EQ(script.size(), 2u);
  EXPECT_EQ(std::get<KeyCommand>(script[0].command).bytes, KeyBytes{0x0D});
  EXPECT_NE(error_of("key a\n\xEF\xBB\xBFkey a\n").find(":2: unknown command"), std::string::npos);
}

TEST(HeadlessScript, ALongBadLineIsEchoedCut) {
  const std::string long_word(10'000'000, 'x');
  // Each of these lines also breaks the limit of 4096 bytes, so the message has to stay short
  // whichever complaint comes first.
  for (const std::string& line : {"key " + long_word, long_word, "wait 1 " + long_word, "type \x01" + long_word}) {
    const std::string error = error_of(line);
    EXPECT_LT(error.size(), 300u) << error.substr(0, 300);
    EXPECT_NE(error.find("test.script:1: "), std::string::npos);
  }
  // A character of several bytes is never cut in two: here the 80th byte starts one.
  const std::string cut = error_of("jump " + std::string(74, 'a') + "\xC3\xA9 more");
  // "jump " is 5 bytes and the letters are 74, so the two-byte character would begin at byte 80
  // and lose its second half. The echo stops before it.
  EXPECT_NE(cut.find(std::string(74, 'a') + "..."), std::string::npos) << cut;
}

// The VM size of this process, in bytes.
std::uint64_t address_space_in_use() {
  // The first number in statm is the total size in pages, hence the multiplication by the page
  // size.
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
}

TEST(HeadlessHost, AHugeCountIsGivenOutPressByPress) {
  // With little room to grow, the presses must not be made before they are read.
  const auto few_presses_of_many = [] {
    // The limit is what is in use now plus 256 MiB. The script asks for 2147483647 presses, about
    // 2 GiB at one byte each, so a list of them made in advance could not be allocated.
    const rlimit room{address_space_in_use() + (256u << 20), RLIM_INFINITY};
    setrlimit(RLIMIT_AS, &room);
    Machine m({});
    HeadlessHost host(parse("key x 2147483647\n"));
    host.attach(m);
    for (int i = 0; i < 3; ++i) {
      if (dos_direct_input(m) != 'x') std::exit(1);
    }
    std::exit(0);
  };
  // The death test runs the lambda in a child process, so the memory limit does not reach the
  // other tests. A failed allocation would not end in status 0.
  EXPECT_EXIT(few_presses_of_many(), ::testing::ExitedWithCode(0), "");
}

TEST(HeadlessHost, FeedsOnePressPerIdlePollAndEndsWhenTheScriptIsUsedUp) {
  Machine m({});
  HeadlessHost host(parse("key Up 2\nwait 1\nkey a\n"));
  host.attach(m);
  std::vector<int> bytes;
  try {
    for (;;) {
      // The test is whether there is a byte, not whether it is nonzero, so the leading 0 of an
      // arrow key is recorded too.
      if (const auto b = dos_direct_input(m)) bytes.push_back(*b);
    }
  } catch (const ProgramExit& exit) {
    EXPECT_EQ(exit.status, 0);
  }
  EXPECT_EQ(bytes, (std::vector<int>{0, 0x48, 0, 0x48, 'a'}));
  // The wait passes in the machine's own time, and the presses add less than a hundredth of a
  // second to it.
  EXPECT_GE(m.now(), cycles_from_seconds(1));
  EXPECT_LT(m.now(), cycles_from_seconds(1.01));
}

TEST(HeadlessHost, JoyHoldsTheStickUntilTheNextJoy) {
  Machine m({});
  HeadlessHost host(parse("joy 1 -1 0 1\nkey a\n"));
  host.attach(m);
  // One poll is enough for the joy line to take effect.
  dos_direct_input(m);
  EXPECT_TRUE(m.game_port.joystick_b.connected);
  EXPECT_EQ(m.game_port.joystick_b.x, 1);
  EXPECT_TRUE(m.game_port.joystick_b.button2);
}

}  // namespace
}  // namespace vorn2
