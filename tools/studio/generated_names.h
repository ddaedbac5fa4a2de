#pragma once
#include <string>

namespace vorn2::studio {

// The names `extract` gives to what a game folder holds only by number, so
// that the sources and the checker's findings name things alike: persons by
// number (person_2), etats by index (etat_12), texts by number (text_5),
// flags by number (flag_23; flags 0-19 keep the engine's names), frames by
// number (frame_7; a person's portrait is named after the person) and
// animations by their picture number (animation_50).
std::string person_name(int number);
std::string etat_name(int index);
std::string text_name(int number);
std::string flag_name(int number);
std::string frame_name(int number, int persons);
std::string animation_name(int record);

}  // namespace vorn2::studio
