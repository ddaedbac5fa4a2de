#pragma once
#include <cstddef>

namespace vorn2::bench {

// The heap the program holds through operator new, as the allocator counts
// it (malloc_usable_size): from start_heap_peak on, the most it held beyond
// what it held then.
void start_heap_peak();
std::size_t heap_peak();

}  // namespace vorn2::bench
