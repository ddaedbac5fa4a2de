#include "platform/adapters/ega_adapter.h"
#include "platform/machine.h"

namespace vorn2 {

std::unique_ptr<Adapter> make_adapter(VideoCard card) {
  switch (card) {
    case VideoCard::Ega: return std::make_unique<EgaAdapter>();
  }
  return nullptr;
}

}  // namespace vorn2
