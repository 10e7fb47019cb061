#pragma once
// Two photo-like pictures for converter tests and benchmarks: soft shading,
// soft edges, texture and grain, skin tones and saturated colours, as a photo
// has them. Integer arithmetic only, so they are the same on every machine and
// need no picture decoder.
#include <algorithm>
#include <cstdint>

#include "screen/bitmap.h"

namespace tavlin {

namespace photo {

struct Rgb {
  int r, g, b;
};

inline uint32_t Hash(int x, int y, uint32_t seed) {
  uint32_t h = uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ seed * 83492791u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return h;
}

// Film grain: -amplitude..amplitude.
inline int Grain(int x, int y, uint32_t seed, int amplitude) {
  return int(Hash(x, y, seed) % uint32_t(2 * amplitude + 1)) - amplitude;
}

// Smooth texture 0..255: random lattice values every `cell` pixels, mixed bilinearly.
inline int ValueNoise(int x, int y, int cell, uint32_t seed) {
  const int ix = x / cell, iy = y / cell, fx = x % cell, fy = y % cell;
  auto at = [&](int i, int j) { return int(Hash(i, j, seed) & 255); };
  const int top = at(ix, iy) * (cell - fx) + at(ix + 1, iy) * fx;
  const int bottom = at(ix, iy + 1) * (cell - fx) + at(ix + 1, iy + 1) * fx;
  return (top * (cell - fy) + bottom * fy) / (cell * cell);
}

// a..b by t/256.
inline Rgb Mix(Rgb a, Rgb b, int t) {
  return {a.r + (b.r - a.r) * t / 256, a.g + (b.g - a.g) * t / 256, a.b + (b.b - a.b) * t / 256};
}

// Scales every channel by s/256.
inline Rgb Shade(Rgb c, int s) { return {c.r * s / 256, c.g * s / 256, c.b * s / 256}; }

// How many of the pixel's 4x4 sample points fall inside the ellipse: 0..16, a soft edge.
inline int EllipseCover(int x, int y, int cx, int cy, int rx, int ry) {
  int inside = 0;
  for (int sy = 0; sy < 4; ++sy)
    for (int sx = 0; sx < 4; ++sx) {
      const int64_t dx = int64_t(8 * x + 2 * sx + 1 - 8 * cx) * ry;
      const int64_t dy = int64_t(8 * y + 2 * sy + 1 - 8 * cy) * rx;
      inside += dx * dx + dy * dy <= int64_t(8 * rx * ry) * (8 * rx * ry) ? 1 : 0;
    }
  return inside;
}

inline Rgb Over(Rgb below, Rgb above, int cover) { return Mix(below, above, cover * 16); }

inline int IntSqrt(int v) {
  int r = 0;
  while ((r + 1) * (r + 1) <= v) ++r;
  return r;
}

// A ball of radius r lit from the upper left: 0..256 of its full colour, with
// a white highlight where the light falls straight on.
inline Rgb Ball(int x, int y, int cx, int cy, int r, Rgb colour) {
  const int dx = x - cx, dy = y - cy;
  const int z = IntSqrt(std::max(0, r * r - dx * dx - dy * dy));
  const int light = std::clamp((2 * z - dx - dy) * 256 * 100 / (245 * r), 0, 256);
  Rgb c = Shade(colour, 48 + light * 208 / 256);
  if (light > 236) c = Mix(c, {255, 255, 255}, (light - 236) * 12);
  return c;
}

inline Bitmap Render(Rgb (*scene)(int, int), uint32_t grainSeed) {
  Bitmap picture(256, 192);
  for (int y = 0; y < 192; ++y)
    for (int x = 0; x < 256; ++x) {
      const Rgb c = scene(x, y);
      auto channel = [&](int v, uint32_t k) { return uint8_t(std::clamp(v + Grain(x, y, grainSeed + k, 5), 0, 255)); };
      picture.setPixel(x, y, ColorRef::fromRgb(channel(c.r, 0), channel(c.g, 1), channel(c.b, 2)));
    }
  return picture;
}

// Head and shoulders before a blurred blue-grey wall.
inline Rgb Portrait(int x, int y) {
  const int vignette = 256 - ((x - 128) * (x - 128) + (y - 96) * (y - 96)) / 110;
  Rgb c = Shade(Mix({70, 90, 120}, {150, 160, 165}, y * 256 / 192), std::max(vignette, 120));
  c = Mix(c, {190, 180, 150}, ValueNoise(x, y, 24, 3) / 3);
  // Shoulders in a red jumper with a knitted texture.
  const int shoulders = EllipseCover(x, y, 128, 215, 110, 60);
  const Rgb jumper = Shade({180, 30, 40}, 150 + ValueNoise(x, y, 3, 5) / 3 - std::abs(x - 128) / 2);
  c = Over(c, jumper, shoulders);
  const Rgb skin = {225, 172, 140};
  c = Over(c, Shade(skin, 200 - std::abs(x - 128)), EllipseCover(x, y, 128, 150, 18, 30));  // neck
  // Hair behind the face, then the face lit from the left.
  c = Over(c, Shade({70, 45, 30}, 120 + ValueNoise(x + y / 3, y, 2, 7) / 2), EllipseCover(x, y, 128, 78, 50, 58));
  const int light = std::clamp(256 - (x - 108) * 2 - std::abs(y - 90) / 2, 90, 256);
  c = Over(c, Shade(skin, light), EllipseCover(x, y, 128, 96, 40, 52));
  for (const int ex : {112, 144}) {
    c = Over(c, {245, 240, 235}, EllipseCover(x, y, ex, 88, 8, 4));
    c = Over(c, {60, 110, 90}, EllipseCover(x, y, ex, 88, 3, 3));
    c = Over(c, {15, 10, 10}, EllipseCover(x, y, ex, 88, 1, 1));
    c = Over(c, Shade({70, 45, 30}, 160), EllipseCover(x, y, ex, 79, 10, 2));  // brows
  }
  c = Over(c, Shade(skin, light * 3 / 4), EllipseCover(x, y, 126, 104, 5, 9));  // nose shadow
  c = Over(c, {170, 60, 70}, EllipseCover(x, y, 128, 124, 14, 4));             // lips
  return c;
}

// Fruit in a white bowl on a wooden table against a warm wall.
inline Rgb StillLife(int x, int y) {
  Rgb c;
  if (y < 120) {
    c = Mix({120, 80, 50}, {230, 200, 150}, std::clamp(256 - std::abs(x - 70) * 2 - y, 0, 256));
  } else {
    const int grain = ValueNoise(x / 6, y * 3, 4, 11);
    c = Shade(Mix({110, 60, 30}, {170, 100, 50}, grain), 256 - (y - 120));
  }
  c = Over(c, Shade(c, 150), EllipseCover(x, y, 150, 160, 90, 16));  // the bowl's shadow
  const int bowl = y >= 130 ? EllipseCover(x, y, 128, 130, 70, 32) : 0;
  c = Over(c, Shade({240, 240, 235}, 256 - (x - 60) / 2), bowl);
  for (int i = 0; i < 9; ++i) {  // grapes
    const int gx = 70 + 8 * (i % 3) + 4 * (i / 3), gy = 104 + 7 * (i / 3);
    c = Over(c, Ball(x, y, gx, gy, 6, {110, 50, 140}), EllipseCover(x, y, gx, gy, 6, 6));
  }
  c = Over(c, Ball(x, y, 150, 106, 24, {240, 130, 20}), EllipseCover(x, y, 150, 106, 24, 24));  // orange
  c = Over(c, Ball(x, y, 112, 112, 20, {200, 20, 30}), EllipseCover(x, y, 112, 112, 20, 20));   // red apple
  c = Over(c, Ball(x, y, 186, 118, 16, {120, 190, 40}), EllipseCover(x, y, 186, 118, 16, 16));  // green apple
  // A small blue jug on the right, and a leaf.
  c = Over(c, Ball(x, y, 228, 100, 22, {40, 80, 170}), EllipseCover(x, y, 228, 100, 18, 30));
  c = Over(c, {60, 120, 40}, EllipseCover(x, y, 126, 88, 10, 3));
  return c;
}

}  // namespace photo

inline Bitmap PortraitPicture() { return photo::Render(photo::Portrait, 101); }
inline Bitmap StillLifePicture() { return photo::Render(photo::StillLife, 202); }

}  // namespace tavlin
