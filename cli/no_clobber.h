#pragma once
// -n/--no-clobber: an existing file is never replaced.
#include <string>
#include <vector>

namespace tavlin::cli {

// The first of `outputs` that exists (a dangling link too, since writing would
// replace it); empty when none does. Standard output ("-") never exists.
std::string FirstExisting(const std::vector<std::string>& outputs);

}  // namespace tavlin::cli
