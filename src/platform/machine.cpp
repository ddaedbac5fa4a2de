#include "platform/machine.h"

#include <unistd.h>

#include <algorithm>

#include "platform/bios.h"
#include "platform/dos.h"
#include "platform/game_source.h"
#include "platform/host.h"
#include "platform/ports.h"

namespace vorn2 {

namespace {

constexpr std::uint16_t LOWEST_ARENA_SEGMENT = 0x0100;
constexpr std::uint64_t REAL_TIME_MAX_LAG = 18 * std::uint64_t{TICK_CYCLES};

void write_to_stdout(std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(1, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // a closed or full output loses the rest, as on DOS
    done += static_cast<std::size_t>(n);
  }
}

std::uint16_t equipment_word(const MachineConfig& config) {
  // One floppy drive, and the initial video mode of the fitted card.
  std::uint16_t word = 0x0001;
  word |= config.video_card == VideoCard::Hercules ? 0x0030 : 0x0020;  // 80 x 25 monochrome or colour
  if (config.game_port) word |= EQUIPMENT_GAME_ADAPTER;
  return word;
}

}  // namespace

Machine::Machine(MachineConfig machine_config)
    : config(std::move(machine_config)),
      memory(CONVENTIONAL_BYTES, 0),
      heap(config.heap_bytes, 0),
      saved_files(config.save_folder),
      standard_output(write_to_stdout),
      video(make_adapter(config)),
      port_devices(0x400),
      wall_origin_(std::chrono::steady_clock::now()) {
  const std::uint32_t paragraphs =
      std::min<std::uint32_t>(config.dos_memory_kib * 64u, ARENA_END_SEGMENT - LOWEST_ARENA_SEGMENT);
  arena_next_segment = static_cast<std::uint16_t>(ARENA_END_SEGMENT - paragraphs);

  const std::uint16_t equipment = equipment_word(config);
  memory[EQUIPMENT_ADDRESS] = static_cast<std::uint8_t>(equipment & 0xFF);
  memory[EQUIPMENT_ADDRESS + 1] = static_cast<std::uint8_t>(equipment >> 8);

  attach_port(*this, 0x42, nullptr, [this](std::uint8_t v) { speaker.write_counter(v, now_); });
  attach_port(*this, 0x43, nullptr, [this](std::uint8_t v) { speaker.write_control(v, now_); });
  attach_port(
      *this, 0x61, [this] { return speaker.read_port_b(); }, [this](std::uint8_t v) { speaker.write_port_b(v, now_); });
  attach_port(
      *this, 0x201, [this] { return game_port.read(); }, [this](std::uint8_t) { game_port.write(); });
  if (video) {
    for (std::uint16_t port : video->ports()) port_devices[port & PORT_MASK].video = true;
  }
  game_sources = config.game_sources;
  if (game_sources.empty()) game_sources.push_back(folder_source(config.game_folder));
  remove_abandoned_files(config.save_folder);
}

Machine::~Machine() {
  // A file still being written when the program ends is abandoned, so the
  // file it would have replaced stays whole.
  for (DosHandle& h : handles) {
    if (!h.open || h.fd < 0) continue;
    ::close(h.fd);
    if (h.writing) {
      std::error_code ignored;
      std::filesystem::remove(h.temporary, ignored);
    }
  }
}

void Machine::sync_wall_clock() {
  const auto elapsed = std::chrono::steady_clock::now() - wall_origin_;
  const auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
  const auto wall = static_cast<std::uint64_t>(static_cast<double>(nanoseconds) * (PIT_HZ / 1e9));
  now_ = std::max(now_, wall);
  // After a long stall (a suspended process, a dragged window) the tick
  // catches up at most a second, instead of racing through the backlog.
  if (now_ > next_tick_ + REAL_TIME_MAX_LAG) {
    next_tick_ = now_ - now_ % TICK_CYCLES + TICK_CYCLES;
  }
}

void Machine::deliver_tick() {
  next_tick_ += TICK_CYCLES;
  ++ticks_;
  const FarProc& proc = vectors[0x1C];
  if (proc.handler) proc.handler(proc.context);
}

void Machine::deliver_due_ticks() {
  if (config.real_time) sync_wall_clock();
  if (now_ < next_tick_) {
    if (config.real_time && host && now_ >= next_slice_) {
      next_slice_ = now_ + REAL_TIME_SLICE;
      host->working(*this);
    }
    return;
  }
  // Each overdue tick runs at its own time, so that what its handler does
  // (the speaker) is stamped when it would have happened.
  in_tick_ = true;
  const std::uint64_t target = now_;
  while (next_tick_ <= target) {
    now_ = next_tick_;
    deliver_tick();
  }
  now_ = target;
  next_slice_ = now_ + REAL_TIME_SLICE;
  in_tick_ = false;
  if (host) host->busy(*this);
}

}  // namespace vorn2
