#pragma once
// Failures the user is told about carry their message: what failed, on which
// file, and why.
#include <stdexcept>
#include <string>

namespace tavlin {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace tavlin
