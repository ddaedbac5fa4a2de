/*
 * Builds the adapter for the configured video card and passes its ownership to the caller.
 */
#include "platform/adapters/cga_adapter.h"
#include "platform/adapters/ega_adapter.h"
#include "platform/adapters/hercules_adapter.h"
#include "platform/adapters/pc1512_adapter.h"
#include "platform/adapters/tandy_adapter.h"
#include "platform/machine.h"

namespace vorn2 {

std::unique_ptr<Adapter> make_adapter(const MachineConfig& config) {
  switch (config.video_card) {
    case VideoCard::Ega: return std::make_unique<EgaAdapter>();
    case VideoCard::Cga: return std::make_unique<CgaAdapter>();
    case VideoCard::Pc1512: return std::make_unique<Pc1512Adapter>();
    case VideoCard::Tandy: return std::make_unique<TandyAdapter>();
    // The phosphor setting reaches this card alone; the others are built without options.
    case VideoCard::Hercules: return std::make_unique<HerculesAdapter>(config.phosphor);
  }
  // A card value that matches no case gives a null pointer.
  return nullptr;
}

}  // namespace vorn2
