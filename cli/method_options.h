#pragma once
// --method and the fine method's options of `convert` (and --blend, which
// `score` shares): which method converts, how a flickering display mixes its
// frames, what flicker costs, and the dithering's strength. --dither itself
// belongs to both methods, with a list of its own for each.
#include <optional>
#include <string>

#include "cli/args.h"
#include "convert/convert_options.h"

namespace tavlin::cli {

extern const char* const kMethodOptionsHelp;
extern const char* const kBlendHelp;

struct MethodOptions {
  ConvertMethod method = ConvertMethod::Classic;
  FineOptions fine;
  std::optional<std::string> dither;  // --dither as given; its meaning waits for --method
  bool fineGiven = false;             // --blend, --flicker or --dither-strength appeared
};

// light or value; anything else is a usage error.
BlendModel ParseBlend(const std::string& name);

// Takes the next item when it is one of the options above (or --dither).
bool TakeMethodOption(Args& args, MethodOptions& options);

// Once every option is read: puts --dither into `classicDither` or the fine
// options, and refuses the fine method's options without --method fine.
void ResolveMethodOptions(MethodOptions& options, DitherMode& classicDither);

}  // namespace tavlin::cli
