#include "cli/output_check.h"

#include <sys/stat.h>

#include <map>
#include <utility>

#include "cli/args.h"

namespace tavlin::cli {

void RefuseOutputsThatAreInputs(const std::vector<std::string>& inputs, const std::vector<std::string>& outputs) {
  // Inputs by device and inode, so a batch of thousands costs one stat a name.
  std::map<std::pair<dev_t, ino_t>, const std::string*> identities;
  for (const std::string& input : inputs) {
    struct stat st {};
    if (::stat(input.c_str(), &st) == 0) identities.try_emplace({st.st_dev, st.st_ino}, &input);
  }
  for (const std::string& output : outputs) {
    struct stat st {};
    if (output.empty() || ::stat(output.c_str(), &st) != 0) continue;
    const auto found = identities.find({st.st_dev, st.st_ino});
    if (found != identities.end())
      throw UsageError("the output " + output + " is the input " + *found->second +
                       "; it would be overwritten (choose another name or folder)");
  }
}

}  // namespace tavlin::cli
