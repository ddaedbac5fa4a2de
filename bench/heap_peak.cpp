#include "heap_peak.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace vorn2::bench {

namespace {
std::size_t held = 0;
std::size_t peak = 0;
std::size_t at_start = 0;
}  // namespace

void start_heap_peak() {
  at_start = held;
  peak = held;
}

std::size_t heap_peak() { return peak - at_start; }

}  // namespace vorn2::bench

// Every operator new and delete of the program comes here: the array, sized
// and non-throwing forms of the library call these two.
void* operator new(std::size_t bytes) {
  void* p = std::malloc(bytes == 0 ? 1 : bytes);
  if (!p) throw std::bad_alloc();
  vorn2::bench::held += malloc_usable_size(p);
  vorn2::bench::peak = std::max(vorn2::bench::peak, vorn2::bench::held);
  return p;
}

void operator delete(void* p) noexcept {
  if (!p) return;
  vorn2::bench::held -= malloc_usable_size(p);
  std::free(p);
}

void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
