/*
 * Runs a text script line by line against one program on a ScriptedMachine and writes a transcript
 * of the commands and their results. RunScript echoes a line and gives it to ScriptRun::Execute,
 * which takes it apart, finds the command in a table, checks what it needs and calls its member
 * function. Commands that start or resume the program pass the way it stopped through Report; the
 * others prepare the machine or print its state. A malformed line throws ScriptError, which
 * RunScript catches to end the run, while a failed expect is only remembered, so that later lines
 * still run.
 */
#include "tools/tutor_script/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/frame.h"
#include "console/scripted/scripted_backend.h"
#include "console/utf8.h"
#include "tools/png/png.h"

namespace tutor_script {

namespace {

using namespace console;
using scripted::ScriptedMachine;

// A script error: stops the run with exit status 2.
struct ScriptError {
  std::string message;
};

// The words are views into `text` and must not outlive it. Only blanks separate words, a run of
// them counts as one, and a blank text gives no words.
std::vector<std::string_view> SplitWords(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && text[i] == ' ') ++i;
    const std::size_t start = i;
    while (i < text.size() && text[i] != ' ') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

// Takes the whole word or throws. from_chars stops at the first character that does not fit, so
// the end test catches "12x"; a number too large for a long shows in the error code. Callers
// choose limits that fit the type they cast the result to.
long ParseWhole(std::string_view word, long min, long max) {
  long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size() || value < min || value > max) {
    throw ScriptError{"bad number \"" + std::string(word) + "\""};
  }
  return value;
}

double ParseSeconds(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also reads "inf" and "nan", which the finite test turns away.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value) ||
      value < 0) {
    throw ScriptError{"bad number of seconds \"" + std::string(word) + "\""};
  }
  return value;
}

// Decodes the UTF-8 character at text[i], advancing i past it. Anything that is not UTF-8 (a stray
// or missing continuation byte, an overlong form, a surrogate, a code past U+10FFFF) is an error.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const utf8::Decoded decoded = utf8::DecodeFirst(text.substr(i));
  if (decoded.status != utf8::Status::kValid) throw ScriptError{"text that is not valid UTF-8"};
  i += decoded.length;
  return decoded.code_point;
}

// The key a single typed character stands for: ASCII as itself, anything else by its place in
// the PC character set.
Key KeyForCharacter(char32_t c) {
  // Returning ASCII here keeps a real NUL away from the lookup below, where 0 means that there is
  // no such character. As an example, é (U+00E9) becomes code 0x82.
  if (c < 0x80) return Key::Character(static_cast<std::uint8_t>(c));
  const std::uint8_t code = UnicodeToCp437(c);
  if (code == 0) throw ScriptError{"character not in the PC character set"};
  return Key::Character(code);
}

KeyBuffer KeysOfText(std::string_view text) {
  KeyBuffer keys;
  // NextCodePoint moves i past a whole character, so the loop has no step of its own.
  for (std::size_t i = 0; i < text.size();) {
    keys.Push(KeyForCharacter(NextCodePoint(text, i)));
  }
  return keys;
}

// A word is tried as a name in the table, then as CHR or SCAN with a number, then as F with
// digits, and last as a single character. So "F" is the letter, "F5" the function key, and "F11" a
// bad number.
KeyBuffer KeysOfNames(std::string_view names_text) {
  static const std::map<std::string_view, Key, std::less<>> kNamed = {
      {"ESC", key::kEscape}, {"ENTER", key::kEnter},     {"BKSP", key::kBackspace},
      {"TAB", key::kTab},    {"SPACE", key::kSpace},     {"UP", key::kUp},
      {"DOWN", key::kDown},  {"LEFT", key::kLeft},       {"RIGHT", key::kRight},
      {"HOME", key::kHome},  {"END", key::kEnd},         {"INS", key::kInsert},
      {"DEL", key::kDelete}, {"ALTJ", key::kHiddenMenu},
  };
  const std::vector<std::string_view> words = SplitWords(names_text);
  if (words.empty()) throw ScriptError{"no key named"};
  KeyBuffer keys;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (const auto named = kNamed.find(word); named != kNamed.end()) {
      keys.Push(named->second);
    } else if (word == "CHR" || word == "SCAN") {
      if (i + 1 == words.size()) throw ScriptError{std::string(word) + " needs a number"};
      // The number is the next word; ++i consumes it here so that the loop does not read it again
      // as a key. "CHR 65 UP" gives two keys.
      const auto code = static_cast<std::uint8_t>(ParseWhole(words[++i], 0, 255));
      keys.Push(word == "CHR" ? Key::Character(code) : Key::Scan(code));
    } else if (word.size() >= 2 && word[0] == 'F' &&
               word.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      keys.Push(key::Function(static_cast<int>(ParseWhole(word.substr(1), 1, 10))));
    } else {
      std::size_t at = 0;
      const char32_t c = NextCodePoint(word, at);
      // Only a word of exactly one character is left to accept, so a misspelt "ENTR" is an error
      // and is not typed as four letters. Control characters have to be written with CHR.
      if (at != word.size() || c < 33 || c == 127) {
        throw ScriptError{"unknown key name \"" + std::string(word) + "\""};
      }
      keys.Push(KeyForCharacter(c));
    }
  }
  return keys;
}

// The text after a double-quoted string's opening quote, with \" and \\ unescaped.
std::string ParseQuoted(std::string_view text) {
  if (text.empty() || text.front() != '"') throw ScriptError{"expected a quoted string"};
  std::string result;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    // A backslash before any other character stands for itself, so \n in a script is two
    // characters.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
      result += text[++i];
    } else if (c == '"') {
      // Blanks after the closing quote are let through; anything else there would be ignored
      // silently if it were not refused.
      if (text.find_first_not_of(' ', i + 1) != std::string_view::npos) {
        throw ScriptError{"text after the closing quote"};
      }
      return result;
    } else {
      result += c;
    }
  }
  throw ScriptError{"missing closing quote"};
}

// A fixed number of decimals keeps transcripts comparable as text: 0.5 is written as 0.500.
std::string Fixed3(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

// Pads with a zero so that the rows of a printed screen line up: 7 becomes 07.
std::string TwoDigits(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// The grid whose characters the screen shows: the text screen, or the graphics screen's grid.
const TextScreen& ShownGrid(const Display& display) {
  return display.mode == ScreenMode::kText ? display.text : display.graphics.text_grid();
}

// Codes 0 and 255 come out as a plain space like code 32, so an expected text can write a blank
// cell as a space whichever code the program left there.
std::string CellText(const TextCell& cell) {
  std::string text;
  AppendUtf8(text, cell.code == 0 || cell.code == 32 || cell.code == 255
                       ? U' '
                       : Cp437ToUnicode(cell.code));
  return text;
}

// One script line taken apart: the command, the text after its blank, and that text's words.
struct Line {
  int number = 0;
  // The views here and below point into the text given to Execute, so a Line must not be kept
  // after its command returns.
  std::string_view command;
  std::string_view rest;
  std::vector<std::string_view> args;
};

// The state of one script's run. The stream and the program table are held by reference and must
// outlive it.
class ScriptRun {
 public:
  ScriptRun(std::ostream& out, const ProgramTable& programs) : out_(out), programs_(programs) {}

  // Carries out one line; returns false when the script is to stop here.
  bool Execute(std::string_view text, int line_number);
  // A program that never paused outranks a failed expect. Script errors do not appear here,
  // because RunScript returns their status itself.
  int exit_status() const {
    if (no_pause_) return kNoPause;
    return expect_failed_ ? kExpectFailed : kScriptPassed;
  }

 private:
  // What a command needs before it can be carried out.
  enum class Needs { kNothing, kProgram, kRunningProgram };
  // A command marked with this checks its own words, or reads the rest of the line unsplit.
  static constexpr int kAnyArgs = -1;
  struct Command {
    std::string_view name;
    Needs needs;
    int args;                             // the number of words after the command, or kAnyArgs
    bool (ScriptRun::*run)(const Line&);  // false when the script is to stop here
  };
  static const Command kCommands[];

  bool Program(const Line& line);
  bool Rnd(const Line& line);
  bool Seed(const Line& line);
  bool Joy(const Line& line);
  bool Key(const Line& line);
  bool Type(const Line& line);
  bool Click(const Line& line);
  bool After(const Line& line);
  bool Run(const Line& line);
  bool Wait(const Line& line);
  bool Polls(const Line& line);
  bool UntilWait(const Line& line);
  bool Screen(const Line& line);
  bool Attrs(const Line& line);
  bool Pixels(const Line& line);
  bool Png(const Line& line);
  bool Events(const Line& line);
  bool Time(const Line& line);
  bool Expect(const Line& line);
  bool End(const Line& line);

  // Reports how a resume ended; false when the runner must stop (no pause).
  bool Report(ScriptedMachine::Stop stop);

  std::ostream& out_;
  const ProgramTable& programs_;
  // Made before any program starts, so that rnd, seed and joy can prepare it first.
  std::unique_ptr<ScriptedMachine> machine_ = std::make_unique<ScriptedMachine>();
  bool expect_failed_ = false;
  // Keeps the end of the program to one report in the transcript.
  bool ended_reported_ = false;
  bool no_pause_ = false;
};

// A new command needs an entry here as well as its member function. Commands that resume the
// program need it running; those that only look at the machine need it started, so the last screen
// can still be examined after the program has ended.
const ScriptRun::Command ScriptRun::kCommands[] = {
    {"program", Needs::kNothing, 1, &ScriptRun::Program},
    {"rnd", Needs::kNothing, kAnyArgs, &ScriptRun::Rnd},
    {"seed", Needs::kNothing, 1, &ScriptRun::Seed},
    {"joy", Needs::kNothing, 2, &ScriptRun::Joy},
    {"key", Needs::kRunningProgram, kAnyArgs, &ScriptRun::Key},
    {"type", Needs::kRunningProgram, kAnyArgs, &ScriptRun::Type},
    {"click", Needs::kRunningProgram, 2, &ScriptRun::Click},
    {"after", Needs::kProgram, kAnyArgs, &ScriptRun::After},
    {"run", Needs::kRunningProgram, 0, &ScriptRun::Run},
    {"wait", Needs::kRunningProgram, 1, &ScriptRun::Wait},
    {"polls", Needs::kRunningProgram, 1, &ScriptRun::Polls},
    {"until-wait", Needs::kRunningProgram, 0, &ScriptRun::UntilWait},
    {"screen", Needs::kProgram, 0, &ScriptRun::Screen},
    {"attrs", Needs::kProgram, 1, &ScriptRun::Attrs},
    {"pixels", Needs::kProgram, 4, &ScriptRun::Pixels},
    {"png", Needs::kProgram, kAnyArgs, &ScriptRun::Png},
    {"events", Needs::kProgram, 0, &ScriptRun::Events},
    {"time", Needs::kProgram, 0, &ScriptRun::Time},
    {"expect", Needs::kProgram, kAnyArgs, &ScriptRun::Expect},
    {"end", Needs::kProgram, 0, &ScriptRun::End},
};

bool ScriptRun::Execute(std::string_view text, int line_number) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos || text[first] == '#') return true;
  text.remove_prefix(first);
  Line line;
  line.number = line_number;
  // Only the one blank after the command is dropped. In "type  a", with two blanks, rest is " a",
  // and two keys are typed.
  const std::size_t blank = text.find(' ');
  line.command = text.substr(0, blank);
  line.rest = blank == std::string_view::npos ? "" : text.substr(blank + 1);
  line.args = SplitWords(line.rest);

  const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command& c) { return c.name == line.command; });
  const std::string name(line.command);
  if (command == std::end(kCommands)) throw ScriptError{"unknown command \"" + name + "\""};
  // These checks come before the member function is called, so the commands themselves can count
  // on a started or running program and on the number of words their entry gives.
  if (command->needs != Needs::kNothing && !machine_->started()) {
    throw ScriptError{name + " before program"};
  }
  if (command->needs == Needs::kRunningProgram && machine_->ended()) {
    throw ScriptError{name + " after the program ended"};
  }
  if (command->args != kAnyArgs && line.args.size() != static_cast<std::size_t>(command->args)) {
    throw ScriptError{name + " takes " + std::to_string(command->args) + " argument(s)"};
  }
  return (this->*command->run)(line);
}

bool ScriptRun::Program(const Line& line) {
  // The table asks nothing of this command, so it has to refuse a second program itself.
  if (machine_->started()) throw ScriptError{"only one program can run in a script"};
  const auto program = programs_.find(line.args[0]);
  if (program == programs_.end()) {
    throw ScriptError{"unknown program \"" + std::string(line.args[0]) + "\""};
  }
  // Starting yields a Stop just as resuming does, so a program that ends or fails to pause
  // straight away is reported here.
  return Report(machine_->Start(program->second));
}

bool ScriptRun::Rnd(const Line& line) {
  if (line.args.empty()) throw ScriptError{"rnd needs values"};
  for (std::string_view word : line.args) {
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // Written as a negated range so that "nan", which from_chars reads, fails it too. 0 is
    // accepted and 1 is not.
    if (error != std::errc{} || end != word.data() + word.size() || !(value >= 0 && value < 1)) {
      throw ScriptError{"rnd values are reals in [0, 1), not \"" + std::string(word) + "\""};
    }
    machine_->console().random().Enqueue(value);
  }
  return true;
}

bool ScriptRun::Seed(const Line& line) {
  // The upper limit is the largest 32-bit unsigned number, so the cast loses nothing.
  machine_->console().random().Seed(
      static_cast<std::uint32_t>(ParseWhole(line.args[0], 0, 4294967295L)));
  return true;
}

bool ScriptRun::Joy(const Line& line) {
  machine_->SetJoystick(static_cast<int>(ParseWhole(line.args[0], 0, 255)),
                        static_cast<int>(ParseWhole(line.args[1], 0, 255)));
  return true;
}

// The names are all decoded before Resume is called, so a bad one stops the script without the
// program having received the keys before it.
bool ScriptRun::Key(const Line& line) { return Report(machine_->Resume(KeysOfNames(line.rest))); }

bool ScriptRun::Type(const Line& line) { return Report(machine_->Resume(KeysOfText(line.rest))); }

bool ScriptRun::Click(const Line& line) {
  const int row = static_cast<int>(ParseWhole(line.args[0], 1, TextScreen::kRows));
  // The limit follows the screen's current width: column 41 is accepted at 80 columns and is an
  // error at 40.
  const int columns = machine_->console().display().columns();
  const int column = static_cast<int>(ParseWhole(line.args[1], 1, columns));
  KeyBuffer click;
  // The qualification is needed because this class has a member function of the same name, which
  // hides the type.
  click.Push(console::Click{row, column});
  return Report(machine_->Resume(click));
}

bool ScriptRun::After(const Line& line) {
  if (line.args.size() < 2) throw ScriptError{"after needs seconds and a key or type command"};
  const double seconds = ParseSeconds(line.args[0]);
  // Both views point into the same line, so the difference of their addresses is the offset of the
  // action. For "after 2 type  hi", rest is "2 type  hi" and the offset 2; action is "type  hi"
  // and action_rest " hi", which keeps its leading blank as a plain type command would.
  const std::string_view action = line.rest.substr(line.args[1].data() - line.rest.data());
  const std::size_t blank = action.find(' ');
  const std::string_view action_rest =
      blank == std::string_view::npos ? "" : action.substr(blank + 1);
  if (line.args[1] == "key") {
    machine_->Schedule(seconds, KeysOfNames(action_rest));
  } else if (line.args[1] == "type") {
    machine_->Schedule(seconds, KeysOfText(action_rest));
  } else {
    throw ScriptError{"after takes key or type"};
  }
  return true;
}

bool ScriptRun::Run(const Line&) { return Report(machine_->Resume()); }

bool ScriptRun::Wait(const Line& line) {
  return Report(machine_->ResumeFor(ParseSeconds(line.args[0])));
}

bool ScriptRun::Polls(const Line& line) {
  const auto reads = static_cast<std::uint64_t>(ParseWhole(line.args[0], 1, 1'000'000'000L));
  return Report(machine_->ResumeForReads(reads));
}

bool ScriptRun::UntilWait(const Line&) { return Report(machine_->ResumeUntilWait()); }

bool ScriptRun::End(const Line&) { return false; }

bool ScriptRun::Report(ScriptedMachine::Stop stop) {
  // Returning false ends the script, because the later lines would count on a pause that was not
  // reached. The flag turns this into the exit status.
  if (stop == ScriptedMachine::Stop::kNoPause) {
    out_ << "no pause: " << machine_->no_pause_reason() << " without reaching a pause\n";
    no_pause_ = true;
    return false;
  }
  if (stop == ScriptedMachine::Stop::kEnded && !ended_reported_) {
    ended_reported_ = true;
    // The failure is written before the line about the end, so a program that failed leaves both
    // in the transcript.
    if (!machine_->program_failure().empty()) {
      out_ << "program failed: " << machine_->program_failure() << '\n';
    }
    out_ << "program ended\n";
  }
  return true;
}

bool ScriptRun::Screen(const Line&) {
  const Display& display = machine_->console().display();
  if (display.mode == ScreenMode::kText) {
    out_ << "screen text " << display.text.columns() << " border " << display.border << '\n';
  } else {
    out_ << "screen graphics background " << display.graphics.background() << " palette "
         << display.graphics.palette() << '\n';
  }
  const TextScreen& grid = ShownGrid(display);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    // The bars at both ends make blanks at the edges of a row visible.
    std::string line = TwoDigits(row) + "|";
    for (int column = 1; column <= grid.columns(); ++column) line += CellText(grid.At(row, column));
    out_ << line << "|\n";
  }
  return true;
}

bool ScriptRun::Attrs(const Line& line) {
  const int row = static_cast<int>(ParseWhole(line.args[0], 1, TextScreen::kRows));
  const TextScreen& grid = ShownGrid(machine_->console().display());
  std::string colours = TwoDigits(row) + "|";
  for (int column = 1; column <= grid.columns(); ++column) {
    // Each cell is written as foreground/background, separated by blanks: 15 on 1 followed by 14
    // on 0 gives "15/1 14/0".
    const TextCell& cell = grid.At(row, column);
    if (column > 1) colours += ' ';
    colours += std::to_string(cell.fg) + "/" + std::to_string(cell.bg);
  }
  out_ << colours << '\n';
  return true;
}

bool ScriptRun::Pixels(const Line& line) {
  const int x1 = static_cast<int>(ParseWhole(line.args[0], 0, GraphicsScreen::kWidth - 1));
  const int y1 = static_cast<int>(ParseWhole(line.args[1], 0, GraphicsScreen::kHeight - 1));
  // The second corner may not lie before the first, and both are included: "pixels 10 5 13 6"
  // prints two rows, 005 and 006, of four digits each.
  const int x2 = static_cast<int>(ParseWhole(line.args[2], x1, GraphicsScreen::kWidth - 1));
  const int y2 = static_cast<int>(ParseWhole(line.args[3], y1, GraphicsScreen::kHeight - 1));
  // Taken whichever mode is shown, unlike in screen, attrs and expect, which follow ShownGrid.
  const GraphicsScreen& graphics = machine_->console().display().graphics;
  for (int y = y1; y <= y2; ++y) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%03d|", y);
    std::string digits = prefix;
    for (int x = x1; x <= x2; ++x) digits += static_cast<char>('0' + graphics.Pixel(x, y));
    out_ << digits << "|\n";
  }
  return true;
}

bool ScriptRun::Events(const Line&) {
  for (const ConsoleEvent& event : machine_->TakeEvents()) {
    switch (event.kind) {
      case ConsoleEvent::Kind::kBeep:
        out_ << "beep\n";
        break;
      case ConsoleEvent::Kind::kPlay:
        out_ << "play \"" << event.text << "\" " << Fixed3(event.seconds) << '\n';
        break;
      case ConsoleEvent::Kind::kDelay:
        out_ << "delay " << Fixed3(event.seconds) << '\n';
        break;
      case ConsoleEvent::Kind::kMode:
        out_ << "mode " << event.text << '\n';
        break;
      case ConsoleEvent::Kind::kError:
        out_ << "error " << event.number << '\n';
        break;
    }
  }
  return true;
}

bool ScriptRun::Png(const Line& line) {
  if (line.rest.empty()) throw ScriptError{"png needs a file name"};
  // The whole rest of the line is the name, so it may contain blanks and takes no quotes.
  const std::string path(line.rest);
  Frame frame;
  // The blink phase comes from the machine's own time, so the picture depends on the script's
  // timing and not on when it is run.
  ComposeBorderedFrame(machine_->console().display(), BlinkVisibleAt(machine_->now()), frame);
  if (const std::string failure = png::WriteFile(path, frame); !failure.empty()) {
    throw ScriptError{"cannot write \"" + path + "\": " + failure};
  }
  return true;
}

bool ScriptRun::Time(const Line&) {
  out_ << "time " << Fixed3(machine_->now()) << '\n';
  return true;
}

bool ScriptRun::Expect(const Line& line) {
  // Only a lower limit, since a quoted text with blanks in it is split into several words. The
  // text itself is taken from rest, where its blanks are intact.
  if (line.args.size() < 3) throw ScriptError{"expect needs ROW COL \"TEXT\""};
  const int row = static_cast<int>(ParseWhole(line.args[0], 1, TextScreen::kRows));
  // This admits the wider text screen; a column past the edge of a narrower one is dealt with cell
  // by cell below.
  const int column = static_cast<int>(ParseWhole(line.args[1], 1, 80));
  const std::size_t quote = line.rest.find('"');
  if (quote == std::string_view::npos) throw ScriptError{"expect needs a quoted text"};
  const std::string expected = ParseQuoted(line.rest.substr(quote));
  const TextScreen& grid = ShownGrid(machine_->console().display());
  std::string got;
  std::string expected_cells;
  std::size_t count = 0;
  // Reads one cell for each expected character, not for each byte. At column 39 of 40, "abc" reads
  // columns 39 and 40 and skips 41, so the two characters got cannot equal the three expected and
  // the check fails without reading outside the grid.
  for (std::size_t i = 0; i < expected.size(); ++count) {
    const std::size_t start = i;
    // Called only to move i past the character, and to stop the script if the text is not valid
    // UTF-8.
    NextCodePoint(expected, i);
    expected_cells.append(expected, start, i - start);
    if (column + static_cast<int>(count) <= grid.columns()) {
      got += CellText(grid.At(row, column + static_cast<int>(count)));
    }
  }
  if (got != expected_cells) {
    expect_failed_ = true;
    out_ << "expect failed: line " << line.number << ": row " << row << " col " << column
         << ": expected \"" << expected << "\" got \"" << got << "\"\n";
  }
  return true;
}

}  // namespace

int RunScript(std::istream& script, std::ostream& out, const ProgramTable& programs) {
  ScriptRun run(out, programs);
  std::string line;
  int line_number = 0;
  // A transcript that cannot be written stops the run: nobody would see what it checked.
  while (out && std::getline(script, line)) {
    ++line_number;
    // Scripts with CR LF line ends work too: getline leaves the CR, which would otherwise become
    // part of the last word or be typed as a key.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    out << "> " << line << '\n';
    try {
      // False comes from the end command or from a program that did not pause; in both cases
      // exit_status below decides the result.
      if (!run.Execute(line, line_number)) break;
    } catch (const ScriptError& error) {
      out << "script error: line " << line_number << ": " << error.message << '\n';
      out.flush();
      // This status replaces that of an expect that failed earlier in the script.
      return kScriptError;
    }
  }
  // Tells a read error from the ordinary end of the script, which also ends the loop. The failed
  // line was never counted, hence the + 1.
  if (script.bad()) {
    out << "script error: line " << line_number + 1 << ": the script cannot be read\n";
    out.flush();
    return kScriptError;
  }
  // Buffered text may fail only when it is flushed, so the transcript has to be written out before
  // a pass can be reported.
  if (!out.flush()) return kScriptError;
  return run.exit_status();
}

}  // namespace tutor_script
