#include "cli/batch_convert.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <semaphore>
#include <set>
#include <thread>
#include <utility>

#if defined(__GLIBC__)
#endif

#include "cli/args.h"
#include "cli/console.h"
#include "cli/descriptor_budget.h"
#include "cli/interrupt.h"
#include "cli/load_warnings.h"
#include "cli/memory_budget.h"
#include "cli/no_clobber.h"
#include "cli/output_check.h"
#include "cli/preview_file.h"
#include "convert/convert.h"
#include "convert/usable_cores.h"
#include "picture/loader/picture_loader.h"
#include "base/error.h"
#include "base/memory_reuse.h"

namespace tavlin::cli {

namespace fs = std::filesystem;

namespace {

// Reports finished pictures: a status line that rewrites itself on a terminal,
// a line per picture otherwise. Failures are always told, by their message,
// which names the picture.
class BatchReport {
 public:
  explicit BatchReport(size_t total) : total_(total) {}

  void converted(const std::string& input, const std::string& output) {
    const std::lock_guard lock(mutex_);
    ++done_;
    TheConsole().status(progress());
    if (!TheConsole().terminal()) TheConsole().note(input + " -> " + output);
  }

  void failed(const std::string& reason) {
    const std::lock_guard lock(mutex_);
    ++done_;
    ++failed_;
    TheConsole().error(reason);
    TheConsole().status(progress());
  }

  void finish(bool interrupted) {
    TheConsole().endStatus();
    const std::string counts = std::to_string(done_ - failed_) + " of " + std::to_string(total_) +
                               " pictures converted, " + std::to_string(failed_) + " failed";
    if (interrupted)
      TheConsole().error("interrupted: " + counts + ", " + std::to_string(total_ - done_) + " not converted");
    else
      TheConsole().note(counts);
  }

  bool anyFailed() const { return failed_ > 0; }

 private:
  std::string progress() const {
    return std::to_string(done_) + "/" + std::to_string(total_) + " pictures, " + std::to_string(failed_) + " failed";
  }

  std::mutex mutex_;
  size_t total_, done_ = 0, failed_ = 0;
};

void MakeFolder(const fs::path& dir) {
  std::error_code ec;
  // create_directories reports a file in the way as "File exists", which says nothing of what is
  // wrong; the check drops a trailing slash, under which a file is not found at all.
  const fs::path named = dir.has_filename() ? dir : dir.parent_path();
  if (fs::exists(named, ec) && !fs::is_directory(named, ec))
    throw Error("Cannot use the folder " + dir.string() + ": it is a file, not a folder");
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir))
    throw Error("Cannot use the folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder"));
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

// The pictures under `root`, in name order, each with its folder relative to `root`; and
// each folder that cannot be read, with the reason, so that it counts as one failure
// while the rest are converted.
void CollectFolder(const fs::path& root, std::vector<BatchInput>& found) {
  std::vector<fs::path> pictures, pending{root};
  std::vector<BatchInput> unreadable;
  while (!pending.empty()) {
    const fs::path folder = std::move(pending.back());
    pending.pop_back();
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      std::error_code kind;
      // A link to a folder is not followed, so that a loop of links ends.
      if (it->is_directory(kind) && !it->is_symlink(kind)) {
        pending.push_back(it->path());
        continue;
      }
      if (!it->is_regular_file(kind)) continue;
      const std::string extension = it->path().extension().string();
      if (extension.size() > 1 && IsPictureExtension(extension.substr(1))) pictures.push_back(it->path());
    }
    if (ec) unreadable.push_back({folder.string(), {}, "Cannot read the folder " + folder.string() + ": " + ec.message()});
  }
  std::sort(pictures.begin(), pictures.end());
  for (const fs::path& picture : pictures) {
    const fs::path folder = picture.parent_path().lexically_relative(root);
    found.push_back({picture.string(), folder == "." ? fs::path() : folder, {}});
  }
  std::sort(unreadable.begin(), unreadable.end(), [](const BatchInput& a, const BatchInput& b) { return a.path < b.path; });
  found.insert(found.end(), unreadable.begin(), unreadable.end());
}

// Turns at the processors: a picture holds one from its load until its
// outputs are made, and gives it back while the disk saves them, so that
// another picture is worked on meanwhile.
class ProcessorTurn {
 public:
  explicit ProcessorTurn(std::counting_semaphore<>& turns) : turns_(turns) { turns_.acquire(); }
  ~ProcessorTurn() { giveBack(); }
  ProcessorTurn(const ProcessorTurn&) = delete;
  ProcessorTurn& operator=(const ProcessorTurn&) = delete;
  void giveBack() {
    if (std::exchange(held_, false)) turns_.release();
  }

 private:
  std::counting_semaphore<>& turns_;
  bool held_ = true;
};

}  // namespace

std::vector<BatchInput> CollectInputs(const std::vector<std::string>& inputs, bool recursive) {
  std::vector<BatchInput> found;
  for (const std::string& input : inputs) {
    if (recursive && IsFolder(input))
      CollectFolder(input, found);
    else
      found.push_back({input, {}, {}});  // a folder without -r was refused as wrong usage before
  }
  return found;
}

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
  std::vector<const BatchInput*> kept;  // the workers' list: pictures to convert and folders that could not be read
  std::vector<std::string> inputs, every;
  std::map<fs::path, const std::string*> claimed;
  std::set<fs::path> folders;
  for (const BatchInput& input : batch.inputs) {
    if (!input.failure.empty()) {
      kept.push_back(&input);
      outputs.emplace_back();
      continue;
    }
    const fs::path name = (input.folder / BatchOutputName(input.path, settings)).lexically_normal();
    const auto [it, added] = claimed.try_emplace(name, &input.path);
    if (!added)
      throw UsageError("'" + *it->second + "' and '" + input.path + "' would both be written as " +
                       (fs::path(batch.outputDir) / name).string());
    Outputs o;
    o.screen = (fs::path(batch.outputDir) / name).string();
    if (!batch.previewDir.empty())
      o.preview = (fs::path(batch.previewDir) / fs::path(name).replace_extension(kPreviewExtension)).string();
    std::vector<std::string> written = PreviewPaths(settings.mode, o.preview, settings.preview);
    written.insert(written.begin(), o.screen);
    if (const std::string taken = batch.noClobber ? FirstExisting(written) : ""; !taken.empty()) {
      TheConsole().note(input.path + ": skipped, " + taken + " exists (--no-clobber)");
      continue;
    }
    outputs.push_back(o);
    kept.push_back(&input);
    inputs.push_back(input.path);
    every.insert(every.end(), written.begin(), written.end());
    folders.insert(input.folder);
  }
  RefuseOutputsThatAreInputs(inputs, every);
  for (const fs::path& folder : folders) {
    MakeFolder(fs::path(batch.outputDir) / folder);
    if (!batch.previewDir.empty()) MakeFolder(fs::path(batch.previewDir) / folder);
  }

  const int budget = batch.threads > 0 ? batch.threads : UsableCores();
  // By default no more pictures at once than the memory holds, nor than the descriptors left allow.
  const int memoryJobs = JobsForMemory(inputs, 2 * budget, AvailableMemory());
  const int descriptorJobs = JobsForDescriptors(FreeDescriptors());
  const int fitting = std::min({budget, memoryJobs, descriptorJobs});
  const int jobs = std::clamp(batch.jobs > 0 ? batch.jobs : fitting, 1, int(std::max<size_t>(1, kept.size())));
  // The converters' own threads share the budget, so the machine is not oversubscribed.
  const int threadsPerPicture = std::max(1, budget / jobs);
  // As many again may be saving, waiting for the disk (each file's fsync) rather than a processor,
  // where memory and descriptors allow: a thread keeps the memory its last picture needed.
  const int saving =
      std::max(0, std::min({jobs, int(kept.size()) - jobs, memoryJobs - jobs, descriptorJobs - jobs}));
  std::counting_semaphore<> turns(jobs);
  // Each job's memory then stays at about what its largest picture needed,
  // which is what the job count is measured by.
  KeepFreedMemoryForReuse();

  BatchReport report(kept.size());
  // Each picture's files are synced before their renames; the folders they are
  // renamed in, once each when the pictures are done (an interrupted batch
  // too), rather than after every picture.
  FolderSyncs folderSyncs;
  const Timings timings(batch.timings);
  // Once before the pictures, for all of them, so that the first ones do not pay for it.
  timings.stepIfDone("setup", [&] { return PrepareConversion(settings.mode, threadsPerPicture, jobs); });
  std::atomic<size_t> next{0};
  auto work = [&] {
    // After a signal no new picture is started; those in hand stop at their next step.
    for (size_t i; InterruptSignal() == 0 && (i = next++) < kept.size();) {
      const std::string& input = kept[i]->path;
      if (!kept[i]->failure.empty()) {
        report.failed(kept[i]->failure);
        continue;
      }
      try {
        ProcessorTurn turn(turns);
        ConvertPicture(settings, input, outputs[i].screen, outputs[i].preview, threadsPerPicture,
                       timings.labelled(input), PrintWarning, [&] { turn.giveBack(); }, &folderSyncs);
        report.converted(input, outputs[i].screen);
      } catch (const std::exception& e) {
        if (InterruptSignal() == 0) report.failed(e.what());
      }
    }
  };
  std::vector<std::jthread> workers;
  for (int w = 1; w < jobs + saving; ++w) workers.emplace_back(work);
  work();
  workers.clear();
  folderSyncs.sync();
  const bool interrupted = InterruptSignal() != 0;
  report.finish(interrupted);
  if (interrupted) return InterruptExitCode();
  return report.anyFailed() ? 1 : 0;
}

}  // namespace tavlin::cli
