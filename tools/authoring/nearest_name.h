#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vorn2::authoring {

// "; did you mean \"sailor\"?" for the name of `known` nearest to `name` in
// letters changed, added or dropped, when it is near enough to be a slip
// (at most a third of the name's letters, and at least 2); else "".
std::string did_you_mean(std::string_view name, const std::vector<std::string_view>& known);

// The same over the keys of a map of names.
template <typename Map>
std::string did_you_mean_key(std::string_view name, const Map& names) {
  std::vector<std::string_view> known;
  for (const auto& entry : names) known.push_back(entry.first);
  return did_you_mean(name, known);
}

}  // namespace vorn2::authoring
