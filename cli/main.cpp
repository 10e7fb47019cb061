// tavlin-cli: the converter's core from the shell.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"
#include "cli/console.h"
#include "cli/interrupt.h"
#include "cli/library_messages.h"
#include "cli/nearest_name.h"

namespace tavlin::cli {

namespace {

std::string Usage() {
  std::string text =
      "Usage: tavlin-cli COMMAND [options] [--] FILE...\n"
      "       tavlin-cli help [COMMAND]\n"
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

constexpr const char* kHelpHelp =
    "Usage: tavlin-cli help [COMMAND]\n"
    "\n"
    "Shows COMMAND's options, as 'tavlin-cli COMMAND --help' does; without COMMAND,\n"
    "the commands ('tavlin-cli --help'). 'tavlin-cli help help' shows this text.\n";

void PrintVersion() { std::printf("tavlin-cli %s\n", TAVLIN_VERSION); }

const Command* FindCommand(const std::string& name) {
  for (const Command& command : Commands())
    if (name == command.name) return &command;
  return nullptr;
}

int UnknownCommand(const std::string& name) {
  std::vector<std::string_view> names;
  for (const Command& command : Commands()) names.push_back(command.name);
  names.push_back("help");
  const std::optional<std::string_view> nearest = NearestName(name, names);
  const std::string guess = nearest ? " (did you mean '" + std::string(*nearest) + "'?)" : "";
  std::fprintf(stderr, "tavlin-cli: unknown command '%s'%s\n%s", name.c_str(), guess.c_str(), Usage().c_str());
  return 2;
}

// `tavlin-cli help [COMMAND]`.
int Help(int argc, char** argv) {
  if (argc == 2) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  const std::string name = argv[2];
  const bool aboutHelp = name == "help" || name == "--help" || name == "-h";
  const Command* command = FindCommand(name);
  if (!command && !aboutHelp) return UnknownCommand(name);
  if (argc > 3) {
    std::fprintf(stderr, "tavlin-cli help: expected one COMMAND\n");
    return 2;
  }
  std::fputs(command ? command->help().c_str() : kHelpHelp, stdout);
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
