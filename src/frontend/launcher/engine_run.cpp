#include "frontend/launcher/engine_run.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace vorn2 {

namespace {

// The signals that end the launcher, passed on to the engine so that the two
// end together; the launcher then ends as its engine did.
constexpr int PASSED_ON[] = {SIGTERM, SIGHUP, SIGINT};

volatile sig_atomic_t engine_pid = 0;

void pass_on(int signal) {
  if (engine_pid > 0) ::kill(engine_pid, signal);
}

sigset_t passed_on_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int s : PASSED_ON) sigaddset(&set, s);
  return set;
}

// In the child: the engine gets a TERM when the launcher dies by any means
// (a KILL included), and is not started at all when it has died already.
[[noreturn]] void become_engine(std::vector<char*>& argv, pid_t launcher, const sigset_t& mask) {
  ::prctl(PR_SET_PDEATHSIG, SIGTERM);
  if (::getppid() != launcher) ::_exit(128 + SIGTERM);
  for (const int s : PASSED_ON) ::signal(s, SIG_DFL);
  ::sigprocmask(SIG_SETMASK, &mask, nullptr);
  ::execv(argv[0], argv.data());
  ::_exit(127);
}

}  // namespace

std::optional<int> run_and_wait(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  if (::access(argv[0], X_OK) != 0) return std::nullopt;

  // The signals wait while the engine starts, so that none is lost between
  // the fork and the launcher knowing whom to pass it to.
  const sigset_t passed = passed_on_set();
  sigset_t before;
  ::sigprocmask(SIG_BLOCK, &passed, &before);
  struct sigaction action {};
  action.sa_handler = pass_on;
  sigemptyset(&action.sa_mask);
  for (const int s : PASSED_ON) ::sigaction(s, &action, nullptr);

  const pid_t launcher = ::getpid();
  const pid_t child = ::fork();
  if (child == 0) become_engine(argv, launcher, before);
  if (child < 0) {
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    return std::nullopt;
  }
  engine_pid = child;
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return std::nullopt;
  }
  engine_pid = 0;
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace vorn2
