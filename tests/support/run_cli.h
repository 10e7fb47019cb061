#pragma once
// Runs tavlin-cli with the given arguments and collects its exit code and output.
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace tavlin::test {

// Whether a run's output holds `part`.
inline bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

struct CliRun {
  int exitCode = -1;
  std::string out, err;
};

inline std::string ShellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs `program` with `args`. Standard output and error go to files in
// `folder`, which is also the working folder; standard input comes from the
// file `input` there when it is given.
inline CliRun RunProgram(const std::string& program, const std::vector<std::string>& args, const TempFolder& folder,
                         const std::string& input = "") {
  std::string command = "cd " + ShellQuoted(folder.path().string()) + " && " + ShellQuoted(program);
  for (const std::string& a : args) command += " " + ShellQuoted(a);
  const std::string out = folder.file(".cli-out"), err = folder.file(".cli-err");
  command += " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err);
  if (!input.empty()) command += " <" + ShellQuoted(folder.file(input));
  const int status = std::system(command.c_str());
  CliRun run;
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const std::vector<uint8_t> o = ReadBytes(out), e = ReadBytes(err);
  run.out.assign(o.begin(), o.end());
  run.err.assign(e.begin(), e.end());
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return run;
}

// tavlin-cli, as RunProgram runs a program.
inline CliRun RunCli(const std::vector<std::string>& args, const TempFolder& folder, const std::string& input = "") {
  return RunProgram(TAVLIN_CLI, args, folder, input);
}

}  // namespace tavlin::test
