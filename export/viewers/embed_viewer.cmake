# Turns a viewer assembled by pasmo into a C++ header: its bytes and its public
# symbols. Run with -DNAME=gigascreen -DBIN=... -DSYMBOLS=... -DOUT=...
file(READ "${BIN}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")

# pasmo writes one "name EQU 0NNNNH" line per public symbol; stack_top becomes kStackTop.
file(STRINGS "${SYMBOLS}" lines)
set(symbols "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^([A-Za-z_][A-Za-z0-9_]*)[ \t]+EQU[ \t]+0*([0-9A-Fa-f]+)H")
    message(FATAL_ERROR "${SYMBOLS}: unexpected line '${line}'")
  endif()
  set(value "${CMAKE_MATCH_2}")
  string(TOLOWER "${CMAKE_MATCH_1}" name)
  string(REPLACE "_" ";" parts "${name}")
  set(constant "k")
  foreach(part IN LISTS parts)
    string(SUBSTRING "${part}" 0 1 first)
    string(SUBSTRING "${part}" 1 -1 rest)
    string(TOUPPER "${first}" first)
    string(APPEND constant "${first}${rest}")
  endforeach()
  string(APPEND symbols "inline constexpr uint16_t ${constant} = 0x${value};\n")
endforeach()

file(WRITE "${OUT}.tmp"
"// Generated from export/viewers/${NAME}.asm by pasmo and embed_viewer.cmake; do not edit.
#pragma once
#include <cstdint>

namespace tavlin::viewers::${NAME} {

inline constexpr uint8_t kCode[${size}] = {
    ${bytes}};

${symbols}
}  // namespace tavlin::viewers::${NAME}
")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
