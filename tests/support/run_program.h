/*
 * Starts one of the built programs as a child process, waits for it to end and returns its exit
 * status with all it wrote. Output goes to two files in a temporary folder, not through pipes, so
 * a child that writes a lot cannot stall on a full pipe. The files are read back only after the
 * wait.
 */
#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

extern char** environ;

namespace vorn2::test {

struct ProgramRun {
  // Stays -1 when the program could not be started or was ended by a signal; otherwise its exit
  // code, 0 to 255.
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string bin_path(const std::string& program) { return std::string(VORN2_BIN_DIR) + "/" + program; }

// Runs one of the built programs with its output captured and its standard
// input read from `input`.
inline ProgramRun run_program(const std::string& program, const std::vector<std::string>& args,
                              const std::string& input = "/dev/null") {
  TempFolder capture;
  const std::string out_file = (capture / "out").string();
  const std::string err_file = (capture / "err").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, input.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<std::string> all{bin_path(program)};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, so it must not change from here until the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  ProgramRun run;
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  auto slurp = [](const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  };
  // If the start failed before the files were made, both texts come out empty.
  run.out = slurp(out_file);
  run.err = slurp(err_file);
  return run;
}

}  // namespace vorn2::test
