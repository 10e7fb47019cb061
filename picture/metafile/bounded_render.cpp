#include "picture/metafile/bounded_render.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "picture/metafile/render_answer.h"
#include "base/error.h"
#include "base/file_descriptor.h"

extern char** environ;

namespace tavlin {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);
constexpr size_t kMaxMessageLines = 16;
constexpr size_t kMaxMessageBytes = 16 << 10;
// What the renderer program holds before it draws: its code, its libraries' data.
constexpr size_t kProgramBytes = size_t(64) << 20;

struct Usage {
  std::chrono::milliseconds processorTime{0};
  size_t residentBytes = 0;
};

// The renderer's processor time and resident memory, from /proc/PID/stat; zeros once
// it is gone.
Usage UsageOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const size_t name = text.rfind(')');
  if (name == std::string::npos) return {};
  std::istringstream fields(text.substr(name + 1));
  // From the state (field 3): user and system time are fields 14 and 15, the
  // resident pages field 24.
  std::string field;
  long long user = 0, system = 0, pages = 0;
  for (int i = 3; i <= 24 && fields >> field; ++i) {
    if (i == 14) user = std::stoll(field);
    if (i == 15) system = std::stoll(field);
    if (i == 24) pages = std::stoll(field);
  }
  const long ticks = sysconf(_SC_CLK_TCK);
  return {std::chrono::milliseconds((user + system) * 1000 / (ticks > 0 ? ticks : 100)),
          size_t(pages) * size_t(sysconf(_SC_PAGESIZE))};
}

std::string Megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

std::string OverTime(const RenderBudget& budget) {
  return "drawing it took more than " + std::to_string(budget.processorTime.count()) +
         " s of processor time, over the time budget";
}

std::string OverMemory(const RenderBudget& budget) {
  return "drawing it needed more than " + Megabytes(budget.bytes) + " of memory, over the memory budget";
}

std::string CannotStart(const std::string& renderer, int error) {
  return "the metafile renderer " + renderer + " cannot start (" + std::strerror(error) + ")";
}

// The request as the renderer's standard input: a file in memory, so that writing
// it never waits for the renderer to read.
FileDescriptor RequestFile(const RenderRequest& request, const std::string& renderer) {
  FileDescriptor file(memfd_create("tavlin-metafile-request", MFD_CLOEXEC));
  if (file.get() < 0) throw Error(CannotStart(renderer, errno));
  const std::vector<uint8_t> encoded = EncodeRequest(request);
  if (!WriteAll(file.get(), encoded)) throw Error(CannotStart(renderer, errno));
  if (lseek(file.get(), 0, SEEK_SET) != 0) throw Error(CannotStart(renderer, errno));
  return file;
}

// The parent's side: the renderer's output read under the budget's watch. The
// renderer is killed and reaped however the reading ends.
class Child {
 public:
  Child(pid_t pid, int fd, int errors, const RenderBudget& budget, size_t requestBytes)
      : pid_(pid),
        fd_(fd),
        errors_(errors),
        budget_(budget),
        residentLimit_(budget.bytes + requestBytes + kProgramBytes),
        deadline_(std::chrono::steady_clock::now() + 3 * budget.processorTime) {}
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() {
    close(fd_);
    close(errors_);
    if (!reaped_) {
      kill(pid_, SIGKILL);
      reap();
    }
  }

  // What the renderer wrote to standard output and error, a line each.
  std::vector<std::string> messages() {
    readErrors();
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < errorText_.size() && lines.size() < kMaxMessageLines) {
      const size_t end = std::min(errorText_.find('\n', start), errorText_.size());
      if (end > start) lines.push_back(errorText_.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  // Fills `data` from the renderer's answer; false when the answer ends first.
  bool read(void* data, size_t size) {
    auto* at = static_cast<char*>(data);
    while (size > 0) {
      if (!waitForOutput()) return false;
      const ssize_t n = ::read(fd_, at, size);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      at += n;
      size -= size_t(n);
    }
    return true;
  }

  // Why the renderer ended without its answer: its limits (an allocation refused at
  // the memory budget ends it with kOverMemoryStatus), an interruption or a crash (under the sanitizers a crash is an exit with their report).
  std::string howItEnded() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      reap();
    }
    if (WIFEXITED(status_) && WEXITSTATUS(status_) == kOverMemoryStatus) return OverMemory(budget_);
    if (!WIFSIGNALED(status_)) return "the metafile library crashed on it";
    const int signal = WTERMSIG(status_);
    // SIGXCPU at the processor-time limit, SIGKILL a second after it.
    if (signal == SIGXCPU || (signal == SIGKILL && killedByLimit_)) return OverTime(budget_);
    if (signal == SIGINT || signal == SIGTERM) return "drawing it was interrupted";
    return std::string("the metafile library crashed on it (") + strsignal(signal) + ")";
  }

 private:
  // Waits until output is ready, checking the budgets meanwhile; false once the
  // renderer has ended and left nothing more to read.
  bool waitForOutput() {
    for (;;) {
      checkBudget();
      pollfd ready[2] = {{fd_, POLLIN, 0}, {errors_, POLLIN, 0}};
      const int n = poll(ready, 2, int(kPollInterval.count()));
      if (ready[1].revents) readErrors();
      if (ready[0].revents) return true;
      if (n < 0 && errno != EINTR) return false;
      // The renderer's end is known by its exit too, should another process hold
      // the pipe open.
      if (!reaped_ && waitpid(pid_, &status_, WNOHANG) == pid_) reaped_ = true;
      if (reaped_) return poll(ready, 1, 0) > 0;
    }
  }

  // Takes what is in the error pipe now (it does not block), keeping the first
  // kMaxMessageBytes.
  void readErrors() {
    char buffer[4096];
    for (ssize_t n; (n = ::read(errors_, buffer, sizeof buffer)) > 0;)
      errorText_.append(buffer, std::min(size_t(n), kMaxMessageBytes - std::min(kMaxMessageBytes, errorText_.size())));
  }

  // The renderer holds itself to its limits; this watch tells the budget it broke
  // by name and holds the memory budget where the address sanitizer leaves no
  // address-space limit.
  void checkBudget() {
    if (reaped_) return;
    const Usage usage = UsageOf(pid_);
    if (usage.processorTime >= budget_.processorTime) killedByLimit_ = true;
    std::string over;
    if (usage.processorTime > budget_.processorTime)
      over = OverTime(budget_);
    else if (std::chrono::steady_clock::now() > deadline_)
      over = "drawing it took more than " + std::to_string((3 * budget_.processorTime).count()) +
             " s, over the time budget";
    else if (usage.residentBytes > residentLimit_)
      over = OverMemory(budget_);
    if (!over.empty()) throw Error(over);
  }

  void reap() {
    while (waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
    }
    reaped_ = true;
  }

  pid_t pid_;
  int fd_;
  int errors_;
  std::string errorText_;
  RenderBudget budget_;
  size_t residentLimit_;
  std::chrono::steady_clock::time_point deadline_;
  bool killedByLimit_ = false;  // its processor time was seen at the budget
  bool reaped_ = false;
  int status_ = 0;
};

// Starts the renderer with the request on standard input, its standard output and
// error into `errors` and its answer into `answer`; returns its process.
pid_t Spawn(const std::string& renderer, const RenderBudget& budget, int request, int answer, int errors) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, request, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&actions, errors, STDERR_FILENO);
  posix_spawn_file_actions_adddup2(&actions, answer, kAnswerDescriptor);
  // No signal blocked or ignored: Ctrl+C and kill end the drawing at once, whatever
  // the thread that starts it has blocked.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string seconds = std::to_string(budget.processorTime.count()), bytes = std::to_string(budget.bytes);
  std::string program = renderer;
  char* argv[] = {program.data(), seconds.data(), bytes.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, renderer.c_str(), &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) throw Error(CannotStart(renderer, error));
  return pid;
}

}  // namespace

std::string MetafileRenderer() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path);
  const std::string self(path, size_t(std::clamp<ssize_t>(n, 0, sizeof path)));
  const std::string folder = self.substr(0, self.rfind('/') + 1);
  const std::string beside = folder + "tavlin-metafile-renderer";
  return access(beside.c_str(), X_OK) == 0 ? beside : folder + TAVLIN_INSTALLED_RENDERER;
}

// Descriptors one render holds: five while the renderer starts (the request file and
// both ends of two pipes), two while it draws (the answer and the messages).
Bitmap RenderWithinBudget(const RenderRequest& request, std::vector<std::string>& messages,
                          const RenderBudget& budget, const std::string& renderer) {
  FileDescriptor file = RequestFile(request, renderer);
  int fds[2], errors[2];
  if (pipe2(fds, O_CLOEXEC) != 0) throw Error(CannotStart(renderer, errno));
  FileDescriptor answer(fds[0]), answerEnd(fds[1]);
  if (pipe2(errors, O_CLOEXEC) != 0) throw Error(CannotStart(renderer, errno));
  FileDescriptor messagesIn(errors[0]), messagesEnd(errors[1]);
  fcntl(messagesIn.get(), F_SETFL, O_NONBLOCK);
  const pid_t pid = Spawn(renderer, budget, file.get(), answerEnd.get(), messagesEnd.get());
  file.reset();
  answerEnd.reset();
  messagesEnd.reset();
  Child child(pid, answer.release(), messagesIn.release(), budget, request.bytes.size());
  struct Collect {  // the messages, however the render ends
    Child& child;
    std::vector<std::string>& messages;
    ~Collect() {
      for (std::string& m : child.messages()) messages.push_back(std::move(m));
    }
  } collect{child, messages};
  uint8_t outcome = 0;
  if (!child.read(&outcome, 1)) throw Error(child.howItEnded());
  if (outcome != kPicture) {
    uint32_t length = 0;
    std::string text;
    if (child.read(&length, 4)) {
      text.resize(std::min<uint32_t>(length, kMaxMessageBytes));
      if (!child.read(text.data(), text.size())) throw Error(child.howItEnded());
    }
    if (outcome == kFailure) throw Error(text);
    if (outcome == kNoMemory) throw Error(OverMemory(budget));
    throw Error("the metafile library drew nothing");
  }
  int32_t size[2] = {0, 0};
  if (!child.read(size, sizeof size)) throw Error(child.howItEnded());
  if (size[0] != request.width || size[1] != request.height) throw Error("the metafile library drew nothing");
  Bitmap picture(request.width, request.height);
  std::vector<uint32_t> row(static_cast<size_t>(request.width));
  for (int y = 0; y < request.height; ++y) {
    if (!child.read(row.data(), row.size() * 4)) throw Error(child.howItEnded());
    for (int x = 0; x < request.width; ++x) picture.setPixel(x, y, ColorRef{row[size_t(x)]});
  }
  return picture;
}

}  // namespace tavlin
