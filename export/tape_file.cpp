#include "export/tape_file.h"

#include "export/basic_program.h"
#include "export/libspectrum_call.h"

namespace tavlin {

namespace {

constexpr uint8_t kHeaderFlag = 0x00;
constexpr uint8_t kDataFlag = 0xff;
constexpr uint8_t kProgramType = 0;
constexpr uint8_t kBytesType = 3;
constexpr size_t kNameLength = 10;
constexpr int kAutostartLine = 10;
constexpr libspectrum_dword kPauseMs = 1000;  // between blocks
constexpr size_t kBytesUnused = 32768;        // what the ROM writes in a bytes header's second parameter

void AddBlock(libspectrum_tape* tape, uint8_t flag, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> data;
  data.reserve(payload.size() + 2);
  data.push_back(flag);
  data.insert(data.end(), payload.begin(), payload.end());
  uint8_t checksum = 0;
  for (const uint8_t b : data) checksum ^= b;
  data.push_back(checksum);

  libspectrum_tape_block* block = libspectrum_tape_block_alloc(LIBSPECTRUM_TAPE_BLOCK_ROM);
  libspectrum_tape_block_set_data_length(block, data.size());
  libspectrum_tape_block_set_data(block, LibspectrumCopy(data));
  libspectrum_tape_block_set_pause(block, kPauseMs);
  libspectrum_tape_append_block(tape, block);
}

void PutWord(std::vector<uint8_t>& bytes, size_t at, size_t value) {
  bytes[at] = uint8_t(value & 0xff);
  bytes[at + 1] = uint8_t(value >> 8 & 0xff);
}

// A ROM header and its data block.
void AddFile(libspectrum_tape* tape, uint8_t type, const std::string& name, const std::vector<uint8_t>& data,
             size_t param1, size_t param2) {
  std::vector<uint8_t> header(17);
  header[0] = type;
  std::copy(name.begin(), name.end(), header.begin() + 1);
  PutWord(header, 11, data.size());
  PutWord(header, 13, param1);
  PutWord(header, 15, param2);
  AddBlock(tape, kHeaderFlag, header);
  AddBlock(tape, kDataFlag, data);
}

std::vector<BasicLine> Loader(const SpectrumProgram& program) {
  using K = BasicKeyword;
  if (program.tapeEntry == 0) {
    // The screen alone: BASIC loads it, then holds it until a key is pressed (the
    // report that ends a program would overwrite its two bottom lines).
    return {BasicLine(kAutostartLine).keyword(K::Load).text("\"\"").keyword(K::ScreenDollar),
            BasicLine(20).keyword(K::Border).number(0).colon().keyword(K::Pause).number(0)};
  }
  // The viewer below RAMTOP loads the rest itself; it returns only when a block fails.
  return {BasicLine(kAutostartLine)
              .keyword(K::Clear).number(uint16_t(program.viewer.address - 1)).colon()
              .keyword(K::Load).text("\"\"").keyword(K::Code).colon()
              .keyword(K::Randomize).keyword(K::Usr).number(program.tapeEntry),
          BasicLine(20).keyword(K::Print).text("\"Tape loading error\"")};
}

}  // namespace

std::string TapeName(const std::string& name) {
  std::string result;
  for (const char c : name) {
    if (result.size() == kNameLength) break;
    result += c >= ' ' && c <= '~' ? c : '?';
  }
  result.resize(kNameLength, ' ');
  return result;
}

std::vector<uint8_t> BuildTape(const SpectrumProgram& program, const std::string& name, TapeFormat format) {
  TapePointer tape = NewTape();
  const std::string tapeName = TapeName(name);
  const std::vector<uint8_t> basic = BasicProgram(Loader(program));
  AddFile(tape.get(), kProgramType, tapeName, basic, kAutostartLine, basic.size());
  if (program.tapeEntry != 0)
    AddFile(tape.get(), kBytesType, tapeName, program.viewer.bytes, program.viewer.address, kBytesUnused);
  for (const MemoryBlock& block : program.tapeData)
    AddFile(tape.get(), kBytesType, tapeName, block.bytes, block.address, kBytesUnused);

  libspectrum_byte* buffer = nullptr;
  size_t length = 0;
  CheckLibspectrum(libspectrum_tape_write(&buffer, &length, tape.get(),
                                          format == TapeFormat::Tap ? LIBSPECTRUM_ID_TAPE_TAP : LIBSPECTRUM_ID_TAPE_TZX),
                   "Cannot build the tape");
  return TakeLibspectrumBuffer(buffer, length);
}

}  // namespace tavlin
