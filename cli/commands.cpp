#include "cli/commands.h"

namespace tavlin::cli {

namespace {

constexpr Command kCommands[] = {
    {"convert", "convert a picture into a Spectrum screen file", ConvertHelp, RunConvert},
    {"decode", "write the preview of a Spectrum screen file as PNG", DecodeHelp, RunDecode},
    {"export", "write a screen file as a tape, snapshot, .mlt, assembler or C data", ExportHelp, RunExport},
    {"fit", "fit a picture to 256x192 and write it as PNG", FitHelp, RunFit},
    {"formats", "list the picture file extensions that can be loaded", FormatsHelp, RunFormats},
    {"list", "list the files on a TR-DOS disk image (.trd, .scl)", ListHelp, RunList},
    {"score", "say how close a screen file looks to the picture it was made from", ScoreHelp, RunScore},
};

}  // namespace

std::span<const Command> Commands() { return kCommands; }

}  // namespace tavlin::cli
