#pragma once
#include <cstdint>

#include "platform/adapters/banked_adapter.h"

namespace vorn2 {

// The Tandy graphics with its colour monitor, in the 320 x 200 sixteen-colour
// mode 09h: 32 KB at B800h, two pixels a byte (the left one in the high
// nibble), 160 bytes a row, row y in bank y mod 4 of four banks of 2000h
// bytes. The palette is the one the mode set leaves: the sixteen RGBI colours.
class TandyAdapter final : public BankedAdapter<0x8000> {
 public:
  TandyAdapter();

  RgbImage render() const override;
};

}  // namespace vorn2
