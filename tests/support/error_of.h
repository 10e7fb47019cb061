#pragma once
#include <string>

#include "base/error.h"

namespace tavlin::test {

// The message of the tavlin::Error that `work` throws, or "" when it throws none.
template <typename F>
std::string ErrorOf(F&& work) {
  try {
    work();
  } catch (const Error& e) {
    return e.what();
  }
  return "";
}

}  // namespace tavlin::test
