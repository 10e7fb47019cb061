// The pictures decode, fit and convert --preview write are of the type their names'
// extensions name, or refused before anything is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/loader/picture_loader.h"
#include "picture/picture_signature.h"
#include "picture/qt/image_files.h"
#include "picture/sample_picture.h"
#include "support/run_cli.h"
#include "support/temp_folder.h"

namespace tavlin::test {
namespace {

// The mean difference of a channel between the two pictures, in levels.
double MeanDifference(const Bitmap& a, const Bitmap& b) {
  double sum = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const ColorRef p = a.pixel(x, y), q = b.pixel(x, y);
      sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
  return sum / (3.0 * a.width() * a.height());
}

class CliPictureNames : public ::testing::Test {
 protected:
  void SetUp() override {
    WritePng(SamplePicture(), folder.file("photo.png"));
    ASSERT_EQ(RunCli({"convert", "photo.png", "s.scr"}, folder).exitCode, 0);
  }

  // Each command's argument list, writing its picture as `name`.
  static std::vector<std::vector<std::string>> Commands(const std::string& name) {
    return {{"decode", "s.scr", name}, {"fit", "photo.png", name}, {"convert", "photo.png", "c.scr", "--preview", name}};
  }

  test::TempFolder folder;
};

TEST_F(CliPictureNames, EachCommandWritesTheTypeItsNameNames) {
  struct Case {
    const char* name;
    const char* signature;  // ExtensionFromSignature's name of the bytes written
    double tolerance;       // JPEG alone is lossy: its mean difference
  };
  const Case cases[] = {{"p.png", "png", 0},  {"p.JPG", "jpg", 30}, {"p.jpeg", "jpg", 30}, {"p.bmp", "bmp", 0},
                        {"p.webp", "webp", 0}, {"p.ppm", "ppm", 0},  {"p.PNM", "ppm", 0},   {"p", "png", 0}};
  for (size_t command = 0; command < 3; ++command) {
    // Each command's picture as PNG, what the others must show.
    ASSERT_EQ(RunCli(Commands("ref.png")[command], folder).exitCode, 0);
    const Bitmap reference = LoadPicture(folder.file("ref.png")).picture;
    for (const Case& c : cases) {
      SCOPED_TRACE(Commands(c.name)[command][0] + " " + c.name);
      const CliRun run = RunCli(Commands(c.name)[command], folder);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      const std::vector<uint8_t> bytes = ReadBytes(folder.file(c.name));
      ASSERT_EQ(ExtensionFromSignature(bytes), c.signature);
      // Read as the name says, the reader forced by the extension.
      const Bitmap written = DecodePicture(bytes, c.signature, c.name).picture;
      ASSERT_EQ(written.width(), reference.width());
      ASSERT_EQ(written.height(), reference.height());
      EXPECT_LE(MeanDifference(written, reference), c.tolerance);
      std::filesystem::remove(folder.file(c.name));
    }
  }
}

TEST_F(CliPictureNames, ANameOfNoTypeWrittenIsRefusedBeforeAnythingIsDone) {
  for (const char* name : {"p.gif", "p.tif", "p.png.part"}) {
    for (const std::vector<std::string>& args : Commands(name)) {
      SCOPED_TRACE(args[0] + " " + name);
      const CliRun run = RunCli(args, folder);
      EXPECT_EQ(run.exitCode, 2);
      EXPECT_TRUE(Has(run.err, std::string("cannot write ") + name + ": tavlin-cli writes pictures as .png, .jpg, "
                                                                     ".jpeg, .bmp, .webp, .ppm or .pnm"))
          << run.err;
      EXPECT_FALSE(std::filesystem::exists(folder.file(name)));
      EXPECT_FALSE(std::filesystem::exists(folder.file("c.scr")));
    }
  }
}

}  // namespace
}  // namespace tavlin::test
