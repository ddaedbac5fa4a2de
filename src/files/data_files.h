#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "core/data_file_names.h"

namespace vorn2 {

struct Engine;

// Puts the ASCII digit of the current chapter at `position` of `name`.
void put_chapter_digit(const Engine& e, std::string& name, std::size_t position);

// Opens a data file for reading; shows the disk-error prompt and retries until it opens.
std::uint16_t open_data_file(Engine& e, const std::string& name);
// One DOS read of at most `count` bytes; the number of bytes read, 0 when the read fails.
std::uint16_t read_data(Engine& e, std::uint16_t handle, std::uint8_t* dest, std::uint16_t count);
// Clears the text window, prints the two prompt lines and waits for a key.
void show_disk_error(Engine& e);
// The chapter digit at position 5 (except in the title picture's name, which
// stays "garde0.bin" whatever the chapter), then the header and up to 33000
// bytes into picture_file_buffer.
void load_picture_file(Engine& e, std::string name);

inline constexpr int DATA_FILE_HEADER_BYTES = 5;

}  // namespace vorn2
