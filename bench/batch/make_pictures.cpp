// Writes the batch benchmark's pictures: COUNT JPEGs of WIDTH x HEIGHT into
// FOLDER, the two photo-like scenes in turn, each with grain of its own at
// full size, so that every file decodes like a photo of that size.
// Usage: tavlin_batch_pictures FOLDER COUNT WIDTH HEIGHT
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>

#include "picture/qt/image_files.h"
#include "tests/convert/photo_pictures.h"

namespace tavlin {
namespace {

Bitmap Scaled(photo::Rgb (*scene)(int, int), int width, int height, uint32_t seed) {
  Bitmap picture(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const photo::Rgb c = scene(x * 256 / width, y * 192 / height);
      auto channel = [&](int v, uint32_t k) { return uint8_t(std::clamp(v + photo::Grain(x, y, seed + k, 5), 0, 255)); };
      picture.setPixel(x, y, ColorRef::fromRgb(channel(c.r, 0), channel(c.g, 1), channel(c.b, 2)));
    }
  return picture;
}

}  // namespace
}  // namespace tavlin

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "Usage: %s FOLDER COUNT WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  try {
    const std::string folder = argv[1];
    const int count = std::stoi(argv[2]), width = std::stoi(argv[3]), height = std::stoi(argv[4]);
    for (int i = 0; i < count; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "/photo-%03d.jpg", i);
      const auto scene = i % 2 == 0 ? tavlin::photo::Portrait : tavlin::photo::StillLife;
      tavlin::WriteImage(tavlin::Scaled(scene, width, height, uint32_t(1000 + i)), folder + name);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
