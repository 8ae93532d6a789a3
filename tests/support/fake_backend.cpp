/*
 * Plays keyboard and clock for a program under test and ends its run by an exception once it waits
 * for a key that will not come. Queued keys are handed over by key reads, while keys meant for a
 * wait go into the keyboard buffer as that wait passes. The functions at the end turn the stop
 * into a bool and pick out cells and events for checks.
 */
#include "tests/support/fake_backend.h"

#include <stdexcept>
#include <utility>

#include "console/runtime_error.h"

namespace tutor_test {

void FakeBackend::Type(const std::vector<std::string>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void FakeBackend::TypeDuringNextWait(const std::vector<std::string>& keys) {
  keys_during_wait_.insert(keys_during_wait_.end(), keys.begin(), keys.end());
}

void FakeBackend::PrepareKeyRead(console::KeyBuffer& keys, bool idle) {
  if (!keys.Empty() || !keys_.empty()) {
    // A key to read means the program gets on, so both runaway counts start again.
    busy_reads_ = 0;
    wait_count_ = 0;
    // Keys typed during a wait are read first; queued keys come one per read.
    if (keys.Empty()) {
      keys.Push(keys_.front());
      keys_.pop_front();
    }
    return;
  }
  // Comes before the busy count: an idle program without keys is the normal end of a run.
  if (idle) throw console::ProgramExit();
  if (++busy_reads_ > kMaxBusyReads) {
    throw std::logic_error("the program keeps changing something while it waits for a key");
  }
}

void FakeBackend::WaitUntil(double deadline_s, console::KeyBuffer& keys) {
  if (++wait_count_ > kMaxWaits) {
    throw std::logic_error("the program keeps waiting without ever reading a key");
  }
  if (waits_.size() < kMaxSnapshots) {
    WaitSnapshot snapshot;
    snapshot.start_s = now_s_;
    snapshot.deadline_s = deadline_s;
    // Copies the display, because the pointer refers to a picture that later drawing changes.
    if (presented_ != nullptr) snapshot.display = *presented_;
    waits_.push_back(std::move(snapshot));
  }
  // Pushed after the snapshot, and cleared below so that they arrive in one wait only.
  for (const std::string& key : keys_during_wait_) keys.Push(key);
  keys_during_wait_.clear();
  // A deadline already past leaves the clock alone, so time never runs backwards.
  if (deadline_s > now_s_) now_s_ = deadline_s;
}

bool StopsAtKeyWait(const std::function<void()>& body) {
  try {
    body();
  } catch (const console::ProgramExit&) {
    return true;
  }
  return false;
}

std::string TextAt(const console::TextScreen& screen, int row, int column, int length) {
  std::string text;
  for (int c = column; c < column + length; ++c) {
    text += static_cast<char>(screen.At(row, c).code);
  }
  return text;
}

bool ColoursAre(const console::TextScreen& screen, int row, int column, int length, int fg,
                int bg) {
  for (int c = column; c < column + length; ++c) {
    const console::TextCell& cell = screen.At(row, c);
    if (cell.fg != fg || cell.bg != bg) return false;
  }
  return true;
}

std::vector<console::ConsoleEvent> EventsOfKind(const FakeBackend& backend,
                                                console::ConsoleEvent::Kind kind) {
  std::vector<console::ConsoleEvent> found;
  for (const console::ConsoleEvent& event : backend.events()) {
    if (event.kind == kind) found.push_back(event);
  }
  return found;
}

}  // namespace tutor_test
