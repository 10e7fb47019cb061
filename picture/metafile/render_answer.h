#pragma once
// What the metafile renderer sends back to the program that started it
// (bounded_render.h), and how it ends when over its memory budget; both sides agree on it.
#include <cstdint>

namespace tavlin {

// The renderer program's descriptor for its answer; its standard output and error
// go to the program's library messages.
inline constexpr int kAnswerDescriptor = 3;

// The renderer's exit status once an allocation is refused at its memory budget.
inline constexpr int kOverMemoryStatus = 3;

// What the answer starts with: for kPicture then its width, height and rows of
// ColorRef values; for the others a message length and the message.
enum RenderOutcome : uint8_t { kPicture, kFailure, kNoMemory, kNothingDrawn };

}  // namespace tavlin
