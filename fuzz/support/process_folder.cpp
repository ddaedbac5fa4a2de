/*
 * Keeps a scratch folder named after its purpose and the process id, emptied when made and deleted
 * when destroyed. Targets rewrite their input here before each run, and links let one written file
 * appear under several names.
 */
#include "support/process_folder.h"

#include <unistd.h>

#include <fstream>

namespace vorn2::fuzz {

namespace fs = std::filesystem;

ProcessFolder::ProcessFolder(const std::string& purpose, const std::function<void(const ProcessFolder&)>& prepare)
    : path_(fs::temp_directory_path() / ("vorn2-fuzz-" + purpose + "-" + std::to_string(::getpid()))) {
  // Process ids get reused, so a killed run's leftovers may be here.
  fs::remove_all(path_);
  fs::create_directories(path_);
  prepare(*this);
}

ProcessFolder::~ProcessFolder() {
  // With an error code, a failed removal does not throw out of the destructor.
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void ProcessFolder::write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  const fs::path file = path_ / name;
  fs::remove(file);  // a link made by link() is replaced, not written through
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void ProcessFolder::write(const std::string& name, const std::string& text) const {
  write(name, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void ProcessFolder::link(const std::string& name, const std::string& target) const {
  const fs::path file = path_ / name;
  fs::remove(file);
  // A bare target name resolves within this folder.
  fs::create_symlink(target, file);
}

void ProcessFolder::clear() const {
  for (const fs::directory_entry& entry : fs::directory_iterator(path_)) fs::remove_all(entry.path());
}

}  // namespace vorn2::fuzz
