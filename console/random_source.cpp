#include "console/random_source.h"

#include <cmath>

namespace console {

double RandomSource::Next() {
  if (!queue_.empty()) {
    const double value = queue_.front();
    queue_.pop_front();
    return value;
  }
  // 64-bit linear congruential generator (Knuth's MMIX constants); the top 53 bits make the real.
  state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<double>(state_ >> 11) * 0x1.0p-53;
}

void RandomSource::Seed(std::uint32_t seed) { state_ = seed; }

void RandomSource::SeedFromClock(double timer_s) {
  if (seed_fixed_ || !std::isfinite(timer_s)) return;
  Seed(static_cast<std::uint32_t>(std::fmod(std::fabs(timer_s) * 1000.0, 4294967296.0)));
}

}  // namespace console
