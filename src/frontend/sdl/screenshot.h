#pragma once
#include <filesystem>

namespace vorn2 {

// The first free name of the form vorn2-shot-NNN.png in `folder`, counting
// from 001, so that a new screenshot never replaces an earlier one.
std::filesystem::path next_screenshot_path(const std::filesystem::path& folder);

}  // namespace vorn2
