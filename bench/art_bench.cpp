// art-bench: the cost of one pass of each art studio picture on the console model, without a
// window: the drawing, the stick and key reads and the bookkeeping of a pass, not the picture's
// wait. Each picture is measured at its start size, and the space pictures again grown large
// (rings and discs about as large as the canvas). A program to run by hand, not a test.
#include <chrono>
#include <cstdio>
#include <deque>
#include <span>
#include <string>
#include <vector>

#include "apps/programs.h"
#include "console/backend.h"
#include "console/console.h"
#include "console/disk/system_disk_sync.h"
#include "console/runtime_error.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTimedPasses = 5000;

// A console with a virtual clock whose keyboard gives the keys that lead into a picture, one a
// read, and then times the passes that follow: one key read each. The stick sweeps to and fro
// on every pass, or rests.
class PassTimer : public console::Backend {
 public:
  PassTimer(const std::vector<console::Key>& keys, bool moving_stick)
      : keys_(keys.begin(), keys.end()), moving_stick_(moving_stick) {}

  // Microseconds per pass.
  double Measure() {
    console::Console con(*this, console::DiskFileSystem());
    try {
      apps::RunArtsTutor(con);
    } catch (const console::ProgramExit&) {
    }
    return std::chrono::duration<double, std::micro>(end_ - start_).count() / kTimedPasses;
  }

 private:
  void Present(const console::Display&) override {}
  void PollInput(console::KeyBuffer& keys) override { KeyRead(keys); }
  void WaitForInput(console::KeyBuffer& keys, double) override { KeyRead(keys); }
  void KeyRead(console::KeyBuffer& keys) {
    if (!keys_.empty()) {
      keys.Push(keys_.front());
      keys_.pop_front();
      if (keys_.empty()) start_ = Clock::now();
      return;
    }
    if (++passes_ == kTimedPasses) {
      end_ = Clock::now();
      throw console::ProgramExit{};
    }
  }
  void WaitUntil(double deadline_s, console::KeyBuffer&) override { now_s_ = deadline_s; }
  double Now() override { return now_s_; }
  double SecondsSinceMidnight() override { return now_s_; }
  void PlayTones(std::span<const console::Tone>) override {}
  console::JoystickSample SampleJoystick(const console::PointerArea&) override {
    if (!moving_stick_) return {52, 52, 0, 0};
    const int sweep = (passes_ / 100) % 2 == 0 ? passes_ % 100 : 100 - passes_ % 100;
    return {sweep, 104 - sweep, 0, 0};
  }

  std::deque<console::Key> keys_;
  const bool moving_stick_;
  int passes_ = 0;
  double now_s_ = 0;
  Clock::time_point start_;
  Clock::time_point end_;
};

struct Picture {
  const char* name;
  int ups_from_end;  // on the art menu
};

}  // namespace

int main() {
  const console::Key enter = console::key::kEnter;
  const Picture pictures[] = {{"DRAW", 5},
                              {"SPIDER WEBS", 4},
                              {"SPACE TUNNELS", 3},
                              {"SPACE WORMS", 2},
                              {"SPACE RIBBONS", 1}};
  std::printf("one pass of each art studio picture, mean of %d, stick sweeping (still)\n",
              kTimedPasses);
  for (const Picture& picture : pictures) {
    // Title, notice, ART on the main menu, the picture on the art menu.
    std::vector<console::Key> keys = {
        enter, enter, console::key::kUp, console::key::kUp, console::key::kUp, enter};
    keys.insert(keys.end(), picture.ups_from_end, console::key::kUp);
    keys.push_back(enter);
    const double moving_us = PassTimer(keys, true).Measure();
    const double still_us = PassTimer(keys, false).Measure();
    std::printf("  %-14s %8.2f us (%.2f us)", picture.name, moving_us, still_us);
    if (picture.ups_from_end <= 3) {
      // Grown by 100 presses of "g": rings and discs about as large as the canvas.
      keys.insert(keys.end(), 100, 'g');
      std::printf("   radius +100: %8.2f us (%.2f us)", PassTimer(keys, true).Measure(),
                  PassTimer(keys, false).Measure());
    }
    std::printf("\n");
  }
  return 0;
}
