#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

namespace {

bool on_memory_file_system(const std::filesystem::path& folder) {
  struct statfs s {};
  if (statfs(folder.c_str(), &s) != 0 || access(folder.c_str(), W_OK) != 0) return false;
  return s.f_type == TMPFS_MAGIC || s.f_type == RAMFS_MAGIC;
}

// A writable folder on a memory file system: the temporary folder when it is
// one, else /dev/shm or the user's runtime folder; none when the machine has none.
std::optional<std::filesystem::path> memory_folder() {
  std::error_code ignored;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
  if (!temporary.empty() && on_memory_file_system(temporary)) return temporary;
  if (on_memory_file_system("/dev/shm")) return "/dev/shm";
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime && *runtime && on_memory_file_system(runtime)) {
    return runtime;
  }
  return std::nullopt;
}

}  // namespace

// The benchmarks that write files (saved games, the checkpoint, built game
// folders) write them into the temporary folder. It is put on a memory file
// system where there is one, so that a slow disk's sync does not count as
// the engine's time; the folder used is in the report's context.
int main(int argc, char** argv) {
  if (const auto folder = memory_folder()) setenv("TMPDIR", folder->c_str(), 1);
  std::error_code ignored;
  const std::filesystem::path temporary = std::filesystem::temp_directory_path(ignored);
  benchmark::AddCustomContext("temporary_folder", temporary.string());
  benchmark::AddCustomContext("temporary_folder_in_memory", on_memory_file_system(temporary) ? "yes" : "no");
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
