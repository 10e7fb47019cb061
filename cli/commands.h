#pragma once
#include <span>
#include <string>

#include "cli/args.h"

namespace tavlin::cli {

struct Command {
  const char* name;
  const char* summary;  // one line of the tool's usage
  std::string (*help)();  // the text of COMMAND --help
  int (*run)(Args& args);  // the exit code: 0 success, 1 failed operation; usage errors are thrown
};

// Every command, in the order the usage lists them.
std::span<const Command> Commands();

std::string ConvertHelp();
int RunConvert(Args& args);
std::string DecodeHelp();
int RunDecode(Args& args);
std::string ExportHelp();
int RunExport(Args& args);
std::string FitHelp();
int RunFit(Args& args);
std::string FormatsHelp();
int RunFormats(Args& args);
std::string ListHelp();
int RunList(Args& args);
std::string ScoreHelp();
int RunScore(Args& args);

}  // namespace tavlin::cli
