// tavlin-cli: the converter's core from the shell.
#include <cstdio>
#include <exception>
#include <string>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/library_messages.h"

namespace tavlin::cli {

namespace {

std::string Usage() {
  std::string text =
      "Usage: tavlin-cli COMMAND [options] [--] FILE...\n"
      "       tavlin-cli help COMMAND\n"
      "\n"
      "Commands:\n";
  for (const Command& command : Commands()) {
    char line[128];
    std::snprintf(line, sizeof line, "  %-9s %s\n", command.name, command.summary);
    text += line;
  }
  text +=
      "  help      show a command's options (the same as COMMAND --help)\n"
      "\n"
      "Every command takes -q/--quiet, -v/--verbose, -h/--help and --version, and\n"
      "reads - as standard input or standard output.\n"
      "Exit status: 0 done, 1 an operation failed (named on standard error),\n"
      "2 wrong usage.\n"
      "  -h, --help        show this text\n"
      "  --version         show the version\n";
  return text;
}

void PrintVersion() { std::printf("tavlin-cli %s\n", TAVLIN_VERSION); }

const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands())
    if (name == command.name) return &command;
  return nullptr;
}

int UnknownCommand(const std::string& name) {
  std::fprintf(stderr, "tavlin-cli: unknown command '%s'\n%s", name.c_str(), Usage().c_str());
  return 2;
}

// `tavlin-cli help [COMMAND]`.
int Help(int argc, char** argv) {
  if (argc == 2) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  const Command* command = FindCommand(argv[2]);
  if (!command) return UnknownCommand(argv[2]);
  if (argc > 3) {
    std::fprintf(stderr, "tavlin-cli help: expected one COMMAND\n");
    return 2;
  }
  std::fputs(command->help().c_str(), stdout);
  return 0;
}

int Run(const Command& command, int argc, char** argv) {
  Console& console = TheConsole();
  console.setProgram(std::string("tavlin-cli ") + command.name);
  CatchInterrupts();
  try {
    Args args(argc, argv, 2);
    return command.run(args);
  } catch (const Interrupted&) {
    console.endStatus();
    console.error("interrupted");
    return InterruptExitCode();
  } catch (const HelpRequest&) {
    std::fputs(command.help().c_str(), stdout);
    return 0;
  } catch (const VersionRequest&) {
    PrintVersion();
    return 0;
  } catch (const UsageError& e) {
    console.endStatus();
    console.error(std::string(e.what()) + "\nRun 'tavlin-cli help " + command.name + "' for usage.");
    return 2;
  } catch (const std::exception& e) {
    console.endStatus();
    console.error(e.what());
    // A blocking call cut short by the signal fails with its own reason.
    return InterruptSignal() != 0 ? InterruptExitCode() : 1;
  }
}

}  // namespace

}  // namespace tavlin::cli

int main(int argc, char** argv) {
  using namespace tavlin::cli;
  RouteLibraryMessages();
  if (argc < 2) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  const std::string first = argv[1];
  if (first == "--help" || first == "-h") {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (first == "--version") {
    PrintVersion();
    return 0;
  }
  if (first == "help") return Help(argc, argv);
  const Command* command = FindCommand(first);
  return command ? Run(*command, argc, argv) : UnknownCommand(first);
}
