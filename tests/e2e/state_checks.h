#pragma once
#include <nlohmann/json.hpp>

#include <array>
#include <vector>

namespace vorn2::test {

// The numbers of the flags that a "state" dump shows set.
inline std::vector<int> set_flags(const nlohmann::json& state, const char* field = "story_flags") {
  std::vector<int> set;
  for (std::size_t i = 0; i < state[field].size(); ++i) {
    if (state[field][i] != 0) set.push_back(static_cast<int>(i));
  }
  return set;
}

// (first_etat, met, step) of person n (1..20) in a "state" dump.
inline std::array<int, 3> person(const nlohmann::json& state, int n) {
  const auto& p = state["persons"][static_cast<std::size_t>(n - 1)];
  return {p["first_etat"].get<int>(), p["met"].get<int>(), p["step"].get<int>()};
}

// The story position of a "state" dump: everything a talk or a chapter can change.
inline nlohmann::json story_position(const nlohmann::json& state) {
  nlohmann::json p;
  for (const char* field : {"chapter", "current_person", "current_step", "current_etat", "persons_met", "last_picture",
                            "last_picture_x", "last_picture_y", "last_text", "story_flags", "persons"}) {
    p[field] = state[field];
  }
  return p;
}

}  // namespace vorn2::test
