#pragma once
// tavlin-cli as a process of its own, for tests that signal it, hold its
// streams or watch what it takes.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tavlin::test {

// Starts tavlin-cli in `dir` with standard input and output on `in` and `out`
// (/dev/null when -1) and standard error into `dir`/.cli-err; returns its
// process id.
inline pid_t StartCli(const std::vector<std::string>& args, const std::filesystem::path& dir, int in = -1,
                      int out = -1) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::chdir(dir.c_str()) != 0) ::_exit(127);
    const int err = ::open(".cli-err", O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(err, STDERR_FILENO);
    ::dup2(in >= 0 ? in : ::open("/dev/null", O_RDONLY), STDIN_FILENO);
    ::dup2(out >= 0 ? out : ::open("/dev/null", O_WRONLY), STDOUT_FILENO);
    std::vector<char*> argv = {const_cast<char*>(TAVLIN_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(TAVLIN_CLI, argv.data());
    ::_exit(127);
  }
  return pid;
}

// The wait status of `pid` once it ends, with what it used in `usage`; nothing
// when it is still running after `limit`, and then it is killed.
inline std::optional<int> WaitAtMost(pid_t pid, std::chrono::seconds limit, rusage* usage = nullptr) {
  const auto giveUp = std::chrono::steady_clock::now() + limit;
  rusage ignored{};
  int status = 0;
  while (std::chrono::steady_clock::now() < giveUp) {
    if (::wait4(pid, &status, WNOHANG, usage ? usage : &ignored) == pid) return status;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return std::nullopt;
}

// Whether the process waits on something (state S in /proc).
inline bool Sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t name = line.rfind(')');
  return name != std::string::npos && line.size() > name + 2 && line[name + 2] == 'S';
}

// Waits, for up to a minute, until the process has been waiting for a while:
// it got as far as a call that blocks.
inline void AwaitBlocked(pid_t pid) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (int asleep = 0; asleep < 10 && std::chrono::steady_clock::now() < giveUp;) {
    asleep = Sleeping(pid) ? asleep + 1 : 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace tavlin::test
