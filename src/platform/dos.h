#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/machine.h"

namespace vorn2 {

// DOS error codes the services report.
inline constexpr std::uint16_t DOS_FILE_NOT_FOUND = 2;
inline constexpr std::uint16_t DOS_PATH_NOT_FOUND = 3;
inline constexpr std::uint16_t DOS_TOO_MANY_FILES = 4;
inline constexpr std::uint16_t DOS_ACCESS_DENIED = 5;
inline constexpr std::uint16_t DOS_INVALID_HANDLE = 6;
inline constexpr std::uint16_t DOS_INSUFFICIENT_MEMORY = 8;
inline constexpr std::uint16_t DOS_WRITE_FAULT = 0x1D;

// What a DOS call hands back: carry set means `value` is an error code.
struct DosResult {
  bool carry = false;
  std::uint16_t value = 0;
};

// Files (INT 21h AH=3Dh, 3Ch, 3Fh, 40h, 3Eh). Names are plain names in the
// current directory; a read looks in the save folder first, then the game
// sources, ignoring case, in the folders' listings (made again when the
// program writes a file and when a read misses or finds its file gone). A
// created file replaces the old one when it is closed,
// and only if all of it reached the disk: otherwise the close fails with
// DOS_WRITE_FAULT and the old file stays as it was.
DosResult dos_open_read(Machine& m, std::string_view name);
DosResult dos_create(Machine& m, std::string_view name);
DosResult dos_read(Machine& m, std::uint16_t handle, std::uint8_t* dest, std::uint16_t count);
DosResult dos_write(Machine& m, std::uint16_t handle, const std::uint8_t* src, std::uint16_t count);
DosResult dos_close(Machine& m, std::uint16_t handle);
// Removes the files that runs killed while writing left in the save folder.
void remove_abandoned_files(const std::filesystem::path& save_folder);

// Memory (AH=48h): a block of `paragraphs` from the arena, its segment in value.
DosResult dos_allocate(Machine& m, std::uint16_t paragraphs);

// Console. Direct console input (AH=06h, DL=FFh): the waiting byte, or nothing.
std::optional<std::uint8_t> dos_direct_input(Machine& m);
// The direct console inputs that can only find nothing, made at once: while
// the buffer is empty and the host says it would do nothing, the polls that
// come before its next act and before the next timer tick pass as their
// simulated time alone. How many polls passed.
std::uint64_t dos_pass_empty_polls(Machine& m);
// Flush the keyboard buffer, then one direct console input (AH=0Ch, AL=06h).
void dos_flush_keyboard(Machine& m);
// String output up to "$" (AH=09h) and character output (AH=02h), to handle 1.
void dos_print_string(Machine& m, std::string_view text_with_dollar);
void dos_print_char(Machine& m, std::uint8_t c);

// Interrupt vectors (AH=35h, AH=25h).
FarProc dos_get_vector(Machine& m, std::uint8_t number);
void dos_set_vector(Machine& m, std::uint8_t number, FarProc proc);

// Terminate with a return code (AH=4Ch).
[[noreturn]] void dos_terminate(Machine& m, std::uint8_t status);

}  // namespace vorn2
