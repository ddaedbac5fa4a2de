#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>

namespace vorn2::fuzz {

// A folder of this process's own under the system's temporary folder (TMPDIR),
// so that parallel fuzzing jobs never share a file; removed when the process
// ends normally.
class ProcessFolder {
 public:
  // An empty folder, then what `prepare` puts in it.
  ProcessFolder(const std::string& purpose, const std::function<void(const ProcessFolder&)>& prepare);
  ~ProcessFolder();
  ProcessFolder(const ProcessFolder&) = delete;
  ProcessFolder& operator=(const ProcessFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Replaces the file `name` with `bytes`.
  void write(const std::string& name, std::span<const std::uint8_t> bytes) const;
  void write(const std::string& name, const std::string& text) const;
  // Makes `name` a symbolic link to the file `target` of the same folder.
  void link(const std::string& name, const std::string& target) const;
  // Removes everything the folder holds.
  void clear() const;

 private:
  std::filesystem::path path_;
};

}  // namespace vorn2::fuzz
