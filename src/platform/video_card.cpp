/*
 * Matches the display letter by its exact code, so a small 'c' gets the EGA like any unknown
 * letter.
 */
#include "platform/video_card.h"

namespace vorn2 {

VideoCard video_card_for_letter(char letter) {
  switch (letter) {
    case 'C': return VideoCard::Cga;
    case 'A': return VideoCard::Pc1512;
    case 'T': return VideoCard::Tandy;
    case 'H': return VideoCard::Hercules;
    default: return VideoCard::Ega;
  }
}

}  // namespace vorn2
