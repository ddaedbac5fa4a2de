#pragma once
#include <string>
#include <string_view>

#include "platform/host.h"
#include "platform/machine.h"

namespace vorn2 {

// What to tell the player when the program could not open or create `name`:
// the file and the places it was looked for in (the save folder, then each
// game source, those put in while the program runs too), for example
// "cannot find texte3.bin in /saves or /game".
std::string file_failure(const Machine& machine, std::string_view name, FileAccess access);

}  // namespace vorn2
