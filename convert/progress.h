#pragma once
// How a converter reports progress without knowing about any window.
namespace tavlin {

class ConvertProgress {
 public:
  virtual ~ConvertProgress() = default;
  // The bar's range; converters that do not set it use 0..192.
  virtual void setRange(int minimum, int maximum) { (void)minimum, (void)maximum; }
  virtual void setPosition(int position) = 0;
};

}  // namespace tavlin
