#pragma once
#include "cli/args.h"

namespace tavlin::cli {

// Each returns the exit code: 0 success, 1 failed operation. Usage errors are thrown.
int RunConvert(Args& args);
int RunDecode(Args& args);
int RunExport(Args& args);
int RunFit(Args& args);
int RunFormats(Args& args);

}  // namespace tavlin::cli
