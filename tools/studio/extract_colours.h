#pragma once
#include <map>
#include <string>

#include "authoring/verbatim.h"

namespace vorn2::studio {

// colours.toml for the five colour-table files (by adapter letter, each as
// stored), and the files the sources cannot say (a byte above 15, or a file
// of another size than 64 bytes) to keep as stored.
struct ExtractedColours {
  std::string source;
  std::map<char, authoring::Bytes> kept;
};

ExtractedColours extract_colours(const std::map<char, authoring::Bytes>& files);

}  // namespace vorn2::studio
