#pragma once
// How a converter reports progress, and learns whether to go on, without
// knowing about any window.
#include <exception>

namespace tavlin {

class ConvertProgress {
 public:
  virtual ~ConvertProgress() = default;
  // The bar's range; converters that do not set it use 0..192.
  virtual void setRange(int minimum, int maximum) { (void)minimum, (void)maximum; }
  virtual void setPosition(int position) = 0;
  // Asked at least once per cell row, from any of the conversion's threads
  // and possibly from several at once. Once it answers false the conversion
  // stops as soon as it can and throws ConversionCancelled.
  virtual bool goOn() { return true; }
};

// A conversion stopped because its progress answered goOn() with false. It
// hands back nothing. Not a tavlin::Error: nothing failed.
class ConversionCancelled : public std::exception {
 public:
  const char* what() const noexcept override { return "conversion cancelled"; }
};

// Throws ConversionCancelled when `progress` asks the conversion to stop.
inline void CheckGoOn(ConvertProgress* progress) {
  if (progress && !progress->goOn()) throw ConversionCancelled();
}

}  // namespace tavlin
