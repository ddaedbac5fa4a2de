#pragma once
#include <string>
#include <vector>

namespace vorn2::studio {

// The checker's findings, one line each: "file: place: what" (or "file:
// what" for the file as a whole).
struct Findings {
  std::vector<std::string> lines;

  void add(const std::string& file, const std::string& place, const std::string& what) {
    lines.push_back(file + ": " + (place.empty() ? "" : place + ": ") + what);
  }
};

// A byte in hexadecimal as the findings write it: "7Fh".
std::string hex_byte(int value);

}  // namespace vorn2::studio
