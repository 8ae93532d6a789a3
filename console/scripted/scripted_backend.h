#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "console/backend.h"
#include "console/console.h"
#include "console/joystick.h"

namespace console::scripted {

// A console with a virtual clock, scripted keys, random numbers and joystick. The program runs on
// a thread of its own and hands control back at every pause: when it waits for a key, when a
// `wait`, `polls` or `until-wait` condition is met, or when it ends. Nothing sleeps for real.
class ScriptedMachine : private Backend {
 public:
  using Program = std::function<void(Console&)>;

  // Why the program last stopped running.
  enum class Stop { kPaused, kEnded, kNoPause };

  static constexpr std::uint64_t kMaxReadsPerResume = 10'000'000;
  static constexpr double kMaxSecondsPerResume = 100'000;

  ScriptedMachine();
  ~ScriptedMachine() override;
  ScriptedMachine(const ScriptedMachine&) = delete;
  ScriptedMachine& operator=(const ScriptedMachine&) = delete;

  // Starts the program and runs it to its first pause.
  Stop Start(Program program);
  // Puts keys into the buffer and runs to the next pause.
  Stop Resume(const KeyBuffer& keys);
  Stop Resume(const std::vector<Key>& keys = {});
  // Runs until the clock has advanced by `seconds`, then to the next key read.
  Stop ResumeFor(double seconds);
  // Runs for `reads` key reads, counting the one it is paused at.
  Stop ResumeForReads(std::uint64_t reads);
  // Runs to the start of the next wait, before the clock moves, or to a key read that waits.
  Stop ResumeUntilWait();
  // Keys that enter the buffer once the clock has advanced `seconds` from now.
  void Schedule(double seconds, KeyBuffer keys);
  void Schedule(double seconds, const std::vector<Key>& keys);
  // Ends the program if it is still running.
  void StopProgram();

  bool started() const { return started_; }
  bool ended() const { return ended_; }
  // Why the last resume hit a bound, when it did.
  const std::string& no_pause_reason() const { return no_pause_reason_; }
  // An exception that escaped the program, if any.
  const std::string& program_failure() const { return program_failure_; }

  Console& console() { return console_; }
  double now() const { return clock_s_; }
  void SetJoystick(int x, int y) {
    joystick_ = {x, y, 0, 0};
    pointer_lifted_ = false;
  }
  // A finger standing in for the stick is lifted: axes 0 and 1 read at rest until SetJoystick.
  void LiftPointer() {
    joystick_ = {kStickCentre, kStickCentre, 0, 0};
    pointer_lifted_ = true;
  }
  // The events since the last call.
  std::vector<ConsoleEvent> TakeEvents();

 private:
  enum class Turn { kRunner, kProgram };

  // Backend
  void Present(const Display&) override {}
  void PollInput(KeyBuffer& keys) override { KeyRead(keys, false); }
  void WaitForInput(KeyBuffer& keys, double) override { KeyRead(keys, true); }
  void WaitUntil(double deadline_s, KeyBuffer& keys) override;
  double Now() override { return clock_s_; }
  double SecondsSinceMidnight() override { return clock_s_; }
  void PlayTones(std::span<const Tone>) override {}
  JoystickSample SampleJoystick(const PointerArea&) override { return joystick_; }
  bool PointerLifted() override { return pointer_lifted_; }
  void Record(const ConsoleEvent& event) override { events_.push_back(event); }

  // At every key read: pauses when the program waits for a key or a pause condition is met.
  void KeyRead(KeyBuffer& keys, bool waiting_for_key);
  Stop RunProgramUntilPause(std::uint64_t extra_reads = 0, double extra_seconds = 0);
  void PauseProgram();  // program side: hand control to the runner and wait to be resumed
  void DeliverDueKeys(KeyBuffer& keys, double up_to_s);
  // After a pause: the keys due now, then the keys of the command that resumed the program.
  void DeliverKeysAtResume(KeyBuffer& keys);

  Console console_;
  std::thread program_thread_;
  std::mutex mutex_;
  std::condition_variable turn_changed_;
  Turn turn_ = Turn::kRunner;
  bool started_ = false;
  bool ended_ = false;
  bool stop_requested_ = false;
  std::string no_pause_reason_;
  std::string program_failure_;

  double clock_s_ = 0;
  JoystickSample joystick_{};
  bool pointer_lifted_ = false;
  KeyBuffer pending_keys_;  // from the runner, for the next read
  // By due time; keys due at the same moment in the order they were scheduled.
  std::multimap<double, KeyBuffer> scheduled_;
  std::vector<ConsoleEvent> events_;

  // Pause conditions of the current resume.
  std::optional<double> wait_until_s_;
  std::optional<std::uint64_t> reads_allowed_;
  bool until_wait_ = false;
  std::uint64_t reads_this_resume_ = 0;
  double resume_started_s_ = 0;
  // The bounds of the current resume, beyond what a wait or polls asked for.
  std::uint64_t max_reads_ = kMaxReadsPerResume;
  double max_seconds_ = kMaxSecondsPerResume;
};

}  // namespace console::scripted
