#pragma once

#include <cstdint>
#include <deque>

namespace console {

// Uniform reals in [0, 1): queued values first, then a seeded generator.
class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 1) { Seed(seed); }

  double Next();
  // Restarts the generator; the queue is kept.
  void Seed(std::uint32_t seed);
  void Enqueue(double value) { queue_.push_back(value); }
  // The program's start-up seeding from the clock; ignored once the seed is fixed (scripts).
  void SeedFromClock(double timer_s);
  void FixSeed() { seed_fixed_ = true; }

 private:
  std::deque<double> queue_;
  std::uint64_t state_ = 0;
  bool seed_fixed_ = false;
};

}  // namespace console
