#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/clock.h"
#include "platform/dos_names.h"
#include "platform/game_port.h"
#include "platform/game_source.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace vorn2 {

class Host;

// The display card fitted in the simulated PC.
enum class VideoCard { Ega, Cga, Pc1512, Tandy, Hercules };

// The phosphor colour of the monochrome monitor on the Hercules card.
enum class Phosphor { Amber, Green, White };

struct MachineConfig {
  std::filesystem::path game_folder = ".";  // the DOS current directory
  // Where the game's files are read from, in order, after the save folder:
  // folders, archives, disk images; none means the game folder alone.
  std::vector<std::shared_ptr<const GameSource>> game_sources;
  std::filesystem::path save_folder = ".";  // where created files go
  std::uint32_t dos_memory_kib = 560;       // free conventional memory for AH=48h
  std::uint32_t heap_bytes = 57344;         // the program's own heap
  bool game_port = false;                   // game adapter bit of the equipment word
  bool real_time = false;                   // clock follows the wall clock
  VideoCard video_card = VideoCard::Ega;
  Phosphor phosphor = Phosphor::Amber;
};

// An interrupt vector: a handler and the state it was installed with.
struct FarProc {
  void (*handler)(void* context) = nullptr;
  void* context = nullptr;
  bool operator==(const FarProc&) const = default;
};

// Raised by the DOS terminate service; the host catches it where the program
// was started, so that one process can run the program more than once.
struct ProgramExit {
  int status;
};

// One open DOS file handle.
struct DosHandle {
  bool open = false;
  int fd = -1;
  bool writing = false;
  // A file read from an archive or a disk image: its bytes, and how many of
  // them were read.
  std::vector<std::uint8_t> packed;
  std::size_t packed_read = 0;
  bool write_failed = false;
  std::filesystem::path temporary;  // the file being written
  std::filesystem::path target;     // what it replaces on close
};

inline constexpr std::uint32_t CONVENTIONAL_BYTES = 0xA0000;  // 640 KiB
inline constexpr std::uint16_t ARENA_END_SEGMENT = 0xA000;
inline constexpr int DOS_HANDLE_COUNT = 20;
inline constexpr int FIRST_FILE_HANDLE = 5;  // 0..4 are the standard devices

// In real time, how long the program may work between ticks before the host
// hears of it (Host::working): 8 ms of the wall clock.
inline constexpr std::uint64_t REAL_TIME_SLICE = PIT_HZ / 125;

// One simulated PC: clock and tick interrupt, keyboard buffer, memory, DOS
// files, ports and the devices behind them. The platform services are the free
// functions of the dos_, bios_, port_ and memory_ headers.
class Machine {
 public:
  explicit Machine(MachineConfig config);
  ~Machine();
  Machine(const Machine&) = delete;
  Machine& operator=(const Machine&) = delete;

  // Runs every timer tick that has fallen due (only while interrupts are on).
  // Every platform service calls this first; while no tick is due it is one
  // comparison. With interrupts disabled nothing can fall due, and the clock
  // is left alone: the game port's timing loops read the port many thousand
  // times.
  void service() {
    if (interrupts_enabled && !in_tick_ && (config.real_time || now_ >= next_tick_)) deliver_due_ticks();
  }
  // Lets simulated time pass, delivering the ticks on the way.
  void advance(std::uint64_t cycles) {
    now_ += cycles;
    service();
  }
  std::uint64_t now() const { return now_; }
  // The machine time at which the next timer tick falls due.
  std::uint64_t next_tick() const { return next_tick_; }
  std::uint64_t ticks_delivered() const { return ticks_; }
  // The wall-clock moment of power-on, from which real-time mode counts.
  std::chrono::steady_clock::time_point wall_origin() const { return wall_origin_; }
  // Real-time mode: the wall-clock time of `pause` passes the machine by, as
  // if it had been switched off meanwhile (a host's pause).
  void skip_wall_time(std::chrono::steady_clock::duration pause) { wall_origin_ += pause; }

  MachineConfig config;
  Host* host = nullptr;

  bool interrupts_enabled = true;
  std::array<FarProc, 256> vectors{};

  Keyboard keyboard;

  // Conventional memory 0..9FFFFh (the BIOS data area included).
  std::vector<std::uint8_t> memory;
  std::uint16_t arena_next_segment = 0;  // next free paragraph for AH=48h

  // The program's heap.
  std::vector<std::uint8_t> heap;
  std::size_t heap_used = 0;

  std::array<DosHandle, DOS_HANDLE_COUNT> handles{};
  // The game sources the DOS reads look in, after the save folder: those of
  // the configuration, and any put in while the program runs.
  std::vector<std::shared_ptr<const GameSource>> game_sources;
  // The save folder's files, as the reads last listed them.
  DosFolder saved_files;

  // Where DOS handle 1 (standard output) goes.
  std::function<void(std::span<const std::uint8_t>)> standard_output;

  Speaker speaker;
  GamePort game_port;
  std::unique_ptr<Adapter> video;
  std::uint16_t cursor_shape = 0;

  // Port handlers by port number; ports without one read FFh and ignore writes.
  // The video adapter's own ports reach it directly, unless a handler is
  // attached over them.
  struct PortDevice {
    std::function<std::uint8_t()> in;
    std::function<void(std::uint8_t)> out;
    bool video = false;
  };
  std::vector<PortDevice> port_devices;

 private:
  void sync_wall_clock();
  void deliver_due_ticks();
  void deliver_tick();

  std::uint64_t now_ = 0;
  std::uint64_t next_tick_ = TICK_CYCLES;
  std::uint64_t next_slice_ = REAL_TIME_SLICE;
  std::uint64_t ticks_ = 0;
  bool in_tick_ = false;
  std::chrono::steady_clock::time_point wall_origin_;
};

// The adapter for the configured card and monitor, fitted by the machine at power-on.
std::unique_ptr<Adapter> make_adapter(const MachineConfig& config);

}  // namespace vorn2
