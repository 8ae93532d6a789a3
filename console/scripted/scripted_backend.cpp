/*
 * Runs a program on its own thread in lockstep with the runner: turn_, guarded by mutex_, says
 * which of the two may go on, and the other blocks. Start and the Resume calls hand the turn to
 * the program and return why it came back; KeyRead and WaitUntil, on the program's side, deliver
 * keys, move a virtual clock and give the turn back. Start must come before a Resume call, and
 * none may follow kEnded, since no thread would then return the turn.
 */
#include "console/scripted/scripted_backend.h"

#include <exception>
#include <utility>

#include "console/disk/system_disk_sync.h"

namespace console::scripted {

namespace {
// Keys scheduled for a moment are delivered at it despite rounding in the clock's sums.
constexpr double kClockTolerance_s = 1e-9;
}  // namespace

ScriptedMachine::ScriptedMachine() : console_(*this, DiskFileSystem()) {
  // With the seed fixed, SeedFromClock is ignored, so the generator gives the same numbers on each
  // run.
  console_.random().Seed(1);
  console_.random().FixSeed();
}

ScriptedMachine::~ScriptedMachine() { StopProgram(); }

ScriptedMachine::Stop ScriptedMachine::Start(Program program) {
  started_ = true;
  program_thread_ = std::thread([this, program = std::move(program)] {
    {
      std::unique_lock lock(mutex_);
      turn_changed_.wait(lock, [this] { return turn_ == Turn::kProgram; });
    }
    // An exception that left the thread's function would terminate the process, so failures are
    // kept as text for the runner. RuntimeError is caught before its base class to report its
    // number; ProgramExit is an ordinary end and leaves no text.
    try {
      if (!stop_requested_) program(console_);
    } catch (const ProgramExit&) {
    } catch (const RuntimeError& error) {
      program_failure_ = "unhandled run-time error " + std::to_string(error.number());
    } catch (const std::exception& error) {
      program_failure_ = error.what();
    }
    std::lock_guard lock(mutex_);
    ended_ = true;
    turn_ = Turn::kRunner;
    turn_changed_.notify_all();
  });
  return RunProgramUntilPause();
}

namespace {
KeyBuffer BufferOf(const std::vector<Key>& keys) {
  KeyBuffer buffer;
  for (const Key key : keys) buffer.Push(key);
  return buffer;
}
}  // namespace

ScriptedMachine::Stop ScriptedMachine::Resume(const KeyBuffer& keys) {
  pending_keys_.Append(keys);
  return RunProgramUntilPause();
}

ScriptedMachine::Stop ScriptedMachine::Resume(const std::vector<Key>& keys) {
  return Resume(BufferOf(keys));
}

// The stop comes at the first key read at or after the moment, or sooner at a read that waits for
// a key; a wait that crosses the moment runs to its own end.
ScriptedMachine::Stop ScriptedMachine::ResumeFor(double seconds) {
  wait_until_s_ = clock_s_ + seconds;
  const Stop stop = RunProgramUntilPause(0, seconds);
  wait_until_s_.reset();
  return stop;
}

ScriptedMachine::Stop ScriptedMachine::ResumeForReads(std::uint64_t reads) {
  reads_allowed_ = reads;
  const Stop stop = RunProgramUntilPause(reads, 0);
  reads_allowed_.reset();
  return stop;
}

ScriptedMachine::Stop ScriptedMachine::ResumeUntilWait() {
  until_wait_ = true;
  const Stop stop = RunProgramUntilPause();
  until_wait_ = false;
  return stop;
}

void ScriptedMachine::Schedule(double seconds, KeyBuffer keys) {
  // A multimap puts a new entry after those with the same due time.
  scheduled_.emplace(clock_s_ + seconds, std::move(keys));
}

void ScriptedMachine::Schedule(double seconds, const std::vector<Key>& keys) {
  Schedule(seconds, BufferOf(keys));
}

void ScriptedMachine::StopProgram() {
  if (started_ && !ended_) {
    // The paused program wakes in PauseProgram, which throws ProgramExit to unwind its stack;
    // ended_ is set once the thread's function has caught it.
    std::unique_lock lock(mutex_);
    stop_requested_ = true;
    turn_ = Turn::kProgram;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return ended_; });
  }
  if (program_thread_.joinable()) program_thread_.join();
}

std::vector<ConsoleEvent> ScriptedMachine::TakeEvents() { return std::exchange(events_, {}); }

ScriptedMachine::Stop ScriptedMachine::RunProgramUntilPause(std::uint64_t extra_reads,
                                                            double extra_seconds) {
  resume_started_s_ = clock_s_;
  // The reads or seconds asked for are added to the limits, so that a long run on request is not
  // taken for a program that never pauses.
  max_reads_ = kMaxReadsPerResume + extra_reads;
  max_seconds_ = kMaxSecondsPerResume + extra_seconds;
  no_pause_reason_.clear();
  {
    std::unique_lock lock(mutex_);
    turn_ = Turn::kProgram;
    turn_changed_.notify_all();
    turn_changed_.wait(lock, [this] { return turn_ == Turn::kRunner; });
  }
  if (ended_) return Stop::kEnded;
  if (!no_pause_reason_.empty()) return Stop::kNoPause;
  return Stop::kPaused;
}

void ScriptedMachine::PauseProgram() {
  std::unique_lock lock(mutex_);
  turn_ = Turn::kRunner;
  turn_changed_.notify_all();
  turn_changed_.wait(lock, [this] { return turn_ == Turn::kProgram; });
  if (stop_requested_) throw ProgramExit{};
}

void ScriptedMachine::KeyRead(KeyBuffer& keys, bool waiting_for_key) {
  ++reads_this_resume_;
  if (reads_this_resume_ > max_reads_) {
    no_pause_reason_ = std::to_string(max_reads_) + " keyboard reads";
    PauseProgram();
  }
  DeliverDueKeys(keys, clock_s_);
  const bool wait_over = wait_until_s_ && clock_s_ >= *wait_until_s_ - kClockTolerance_s;
  // The read paused at counts as the first: with 3 reads allowed, it and the next two go through,
  // and the fourth pauses.
  const bool reads_over = reads_allowed_ && reads_this_resume_ > *reads_allowed_;
  if (!(waiting_for_key || wait_over || reads_over)) return;
  PauseProgram();
  DeliverKeysAtResume(keys);
  reads_this_resume_ = 1;  // the read the program was paused at
}

void ScriptedMachine::WaitUntil(double deadline_s, KeyBuffer& keys) {
  if (deadline_s <= clock_s_) return;
  if (until_wait_) {
    PauseProgram();
    DeliverKeysAtResume(keys);
    reads_this_resume_ = 0;  // paused at a wait, not at a read
  }
  // Nothing sleeps here: keys due by the deadline are handed over in order of due time, then the
  // clock jumps to it.
  DeliverDueKeys(keys, deadline_s);
  clock_s_ = deadline_s;
  if (clock_s_ - resume_started_s_ > max_seconds_) {
    no_pause_reason_ = std::to_string(static_cast<long>(max_seconds_)) + " virtual seconds";
    PauseProgram();
  }
}

void ScriptedMachine::DeliverKeysAtResume(KeyBuffer& keys) {
  // Scheduled keys already due go in ahead of those given to Resume.
  DeliverDueKeys(keys, clock_s_);
  keys.Append(std::exchange(pending_keys_, {}));
}

void ScriptedMachine::DeliverDueKeys(KeyBuffer& keys, double up_to_s) {
  // Ten waits of 0.1 s from 0 sum to just under 1.0, yet a key due at 1.0 is still delivered.
  while (!scheduled_.empty() && scheduled_.begin()->first <= up_to_s + kClockTolerance_s) {
    keys.Append(scheduled_.begin()->second);
    scheduled_.erase(scheduled_.begin());
  }
}

}  // namespace console::scripted
