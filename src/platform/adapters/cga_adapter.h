#pragma once
#include <cstdint>

#include "platform/adapters/banked_adapter.h"

namespace vorn2 {

// A CGA with its monitor, in the 640 x 200 two-colour mode 06h: one bit a
// pixel, even rows from offset 0 and odd rows from 2000h, lit pixels white on
// black. The 16 KB of memory answer throughout the 32 KB window at B800h.
class CgaAdapter final : public BankedAdapter<0x4000> {
 public:
  CgaAdapter();

  RgbImage render() const override;
};

}  // namespace vorn2
