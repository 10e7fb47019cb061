#include "cli/batch_convert.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "cli/args.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/output_check.h"
#include "cli/preview_file.h"
#include "screen/error.h"

namespace tavlin::cli {

namespace fs = std::filesystem;

namespace {

// Reports finished pictures: a progress line that rewrites itself on a
// terminal, a plain line per picture otherwise. Failures are always named.
class BatchReport {
 public:
  explicit BatchReport(size_t total) : total_(total), terminal_(isatty(STDERR_FILENO) == 1) {}

  void converted(const std::string& input, const std::string& output) {
    const std::lock_guard lock(mutex_);
    ++done_;
    if (terminal_)
      drawProgress();
    else
      std::fprintf(stderr, "%s -> %s\n", input.c_str(), output.c_str());
  }

  void warned(const std::string& warning) {
    const std::lock_guard lock(mutex_);
    if (terminal_) std::fputs("\r\033[K", stderr);
    PrintWarning(warning);
    if (terminal_) drawProgress();
  }

  void failed(const std::string& input, const std::string& reason) {
    const std::lock_guard lock(mutex_);
    ++done_;
    ++failed_;
    if (terminal_) std::fputs("\r\033[K", stderr);
    std::fprintf(stderr, "failed: %s: %s\n", input.c_str(), reason.c_str());
    if (terminal_) drawProgress();
  }

  void finish(bool interrupted) {
    if (terminal_) std::fputc('\n', stderr);
    if (interrupted)
      std::fprintf(stderr, "interrupted: %zu of %zu pictures converted, %zu failed, %zu not converted\n",
                   done_ - failed_, total_, failed_, total_ - done_);
    else
      std::fprintf(stderr, "%zu of %zu pictures converted, %zu failed\n", done_ - failed_, total_, failed_);
  }

  bool anyFailed() const { return failed_ > 0; }

 private:
  void drawProgress() { std::fprintf(stderr, "\r%zu/%zu pictures, %zu failed", done_, total_, failed_); }

  std::mutex mutex_;
  size_t total_, done_ = 0, failed_ = 0;
  bool terminal_;
};

void MakeFolder(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) throw Error("Cannot use the folder " + dir + ": " + (ec ? ec.message() : "not a folder"));
}

}  // namespace

std::string BatchOutputName(const std::string& input, const ConvertSettings& settings) {
  const std::string_view extensions = ModeInfo(settings.mode).extensions;
  const std::string extension = settings.hobeta ? "$c" : std::string(extensions.substr(0, extensions.find(';')));
  return fs::path(input).stem().string() + "." + extension;
}

int RunBatch(const ConvertSettings& settings, const BatchSettings& batch) {
  struct Outputs {
    std::string screen, preview;
  };
  std::vector<Outputs> outputs;
  std::vector<std::string> every;
  std::map<std::string, const std::string*> claimed;
  for (const std::string& input : batch.inputs) {
    const std::string name = BatchOutputName(input, settings);
    const auto [it, added] = claimed.try_emplace(name, &input);
    if (!added)
      throw UsageError("'" + *it->second + "' and '" + input + "' would both be written as " +
                       (fs::path(batch.outputDir) / name).string());
    Outputs& o = outputs.emplace_back();
    o.screen = (fs::path(batch.outputDir) / name).string();
    if (!batch.previewDir.empty())
      o.preview = (fs::path(batch.previewDir) / fs::path(name).replace_extension(kPreviewExtension)).string();
    every.push_back(o.screen);
    for (const std::string& preview : PreviewPaths(settings.mode, o.preview, settings.preview)) every.push_back(preview);
  }
  RefuseOutputsThatAreInputs(batch.inputs, every);
  MakeFolder(batch.outputDir);
  if (!batch.previewDir.empty()) MakeFolder(batch.previewDir);

  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  const int budget = batch.threads > 0 ? batch.threads : cores;
  const int jobs = std::clamp(batch.jobs > 0 ? batch.jobs : budget, 1, int(batch.inputs.size()));
  // The converters' own threads share the budget, so the machine is not oversubscribed.
  const int threadsPerPicture = std::max(1, budget / jobs);

  BatchReport report(batch.inputs.size());
  const Timings timings(batch.timings);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // After a signal no new picture is started; those in hand stop at their next step.
    for (size_t i; InterruptSignal() == 0 && (i = next++) < batch.inputs.size();) {
      const std::string& input = batch.inputs[i];
      try {
        ConvertPicture(settings, input, outputs[i].screen, outputs[i].preview, threadsPerPicture, timings,
                       [&](const std::string& warning) { report.warned(warning); });
        report.converted(input, outputs[i].screen);
      } catch (const std::exception& e) {
        if (InterruptSignal() == 0) report.failed(input, e.what());
      }
    }
  };
  std::vector<std::jthread> workers;
  for (int w = 1; w < jobs; ++w) workers.emplace_back(work);
  work();
  workers.clear();
  const bool interrupted = InterruptSignal() != 0;
  report.finish(interrupted);
  if (interrupted) return InterruptExitCode();
  return report.anyFailed() ? 1 : 0;
}

}  // namespace tavlin::cli
