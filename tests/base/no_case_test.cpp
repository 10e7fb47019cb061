// Names typed in any letter case: extensions, modes and palettes.
#include "base/no_case.h"

#include <gtest/gtest.h>

namespace tavlin {
namespace {

TEST(NoCase, LowersAsciiLettersOnly) {
  EXPECT_EQ(LowerCase("On Tape.TZX"), "on tape.tzx");
  EXPECT_EQ(LowerCase(".$C"), ".$c");
  // Bytes of a UTF-8 name pass unchanged, whatever their sign as char.
  EXPECT_EQ(LowerCase("\xC3\x89.SCR"), "\xC3\x89.scr");
  EXPECT_EQ(LowerCase(""), "");
}

TEST(NoCase, EqualWhateverTheCaseButNotTheLength) {
  EXPECT_TRUE(EqualNoCase("TzX", "tzx"));
  EXPECT_TRUE(EqualNoCase("", ""));
  EXPECT_FALSE(EqualNoCase("tzx", "tzx2"));
  EXPECT_FALSE(EqualNoCase("tzx", "tap"));
  EXPECT_FALSE(EqualNoCase("\xC3\x89", "\xC3\xA9"));
}

}  // namespace
}  // namespace tavlin
