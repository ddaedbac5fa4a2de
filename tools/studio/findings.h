#pragma once
#include <algorithm>
#include <string>
#include <vector>

namespace vorn2::studio {

// The checker's findings, one line each: "file: place: what" (or "file:
// what" for the file as a whole), each line once.
struct Findings {
  std::vector<std::string> lines;
  std::string kind;  // "warning" writes "file: warning: place: what"

  void add(const std::string& file, const std::string& place, const std::string& what) {
    const std::string line =
        file + ": " + (kind.empty() ? "" : kind + ": ") + (place.empty() ? "" : place + ": ") + what;
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
};

// A byte in hexadecimal as the findings write it: "7Fh".
inline std::string hex_byte(int value) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  return {DIGITS[value >> 4 & 0x0F], DIGITS[value & 0x0F], 'h'};
}

}  // namespace vorn2::studio
