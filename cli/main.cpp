// tavlin-cli: the converter's core from the shell.
#include <cstdio>
#include <cstring>
#include <exception>

#include "cli/commands.h"
#include "cli/interrupt.h"

namespace {

constexpr const char* kUsage =
    "Usage: tavlin-cli COMMAND [options]\n"
    "\n"
    "Commands:\n"
    "  convert [options] INPUT OUTPUT   convert a picture into a Spectrum screen file\n"
    "  decode [options] SCREENFILE PREVIEW.png  write the preview of a screen file\n"
    "  export [options] SCREENFILE OUTPUT  put a screen file on a tape, a snapshot or .mlt\n"
    "  fit [options] INPUT OUTPUT.png   fit a picture to 256x192 and write it as PNG\n"
    "  formats                          list the picture file extensions that can be loaded\n"
    "\n"
    "Run 'tavlin-cli COMMAND --help' for a command's options.\n"
    "  --help       show this text\n"
    "  --version    show the version\n";

struct Command {
  const char* name;
  int (*run)(tavlin::cli::Args&);
};

constexpr Command kCommands[] = {
    {"convert", tavlin::cli::RunConvert},
    {"decode", tavlin::cli::RunDecode},
    {"export", tavlin::cli::RunExport},
    {"fit", tavlin::cli::RunFit},
    {"formats", tavlin::cli::RunFormats},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!std::strcmp(argv[1], "--help") || !std::strcmp(argv[1], "-h")) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (!std::strcmp(argv[1], "--version")) {
    std::printf("tavlin-cli %s\n", TAVLIN_VERSION);
    return 0;
  }
  for (const Command& command : kCommands) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    tavlin::cli::CatchInterrupts();
    try {
      tavlin::cli::Args args(argc, argv, 2);
      return command.run(args);
    } catch (const tavlin::cli::Interrupted&) {
      std::fprintf(stderr, "tavlin-cli %s: interrupted\n", command.name);
      return tavlin::cli::InterruptExitCode();
    } catch (const tavlin::cli::UsageError& e) {
      std::fprintf(stderr, "tavlin-cli %s: %s\nRun 'tavlin-cli %s --help' for usage.\n", command.name, e.what(),
                   command.name);
      return 2;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "tavlin-cli %s: %s\n", command.name, e.what());
      // A blocking call cut short by the signal fails with its own reason.
      return tavlin::cli::InterruptSignal() != 0 ? tavlin::cli::InterruptExitCode() : 1;
    }
  }
  std::fprintf(stderr, "tavlin-cli: unknown command '%s'\n%s", argv[1], kUsage);
  return 2;
}
