#include "frontend/common/saved_slots.h"

#include <fstream>
#include <iterator>

#include "core/save_state.h"

namespace vorn2 {

std::vector<SavedSlot> saved_slots(const std::filesystem::path& folder) {
  std::vector<SavedSlot> slots;
  for (int digit = 0; digit < SLOT_COUNT; ++digit) {
    const std::filesystem::path file = folder / slot_file_name(digit);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::ifstream in(file, std::ios::binary);
    if (!in) continue;
    SavedSlot slot{digit, {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()}, {}};
    slot.written = std::filesystem::last_write_time(file, ec);
    slots.push_back(std::move(slot));
  }
  return slots;
}

}  // namespace vorn2
