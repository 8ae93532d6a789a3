// The console's own rules: number format, conversions, print wrapping, prompted line input, the
// keyboard buffer during waits, the live keyboard's bound and the pause rule of the scripted
// console.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "console/conversions.h"
#include "console/disk/system_disk_sync.h"
#include "console/files.h"
#include "console/scripted/scripted_backend.h"

namespace console {
namespace {

using scripted::ScriptedMachine;

std::string RowText(const Console& con, int row) {
  std::string text;
  const TextScreen& screen = con.display().text;
  for (int column = 1; column <= screen.columns(); ++column) {
    text += static_cast<char>(screen.At(row, column).code);
  }
  return text;
}

TEST(NumberFormat, SignDigitsAndTrailingBlank) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, " 0 "},       {7, " 7 "},         {-3, "-3 "},
      {120, " 120 "},   {32767, " 32767 "}, {0.5, " .5 "},
      {-0.25, "-.25 "}, {12.75, " 12.75 "}, {1.0 / 3, " .3333333 "},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value), c.text) << c.value;
}

TEST(TextToNumber, NumberAtTheStartOrZero) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"7", 7},  {"  42", 42}, {"12abc", 12}, {"-5", -5}, {"3.5", 3.5}, {"", 0},  {"abc", 0},
      {"00", 0}, {" 0", 0},    {"1e2", 100},  {"+8", 8},  {".5", 0.5},  {"-", 0},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.value) << c.text;
}

TEST(RealToInteger, ThreeConversions) {
  const struct {
    double value;
    int nearest;
    double floor;
    double truncated;
  } cases[] = {
      {2.5, 2, 2, 2},     {3.5, 4, 3, 3},  {-2.5, -2, -3, -2},
      {-2.7, -3, -3, -2}, {0.49, 0, 0, 0}, {7.0, 7, 7, 7},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(RoundToInteger(c.value), c.nearest) << c.value;
    EXPECT_EQ(Floor(c.value), c.floor) << c.value;
    EXPECT_EQ(Truncate(c.value), c.truncated) << c.value;
  }
  EXPECT_THROW(RoundToInteger(40000), RuntimeError);
}

// Runs `program` on a scripted machine until its first pause.
class ConsoleTest : public ::testing::Test {
 protected:
  ScriptedMachine::Stop Run(ScriptedMachine::Program program) {
    return machine_.Start(std::move(program));
  }
  ScriptedMachine machine_;
};

TEST_F(ConsoleTest, PrintWrapsAStringThatFitsARowOntoTheNextRow) {
  Run([](Console& con) {
    con.SetTextScreen(40);
    con.Locate(1, 35);
    con.Print("ABCDEFGHIJ");  // fits in a whole row: starts on row 2
    con.Locate(5, 35);
    con.Print(std::string(45, 'x'));  // longer than a row: wraps where it is
    con.Locate(14, 2);
    con.Print(std::string(40, 'r'));  // exactly a row long: starts on row 15 and fills it
    con.Locate(17, 35);
    con.Print("ABCDEF");  // exactly the rest of the row: stays on it
    con.Locate(10, 38);
    con.PrintLine("abc");
    con.Print("d");
    while (!con.ReadKey()) {
    }
  });
  const Console& con = machine_.console();
  EXPECT_EQ(RowText(con, 1), std::string(40, ' '));
  EXPECT_EQ(RowText(con, 2).substr(0, 10), "ABCDEFGHIJ");
  EXPECT_EQ(RowText(con, 5).substr(34), "xxxxxx");
  EXPECT_EQ(RowText(con, 6).substr(0, 40), std::string(39, 'x') + " ");
  EXPECT_EQ(RowText(con, 10).substr(37), "abc");
  EXPECT_EQ(RowText(con, 11).substr(0, 1), "d");
  EXPECT_EQ(RowText(con, 14), std::string(40, ' '));
  EXPECT_EQ(RowText(con, 15), std::string(40, 'r'));
  EXPECT_EQ(RowText(con, 17).substr(33), " ABCDEF");
  EXPECT_EQ(RowText(con, 18), std::string(40, ' '));
  EXPECT_EQ(con.CursorColumn(), 2);
}

TEST_F(ConsoleTest, ALineEndOnRow24ScrollsEveryRowAboveItUpAndLeavesRow25) {
  Run([](Console& con) {
    con.SetTextScreen(80);
    for (int row = 1; row <= 25; ++row) {
      con.Locate(row, 1);
      con.Print(std::string(80, static_cast<char>('A' + row - 1)));
    }
    con.SetColour(3, 5);
    con.Locate(24, 1);
    con.PrintLine();
    while (!con.ReadKey()) {
    }
  });
  const Console& con = machine_.console();
  for (int row = 1; row <= 23; ++row) {
    EXPECT_EQ(RowText(con, row), std::string(80, static_cast<char>('A' + row))) << row;
  }
  EXPECT_EQ(RowText(con, 24), std::string(80, ' '));
  EXPECT_EQ(con.display().text.At(24, 80).fg, 3);
  EXPECT_EQ(con.display().text.At(24, 1).bg, 5);
  EXPECT_EQ(RowText(con, 25), std::string(80, 'Y'));
}

TEST_F(ConsoleTest, PrintNumberKeepsTheNumberTogether) {
  Run([](Console& con) {
    con.Locate(3, 38);
    con.PrintNumber(123);  // " 123 " does not fit in columns 38-40
    while (!con.ReadKey()) {
    }
  });
  EXPECT_EQ(RowText(machine_.console(), 4).substr(0, 5), " 123 ");
}

TEST_F(ConsoleTest, ColoursOfCellsAndBackgroundAboveSeven) {
  Run([](Console& con) {
    con.SetColour(23, 12, 4);
    con.ClearScreen();
    con.Print("A");
    while (!con.ReadKey()) {
    }
  });
  const Display& display = machine_.console().display();
  EXPECT_EQ(display.text.At(1, 1), (TextCell{'A', 23, 4}));
  EXPECT_EQ(display.text.At(25, 40), (TextCell{' ', 23, 4}));
  EXPECT_EQ(display.border, 4);
}

TEST_F(ConsoleTest, InputLineTakesOneItem) {
  const struct {
    const char* typed;
    const char* item;
  } cases[] = {
      {"  cat,dog", "cat"}, {"\"a, b\" rest", "a, b"}, {"\tword  ", "word"}, {"", ""},
      {"abc\bd", "abd"},    {"\"open", "open"},
  };
  for (const auto& c : cases) {
    ScriptedMachine machine;
    std::string item;
    machine.Start([&item](Console& con) { item = con.InputLine("Word? "); });
    std::vector<console::Key> keys;
    for (const char* p = c.typed; *p; ++p) keys.emplace_back(*p);
    keys.push_back(key::kEnter);
    EXPECT_EQ(machine.Resume(keys), ScriptedMachine::Stop::kEnded);
    EXPECT_EQ(item, c.item) << c.typed;
  }
}

TEST_F(ConsoleTest, InputLineEchoesAfterThePromptAndEndsTheLine) {
  Run([](Console& con) {
    con.Locate(4, 1);
    con.InputLine("Name:");
    con.Print("*");
    while (!con.ReadKey()) {
    }
  });
  machine_.Resume({'a', 'b', '\b', 'c', '\r'});
  EXPECT_EQ(RowText(machine_.console(), 4).substr(0, 8), "Name:ac ");
  EXPECT_EQ(RowText(machine_.console(), 5).substr(0, 1), "*");
}

TEST_F(ConsoleTest, KeysTypedDuringAWaitStayBuffered) {
  std::vector<Key> read;
  machine_.Schedule(1.0, {'a'});
  machine_.Schedule(3.0, {'b', key::kUp});
  machine_.Schedule(9.0, {'z'});
  Run([&read](Console& con) {
    con.Delay(2);
    con.Play("t120 l4 cdef");  // two seconds
    for (Key k = con.ReadKey(); k; k = con.ReadKey()) read.push_back(k);
  });
  EXPECT_TRUE(machine_.ended());
  EXPECT_EQ(read, (std::vector<Key>{'a', 'b', key::kUp}));
  EXPECT_DOUBLE_EQ(machine_.now(), 4.0);
}

TEST_F(ConsoleTest, KeysAreNeverDroppedAndScheduledKeysComeFirst) {
  std::vector<Key> read;
  Run([&read](Console& con) {
    while (read.size() < 5002) {
      if (const Key k = con.ReadKey()) read.push_back(k);
    }
  });
  machine_.Schedule(0, {'f'});
  std::vector<Key> keys(5001, 'k');
  EXPECT_EQ(machine_.Resume(keys), ScriptedMachine::Stop::kEnded);
  ASSERT_EQ(read.size(), 5002u);
  EXPECT_EQ(read.front(), Key('f'));
  EXPECT_EQ(read.back(), Key('k'));
}

// A live keyboard: the window, the terminal and the web page hand the console one key at a time,
// at a key read and during a delay or a tune, pressed or repeated by a key held down.
class LiveKeyboard final : public Backend {
 public:
  struct Typed {
    Key key;
    KeyBuffer::Origin origin = KeyBuffer::Origin::kPressed;
  };
  // Keys that come at the next key read or wait.
  std::vector<Typed> typing;

  void Present(const Display&) override {}
  void PollInput(KeyBuffer& keys) override { Type(keys); }
  void WaitForInput(KeyBuffer& keys, double) override { Type(keys); }
  void WaitUntil(double deadline_s, KeyBuffer& keys) override {
    Type(keys);
    now_s_ = deadline_s;
  }
  double Now() override { return now_s_; }
  double SecondsSinceMidnight() override { return now_s_; }
  void PlayTones(std::span<const Tone>) override {}
  JoystickSample SampleJoystick(const PointerArea&) override { return {}; }

 private:
  void Type(KeyBuffer& keys) {
    for (const Typed& typed : std::exchange(typing, {})) keys.Push(typed.key, typed.origin);
  }
  double now_s_ = 0;
};

std::vector<LiveKeyboard::Typed> Pressed(const std::string& letters) {
  std::vector<LiveKeyboard::Typed> keys;
  for (char letter : letters) keys.push_back({letter});
  return keys;
}
std::vector<LiveKeyboard::Typed> Repeats(Key key, int count) {
  return std::vector<LiveKeyboard::Typed>(count, {key, KeyBuffer::Origin::kRepeated});
}
std::vector<LiveKeyboard::Typed> operator+(std::vector<LiveKeyboard::Typed> first,
                                           const std::vector<LiveKeyboard::Typed>& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// At most 15 keys wait unread on a live keyboard, whichever way they come; a key that comes when
// 15 wait is dropped without a sound, and a repeat of a held key only comes when none waits.
TEST(LiveKeyboardTest, HoldsFifteenKeysAndARepeatOnlyWhenNoneWaits) {
  enum Step { kDelay, kTune, kReadOne, kReadAll };
  const struct {
    const char* what;
    bool limited;
    std::vector<std::pair<Step, std::vector<LiveKeyboard::Typed>>> steps;
    std::string read;
  } cases[] = {
      {"16 keys before a read", true, {{kReadAll, Pressed("abcdefghijklmnop")}}, "abcdefghijklmno"},
      {"16 keys during a delay",
       true,
       {{kDelay, Pressed("abcdefghijklmnop")}, {kReadAll, {}}},
       "abcdefghijklmno"},
      {"16 keys during a tune",
       true,
       {{kTune, Pressed("abcdefghijklmnop")}, {kReadAll, {}}},
       "abcdefghijklmno"},
      {"keys read make room",
       true,
       {{kDelay, Pressed("abcdefghijklmno")},
        {kReadOne, {}},
        {kReadOne, {}},
        {kDelay, Pressed("pqrs")},
        {kReadAll, {}}},
       "abcdefghijklmnopq"},
      {"a key held through a tune",
       true,
       {{kTune, Pressed("c") + Repeats('c', 20)}, {kReadAll, {}}},
       "c"},
      {"a held key's repeats while it plays",
       true,
       {{kReadAll, Pressed("c")}, {kTune, Repeats('c', 20)}, {kReadAll, {}}},
       "cc"},
      {"a key pressed while a repeat waits",
       true,
       {{kTune, Repeats('c', 2) + Pressed("d") + Repeats('d', 3)}, {kReadAll, {}}},
       "cd"},
      {"tutor-script's console holds every key",
       false,
       {{kDelay, Pressed("abcdefghijklmnopqrstuvwxyz")}, {kReadAll, {}}},
       "abcdefghijklmnopqrstuvwxyz"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LiveKeyboard keyboard;
    Console con(keyboard, DiskFileSystem());
    if (c.limited) con.LimitWaitingKeys(kLiveKeyboardKeys);
    std::string read;
    for (const auto& [step, typing] : c.steps) {
      keyboard.typing = typing;
      switch (step) {
        case kDelay:
          con.Delay(1);
          break;
        case kTune:
          con.Play("t120 l4 cdef");
          break;
        case kReadOne:
          read += con.ReadKey().Codes();
          break;
        case kReadAll:
          for (Key key = con.ReadKey(); key; key = con.ReadKey()) read += key.Codes();
          break;
      }
    }
    EXPECT_EQ(read, c.read);
  }
}

// The bound counts keys and clicks, not characters: a cursor key or a click is one of the 15.
TEST(LiveKeyboardTest, ACursorKeyOrAClickIsOneOfTheFifteen) {
  KeyBuffer keys;
  keys.Limit(kLiveKeyboardKeys);
  for (int i = 0; i < 5; ++i) {
    keys.Push(key::kUp);
    keys.Push(Click{10, 17});
    keys.Push('x');
  }
  keys.Push('y');
  std::vector<Input> taken;
  for (Input input = keys.Pop(); input; input = keys.Pop()) taken.push_back(input);
  ASSERT_EQ(taken.size(), kLiveKeyboardKeys);
  EXPECT_EQ(taken.back(), Input('x')) << "the 16th key, a y, dropped";
}

// The scripted console hands over its keys a whole buffer at a time: a limited console takes as
// many of them as there is room for.
TEST_F(ConsoleTest, ALimitedConsoleTakesAScriptsKeysAsFarAsThereIsRoom) {
  std::string read;
  machine_.console().LimitWaitingKeys(4);
  machine_.Schedule(0.5, {'a', 'b', 'c'});
  machine_.Schedule(1.5, {'d', 'e', 'f'});
  Run([&read](Console& con) {
    con.Delay(1);
    con.Delay(1);
    for (Key key = con.ReadKey(); key; key = con.ReadKey()) read += key.Codes();
  });
  EXPECT_TRUE(machine_.ended());
  EXPECT_EQ(read, "abcd");
}

TEST_F(ConsoleTest, AKeyReadPassesOverClicksAndAnInputReadGivesThem) {
  std::vector<Input> read;
  Run([&read](Console& con) {
    while (!con.ReadKey()) {
    }
    read.push_back(con.ReadKey());  // the clicks before 'b' are passed over
    for (Input input = con.ReadInput(); input; input = con.ReadInput()) read.push_back(input);
  });
  KeyBuffer inputs;
  for (const Input input : {Input('a'), Input(Click{1, 1}), Input(Click{2, 2}), Input('b'),
                            Input(Click{25, 80}), Input(key::kUp)}) {
    inputs.Push(input);
  }
  EXPECT_EQ(machine_.Resume(inputs), ScriptedMachine::Stop::kEnded);
  EXPECT_EQ(read, (std::vector<Input>{Input('b'), Input(Click{25, 80}), Input(key::kUp)}));
}

// A click is input as a key is: the read that takes it found something, so the program pauses only
// at the read after the next one that finds nothing.
TEST_F(ConsoleTest, AClickIsInputForThePauseRule) {
  int reads = 0;
  int clicks = 0;
  Run([&](Console& con) {
    for (;;) {
      ++reads;
      const Input input = con.ReadInput();
      if (input.click()) ++clicks;
      if (input.key() == 'q') return;
    }
  });
  EXPECT_EQ(reads, 2);
  KeyBuffer click;
  click.Push(Click{5, 5});
  ASSERT_EQ(machine_.Resume(click), ScriptedMachine::Stop::kPaused);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(reads, 4) << "the click, an empty read, then the pause";
  EXPECT_EQ(machine_.Resume({'q'}), ScriptedMachine::Stop::kEnded);
}

TEST_F(ConsoleTest, PausesOnlyWhenAReadFollowsAnEmptyReadWithNothingChanged) {
  int reads = 0;
  Run([&reads](Console& con) {
    // A loop that redraws the same cell before every read is waiting for a key.
    for (;;) {
      con.Locate(1, 1);
      con.Print("X");
      ++reads;
      if (con.ReadKey() == 'q') break;
    }
  });
  EXPECT_EQ(reads, 2);  // the first read found nothing; the second paused before reading
  EXPECT_EQ(machine_.Resume({'q'}), ScriptedMachine::Stop::kEnded);
  EXPECT_EQ(reads, 2);
}

// A loop that polls the stick and the keyboard and draws nothing waits, whether the stick moved
// or not: only what a loop draws for a moved stick keeps it going.
TEST_F(ConsoleTest, AStickPolledWithoutDrawingWaits) {
  int passes = 0;
  std::vector<int> readings;
  Run([&](Console& con) {
    for (;;) {
      readings.push_back(con.Joystick(0));
      ++passes;
      if (con.ReadKey() == 'q') break;
    }
  });
  EXPECT_EQ(passes, 2) << "the second pass read the same stick and paused";
  machine_.SetJoystick(60, 70);
  ASSERT_EQ(machine_.Resume(), ScriptedMachine::Stop::kPaused);
  EXPECT_EQ(passes, 3) << "one pass read the moved stick, then the loop waited again";
  EXPECT_EQ(readings.back(), 60);
  EXPECT_EQ(machine_.Resume({'q'}), ScriptedMachine::Stop::kEnded);
}

// A drawing loop that changes the screen before every read and waits a quarter second after it:
// once started by a key it never pauses by itself.
void BusyLoop(Console& con, int& reads) {
  while (!con.ReadKey()) {
  }
  for (int i = 0;; ++i) {
    con.Locate(1, 1);
    con.PrintNumber(i);
    const Key key = con.ReadKey();
    ++reads;
    if (key == 'q') return;
    con.Delay(0.25);
  }
}

TEST_F(ConsoleTest, PollsAndWaitPauseABusyLoop) {
  int reads = 0;
  Run([&reads](Console& con) { BusyLoop(con, reads); });
  machine_.Schedule(0, {'g'});
  // The read it is paused at takes "g"; two reads of the loop follow; it pauses before the next.
  ASSERT_EQ(machine_.ResumeForReads(3), ScriptedMachine::Stop::kPaused);
  EXPECT_EQ(reads, 2);
  const double before = machine_.now();
  ASSERT_EQ(machine_.ResumeFor(1.0), ScriptedMachine::Stop::kPaused);
  EXPECT_DOUBLE_EQ(machine_.now() - before, 1.0);
  EXPECT_EQ(machine_.Resume({'q'}), ScriptedMachine::Stop::kEnded);
}

TEST_F(ConsoleTest, ABusyLoopWithoutPauseHitsTheRunnersBound) {
  int reads = 0;
  Run([&reads](Console& con) { BusyLoop(con, reads); });
  EXPECT_EQ(machine_.Resume({'g'}), ScriptedMachine::Stop::kNoPause);
  EXPECT_FALSE(machine_.no_pause_reason().empty());
}

}  // namespace
}  // namespace console
