#pragma once
#include <functional>
#include <string>
#include <vector>

#include "authoring/verbatim.h"
#include "findings.h"

namespace vorn2::studio {

// Looks at each message for what the engine relies on: glyph codes 32-230,
// colour bytes 38h-47h or 70h-7Fh, rows 40h-58h and columns 41h-68h, codes
// whose bytes lie inside the message, and a colour code whose byte 7Fh also
// ends the message in the index and so numbers the messages after it one
// later. `name` names message i (from 0).
void check_messages(const std::vector<authoring::Bytes>& messages, const std::string& file,
                    const std::function<std::string(int)>& name, Findings& findings);

}  // namespace vorn2::studio
