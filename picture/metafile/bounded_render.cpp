#include "picture/metafile/bounded_render.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <exception>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "screen/error.h"

namespace tavlin {
namespace {

// What the child sends: one of these, then for kPicture its width, height and rows of
// ColorRef values; for the others a message length and the message.
enum Outcome : uint8_t { kPicture, kFailure, kNoMemory, kNothingDrawn };

constexpr auto kPollInterval = std::chrono::milliseconds(10);
// A render always computes, so a child that takes no processor time for this long is
// stuck: a lock that another thread of the parent held at the fork (the allocator's,
// a library's) stays locked in the child. It is tried again, a few times.
constexpr auto kStallTime = std::chrono::seconds(2);
constexpr int kAttempts = 3;
struct Stalled {};
constexpr size_t kMaxMessageLines = 16;
constexpr size_t kMaxMessageBytes = 16 << 10;

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    at += n;
    size -= size_t(n);
  }
  return true;
}

bool SendMessage(int fd, Outcome outcome, const std::string& text) {
  const auto length = uint32_t(text.size());
  return WriteAll(fd, &outcome, 1) && WriteAll(fd, &length, 4) && WriteAll(fd, text.data(), length);
}

bool SendSurface(int fd, cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  const int32_t size[2] = {cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const Outcome outcome = kPicture;
  if (!WriteAll(fd, &outcome, 1) || !WriteAll(fd, size, sizeof size)) return false;
  std::vector<uint32_t> row(static_cast<size_t>(size[0]));
  for (int y = 0; y < size[1]; ++y) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
    for (size_t x = 0; x < row.size(); ++x) row[x] = SurfacePixelOnWhite(pixels[x], alpha).value;
    if (!WriteAll(fd, row.data(), row.size() * 4)) return false;
  }
  return true;
}

// The child: draws, sends what came of it, and leaves without running anything of
// the parent's (no exit handlers, no destructors of its objects).
[[noreturn]] void RunChild(int fd, int errors, const std::function<CairoSurface()>& render) {
  // Ctrl+C and kill end the drawing at once rather than setting the parent's flags.
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGINT);
  sigaddset(&stopping, SIGTERM);
  pthread_sigmask(SIG_UNBLOCK, &stopping, nullptr);
  dup2(errors, STDERR_FILENO);
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);
  bool sent = false;
  try {
    const CairoSurface surface = render();
    sent = surface && cairo_surface_status(surface.get()) == CAIRO_STATUS_SUCCESS
               ? SendSurface(fd, surface.get())
               : SendMessage(fd, kNothingDrawn, "");
  } catch (const Error& e) {
    sent = SendMessage(fd, kFailure, e.what());
  } catch (const std::bad_alloc&) {
    sent = SendMessage(fd, kNoMemory, "");
  } catch (const std::exception& e) {
    sent = SendMessage(fd, kFailure, std::string("drawing it failed (") + e.what() + ")");
  }
  _exit(sent ? 0 : 1);
}

struct Usage {
  std::chrono::milliseconds processorTime{0};
  size_t residentBytes = 0;
};

// The child's processor time and resident memory, from /proc/PID/stat; zeros once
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

size_t OwnResidentBytes() {
  std::ifstream file("/proc/self/statm");
  size_t pages = 0, resident = 0;
  file >> pages >> resident;
  return resident * size_t(sysconf(_SC_PAGESIZE));
}

std::string Megabytes(size_t bytes) { return std::to_string(bytes >> 20) + " MB"; }

// The parent's side: the child's output read under the budget's watch. The child is
// killed and reaped however the reading ends.
class Child {
 public:
  Child(pid_t pid, int fd, int errors, const RenderBudget& budget)
      : pid_(pid),
        fd_(fd),
        errors_(errors),
        budget_(budget),
        baseline_(OwnResidentBytes()),
        deadline_(std::chrono::steady_clock::now() + 3 * budget.processorTime),
        lastProgress_(std::chrono::steady_clock::now()) {}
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

  // What the child wrote to standard error, a line each.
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

  // Fills `data` from the child's output; false when the output ends first.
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

  // Why the child ended without its answer: an interruption or a crash (under the
  // sanitizers a crash is an exit with their report).
  std::string howItEnded() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      reap();
    }
    if (!WIFSIGNALED(status_)) return "the metafile library crashed on it";
    const int signal = WTERMSIG(status_);
    if (signal == SIGINT || signal == SIGTERM) return "drawing it was interrupted";
    return std::string("the metafile library crashed on it (") + strsignal(signal) + ")";
  }

 private:
  // Waits until output is ready, checking the budgets meanwhile; false once the
  // child has ended and left nothing more to read.
  bool waitForOutput() {
    for (;;) {
      checkBudget();
      pollfd ready[2] = {{fd_, POLLIN, 0}, {errors_, POLLIN, 0}};
      const int n = poll(ready, 2, int(kPollInterval.count()));
      if (ready[1].revents) readErrors();
      if (ready[0].revents) return true;
      if (n < 0 && errno != EINTR) return false;
      // Another child forked meanwhile may hold this pipe open, so the end of the
      // output is known by the child's end, not only by the pipe's.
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

  void checkBudget() {
    if (reaped_) return;
    const Usage usage = UsageOf(pid_);
    const auto now = std::chrono::steady_clock::now();
    if (usage.processorTime > lastTime_) {
      lastTime_ = usage.processorTime;
      lastProgress_ = now;
    } else if (now - lastProgress_ > kStallTime) {
      throw Stalled{};
    }
    std::string over;
    if (usage.processorTime > budget_.processorTime)
      over = "drawing it took more than " + std::to_string(budget_.processorTime.count()) +
             " s of processor time, over the time budget";
    else if (now > deadline_)
      over = "drawing it took more than " + std::to_string((3 * budget_.processorTime).count()) +
             " s, over the time budget";
    else if (usage.residentBytes > baseline_ + budget_.bytes)
      over = "drawing it needed more than " + Megabytes(budget_.bytes) + " of memory, over the memory budget";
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
  size_t baseline_;
  std::chrono::steady_clock::time_point deadline_;
  std::chrono::milliseconds lastTime_{0};  // the child's processor time when last seen growing
  std::chrono::steady_clock::time_point lastProgress_;
  bool reaped_ = false;
  int status_ = 0;
};

Bitmap RenderOnce(const std::function<CairoSurface()>& render, int width, int height,
                  std::vector<std::string>& messages, const RenderBudget& budget) {
  int fds[2], errors[2];
  if (pipe2(fds, O_CLOEXEC) != 0)
    throw Error(std::string("the metafile renderer cannot start (") + std::strerror(errno) + ")");
  if (pipe2(errors, O_CLOEXEC | O_NONBLOCK) != 0) {
    const int error = errno;
    close(fds[0]);
    close(fds[1]);
    throw Error(std::string("the metafile renderer cannot start (") + std::strerror(error) + ")");
  }
  const pid_t pid = fork();
  if (pid < 0) {
    const int error = errno;
    for (int fd : {fds[0], fds[1], errors[0], errors[1]}) close(fd);
    throw Error(std::string("the metafile renderer cannot start (") + std::strerror(error) + ")");
  }
  if (pid == 0) {
    close(fds[0]);
    close(errors[0]);
    RunChild(fds[1], errors[1], render);
  }
  close(fds[1]);
  close(errors[1]);
  Child child(pid, fds[0], errors[0], budget);
  struct Collect {  // the messages, however the render ends
    Child& child;
    std::vector<std::string>& messages;
    ~Collect() {
      for (std::string& m : child.messages()) messages.push_back(std::move(m));
    }
  } collect{child, messages};
  Outcome outcome{};
  if (!child.read(&outcome, 1)) throw Error(child.howItEnded());
  if (outcome != kPicture) {
    uint32_t length = 0;
    std::string text;
    if (child.read(&length, 4)) {
      text.resize(length);
      if (!child.read(text.data(), length)) throw Error(child.howItEnded());
    }
    if (outcome == kFailure) throw Error(text);
    if (outcome == kNoMemory) throw Error("the metafile library ran out of memory");
    throw Error("the metafile library drew nothing");
  }
  int32_t size[2] = {0, 0};
  if (!child.read(size, sizeof size)) throw Error(child.howItEnded());
  if (size[0] != width || size[1] != height) throw Error("the metafile library drew nothing");
  Bitmap picture(width, height);
  std::vector<uint32_t> row(static_cast<size_t>(width));
  for (int y = 0; y < height; ++y) {
    if (!child.read(row.data(), row.size() * 4)) throw Error(child.howItEnded());
    for (int x = 0; x < width; ++x) picture.setPixel(x, y, ColorRef{row[size_t(x)]});
  }
  return picture;
}

}  // namespace

Bitmap RenderWithinBudget(const std::function<CairoSurface()>& render, int width, int height,
                          std::vector<std::string>& messages, const RenderBudget& budget) {
  for (int attempt = 1;; ++attempt) {
    try {
      return RenderOnce(render, width, height, messages, budget);
    } catch (const Stalled&) {
      if (attempt == kAttempts)
        throw Error("drawing it stalled: the renderer stopped working " + std::to_string(kAttempts) + " times");
    }
  }
}

}  // namespace tavlin
