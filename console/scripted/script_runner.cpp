/*
 * Runs a console program from a text script and writes what happens to a stream. RunScript reads
 * the script line by line, echoes each line and hands it to ScriptRun::Execute, which either sets
 * up or resumes the ScriptedMachine, or prints part of its state. Bad script lines are thrown as
 * ScriptError from wherever they are noticed and end the run in RunScript. A failed expect is only
 * remembered, so the script goes on and the exit status tells of it at the end. The program must
 * be started before any command except program, rnd, seed and joy.
 */
#include "console/scripted/script_runner.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <vector>

#include "console/cp437.h"
#include "console/frame.h"
#include "console/png.h"
#include "console/scripted/scripted_backend.h"

namespace console::scripted {

namespace {

// A script error: stops the run with exit status 2.
struct ScriptError {
  std::string message;
};

// The words are views into `text`, so they are valid only as long as the script line they came
// from. Blanks alone separate words; a tab stays part of its word.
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

long ParseWhole(std::string_view word, long min, long max) {
  long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars stops at the first character that does not fit, so the end must be compared with
  // the word's end: "12x" reads 12 and is then refused. A value too large for long arrives as an
  // error code.
  if (error != std::errc{} || end != word.data() + word.size() || value < min || value > max) {
    throw ScriptError{"bad number \"" + std::string(word) + "\""};
  }
  return value;
}

double ParseSeconds(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  // from_chars also reads "inf" and "nan", and a NaN would pass the test for negative values,
  // hence the check that the value is finite.
  if (error != std::errc{} || end != word.data() + word.size() || !std::isfinite(value) ||
      value < 0) {
    throw ScriptError{"bad number of seconds \"" + std::string(word) + "\""};
  }
  return value;
}

// Decodes one UTF-8 character starting at text[i], advancing i; bad bytes stand for themselves.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  const auto byte = static_cast<unsigned char>(text[i++]);
  if (byte < 0x80) return byte;
  int extra = byte >= 0xF0 ? 3 : byte >= 0xE0 ? 2 : byte >= 0xC0 ? 1 : 0;
  // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or three
  // further bytes. For the bytes C3 A9, 0xC3 gives 3, and 3 << 6 joined with 0x29 is 0xE9.
  char32_t code = byte & (0x3F >> extra);
  if (extra == 0) return byte;
  // The bound on i ends a sequence cut short by the end of the text without reading past it.
  for (; extra > 0 && i < text.size(); --extra) {
    code = (code << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
  }
  return code;
}

// The key a single typed character stands for: ASCII as itself, anything else by its place in
// the PC character set.
std::string KeyForCharacter(char32_t c) {
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  const std::uint8_t code = UnicodeToCp437(c);
  if (code == 0) throw ScriptError{"character not in the PC character set"};
  return std::string(1, static_cast<char>(code));
}

// Every character becomes a key of its own, blanks included. Empty text gives an empty list.
std::vector<std::string> KeysOfText(std::string_view text) {
  std::vector<std::string> keys;
  for (std::size_t i = 0; i < text.size();) keys.push_back(KeyForCharacter(NextCodePoint(text, i)));
  return keys;
}

std::vector<std::string> KeysOfNames(std::string_view names_text) {
  static const std::map<std::string_view, std::string, std::less<>> kNamed = {
      {"ESC", "\x1b"},        {"ENTER", "\r"},
      {"BKSP", "\b"},         {"TAB", "\t"},
      {"SPACE", " "},         {"UP", key::kUp},
      {"DOWN", key::kDown},   {"LEFT", key::kLeft},
      {"RIGHT", key::kRight}, {"HOME", key::kHome},
      {"END", key::kEnd},     {"INS", key::kInsert},
      {"DEL", key::kDelete},  {"ALTJ", key::kHiddenMenu},
  };
  const std::vector<std::string_view> words = SplitWords(names_text);
  if (words.empty()) throw ScriptError{"no key named"};
  std::vector<std::string> keys;
  // Each word is tried as a name from the table, then as CHR or SCAN with a number, then as a
  // function key, and last as a single character. The names are case-sensitive.
  for (std::size_t i = 0; i < words.size(); ++i) {
    const std::string_view word = words[i];
    if (const auto named = kNamed.find(word); named != kNamed.end()) {
      keys.push_back(named->second);
    } else if (word == "CHR" || word == "SCAN") {
      if (i + 1 == words.size()) throw ScriptError{std::string(word) + " needs a number"};
      // The number is the next word, so i moves on here and the loop does not take it for a key of
      // its own.
      const auto code = static_cast<unsigned char>(ParseWhole(words[++i], 0, 255));
      keys.push_back(word == "CHR" ? std::string(1, static_cast<char>(code)) : key::Extended(code));
    } else if (word.size() >= 2 && word[0] == 'F' &&
               word.find_first_not_of("0123456789", 1) == std::string_view::npos) {
      // F11 has the form of a function key and so fails on the range here. A lone F is too short
      // for this branch and becomes the letter.
      keys.push_back(key::Function(static_cast<int>(ParseWhole(word.substr(1), 1, 10))));
    } else {
      std::size_t at = 0;
      const char32_t c = NextCodePoint(word, at);
      // A word left with bytes after its first character is a misspelt name rather than a
      // character. Control characters are refused too; they can be given with CHR.
      if (at != word.size() || c < 33 || c == 127) {
        throw ScriptError{"unknown key name \"" + std::string(word) + "\""};
      }
      keys.push_back(KeyForCharacter(c));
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
    // A backslash before any other character is kept as it stands, so \n in a script remains two
    // characters.
    if (c == '\\' && i + 1 < text.size() && (text[i + 1] == '"' || text[i + 1] == '\\')) {
      result += text[++i];
    } else if (c == '"') {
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

std::string Fixed3(double value) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.3f", value);
  return buffer;
}

std::string TwoDigits(int value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%02d", value);
  return buffer;
}

// The grid whose characters the screen shows: the text screen, or the graphics screen's grid.
const TextScreen& ShownGrid(const Display& display) {
  return display.mode == ScreenMode::kText ? display.text : display.graphics.text_grid();
}

std::string CellText(const TextCell& cell) {
  std::string text;
  // Codes 0, 32 and 255 all print as a plain blank, so an expected text with ordinary spaces
  // matches whichever of them the cell holds.
  AppendUtf8(text, cell.code == 0 || cell.code == 32 || cell.code == 255
                       ? U' '
                       : Cp437ToUnicode(cell.code));
  return text;
}

// Holds one script's run: the machine and the flags that decide the exit status. The stream and
// the program table are references and must outlive it.
class ScriptRun {
 public:
  ScriptRun(std::ostream& out, const ProgramTable& programs) : out_(out), programs_(programs) {}

  // Carries out one line; returns false when the script is to stop here.
  bool Execute(std::string_view line, int line_number);
  int exit_status() const {
    // A run stopped for want of a pause reports that status even when an expect failed earlier.
    if (no_pause_) return kNoPause;
    return expect_failed_ ? kExpectFailed : kScriptPassed;
  }

 private:
  void StartProgram(std::string_view name);
  void RequireProgram(std::string_view command);
  void RequireRunning(std::string_view command);
  // Reports how a resume ended; false when the runner must stop (no pause).
  bool Report(ScriptedMachine::Stop stop);
  void PrintScreen();
  void PrintAttrs(int row);
  void PrintPixels(int x1, int y1, int x2, int y2);
  void PrintEvents();
  void WritePicture(const std::string& path);
  void Expect(int line_number, int row, int column, const std::string& expected);

  std::ostream& out_;
  const ProgramTable& programs_;
  // The machine exists before any program is started, so that rnd, seed and joy can prepare it
  // first.
  std::unique_ptr<ScriptedMachine> machine_ = std::make_unique<ScriptedMachine>();
  bool expect_failed_ = false;
  bool ended_reported_ = false;
  bool no_pause_ = false;
};

bool ScriptRun::Execute(std::string_view line, int line_number) {
  const std::size_t first = line.find_first_not_of(" \t");
  // Blank lines and lines starting with # do nothing, and the script goes on.
  if (first == std::string_view::npos || line[first] == '#') return true;
  line.remove_prefix(first);
  const std::size_t blank = line.find(' ');
  const std::string_view command = line.substr(0, blank);
  // The rest is kept uncut after the one blank that ends the command, since type sends its blanks
  // as keys: two blanks between type and a give the keys blank and a.
  const std::string_view rest = blank == std::string_view::npos ? "" : line.substr(blank + 1);
  const std::vector<std::string_view> args = SplitWords(rest);
  auto need_args = [&](std::size_t count) {
    if (args.size() != count)
      throw ScriptError{std::string(command) + " takes " + std::to_string(count) + " argument(s)"};
  };

  if (command == "program") {
    need_args(1);
    StartProgram(args[0]);
    // StartProgram has thrown if the name is not in the table, so the result of find can be used
    // without a check.
    return Report(machine_->Start(programs_.find(args[0])->second));
  }
  if (command == "rnd") {
    if (args.empty()) throw ScriptError{"rnd needs values"};
    for (std::string_view word : args) {
      double value = 0;
      const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
      // Written as a negated range so that NaN, for which both comparisons are false, is refused
      // as well.
      if (error != std::errc{} || end != word.data() + word.size() || !(value >= 0 && value < 1)) {
        throw ScriptError{"rnd values are reals in [0, 1), not \"" + std::string(word) + "\""};
      }
      machine_->console().random().Enqueue(value);
    }
    return true;
  }
  if (command == "seed") {
    need_args(1);
    // Seeding leaves the queue alone, so values given by rnd are still drawn before the
    // generator's.
    machine_->console().random().Seed(
        static_cast<std::uint32_t>(ParseWhole(args[0], 0, 4294967295L)));
    return true;
  }
  if (command == "joy") {
    need_args(2);
    machine_->SetJoystick(static_cast<int>(ParseWhole(args[0], 0, 255)),
                          static_cast<int>(ParseWhole(args[1], 0, 255)));
    return true;
  }

  // Every command below needs a started program. An unknown command is therefore reported as
  // coming before program until one has been started.
  RequireProgram(command);
  if (command == "key") {
    // The keys are read before the check that the program is running, so a bad key name is the
    // error reported even after the program has ended.
    const std::vector<std::string> keys = KeysOfNames(rest);
    RequireRunning(command);
    return Report(machine_->Resume(keys));
  }
  if (command == "type") {
    const std::vector<std::string> keys = KeysOfText(rest);
    RequireRunning(command);
    return Report(machine_->Resume(keys));
  }
  if (command == "after") {
    if (args.size() < 2) throw ScriptError{"after needs seconds and a key or type command"};
    const double seconds = ParseSeconds(args[0]);
    // Cut from the rest of the line instead of joined from the words, so that blanks in the text
    // survive: "after 2.5 type a b" schedules the keys a, blank and b. The first word has already
    // been read as a number, so key or type cannot be found inside it.
    const std::string_view action = rest.substr(rest.find(args[1]));
    const std::size_t action_blank = action.find(' ');
    const std::string_view action_name = action.substr(0, action_blank);
    const std::string_view action_rest =
        action_blank == std::string_view::npos ? "" : action.substr(action_blank + 1);
    if (action_name == "key") {
      // The keys are only scheduled; the program is not resumed until a later command does so.
      machine_->Schedule(seconds, KeysOfNames(action_rest));
    } else if (action_name == "type") {
      machine_->Schedule(seconds, KeysOfText(action_rest));
    } else {
      throw ScriptError{"after takes key or type"};
    }
    return true;
  }
  if (command == "run") {
    need_args(0);
    RequireRunning(command);
    return Report(machine_->Resume());
  }
  if (command == "wait") {
    need_args(1);
    const double seconds = ParseSeconds(args[0]);
    RequireRunning(command);
    return Report(machine_->ResumeFor(seconds));
  }
  if (command == "polls") {
    need_args(1);
    const auto reads = static_cast<std::uint64_t>(ParseWhole(args[0], 1, 1'000'000'000L));
    RequireRunning(command);
    return Report(machine_->ResumeForReads(reads));
  }
  if (command == "until-wait") {
    need_args(0);
    RequireRunning(command);
    return Report(machine_->ResumeUntilWait());
  }
  // From here on the commands look at the machine without resuming it, and they are still accepted
  // after the program has ended.
  if (command == "screen") {
    need_args(0);
    PrintScreen();
    return true;
  }
  if (command == "attrs") {
    need_args(1);
    PrintAttrs(static_cast<int>(ParseWhole(args[0], 1, TextScreen::kRows)));
    return true;
  }
  if (command == "pixels") {
    need_args(4);
    const int x1 = static_cast<int>(ParseWhole(args[0], 0, GraphicsScreen::kWidth - 1));
    const int y1 = static_cast<int>(ParseWhole(args[1], 0, GraphicsScreen::kHeight - 1));
    // The first corner is the lower limit for the second, so the rectangle holds at least one
    // pixel and corners in the wrong order are a script error.
    const int x2 = static_cast<int>(ParseWhole(args[2], x1, GraphicsScreen::kWidth - 1));
    const int y2 = static_cast<int>(ParseWhole(args[3], y1, GraphicsScreen::kHeight - 1));
    PrintPixels(x1, y1, x2, y2);
    return true;
  }
  if (command == "png") {
    if (rest.empty()) throw ScriptError{"png needs a file name"};
    // The whole rest of the line is the path, so a file name may contain blanks.
    WritePicture(std::string(rest));
    return true;
  }
  if (command == "events") {
    need_args(0);
    PrintEvents();
    return true;
  }
  if (command == "time") {
    need_args(0);
    out_ << "time " << Fixed3(machine_->now()) << '\n';
    return true;
  }
  if (command == "expect") {
    if (args.size() < 3) throw ScriptError{"expect needs ROW COL \"TEXT\""};
    const int row = static_cast<int>(ParseWhole(args[0], 1, TextScreen::kRows));
    // Up to 80 is accepted whatever the width of the grid shown; Expect leaves out the cells
    // beyond its right edge.
    const int column = static_cast<int>(ParseWhole(args[1], 1, 80));
    const std::size_t quote = rest.find('"');
    if (quote == std::string_view::npos) throw ScriptError{"expect needs a quoted text"};
    Expect(line_number, row, column, ParseQuoted(rest.substr(quote)));
    return true;
  }
  if (command == "end") {
    need_args(0);
    // Stops the script without an error; the exit status is still that of the expects so far.
    return false;
  }
  throw ScriptError{"unknown command \"" + std::string(command) + "\""};
}

// Makes the checks only; Execute starts the machine once they have passed.
void ScriptRun::StartProgram(std::string_view name) {
  if (machine_->started()) throw ScriptError{"only one program can run in a script"};
  if (programs_.find(name) == programs_.end()) {
    throw ScriptError{"unknown program \"" + std::string(name) + "\""};
  }
}

void ScriptRun::RequireProgram(std::string_view command) {
  if (!machine_->started()) {
    throw ScriptError{std::string(command) + " before program"};
  }
}

void ScriptRun::RequireRunning(std::string_view command) {
  if (machine_->ended()) throw ScriptError{std::string(command) + " after the program ended"};
}

bool ScriptRun::Report(ScriptedMachine::Stop stop) {
  if (stop == ScriptedMachine::Stop::kNoPause) {
    out_ << "no pause: " << machine_->no_pause_reason() << " without reaching a pause\n";
    no_pause_ = true;
    return false;
  }
  // The end of the program does not stop the script, so its last screen and events can still be
  // printed or checked. A failure is printed before the line that tells of the end.
  if (stop == ScriptedMachine::Stop::kEnded && !ended_reported_) {
    ended_reported_ = true;
    if (!machine_->program_failure().empty()) {
      out_ << "program failed: " << machine_->program_failure() << '\n';
    }
    out_ << "program ended\n";
  }
  return true;
}

void ScriptRun::PrintScreen() {
  const Display& display = machine_->console().display();
  if (display.mode == ScreenMode::kText) {
    out_ << "screen text " << display.text.columns() << " border " << display.border << '\n';
  } else {
    out_ << "screen graphics background " << display.graphics.background() << " palette "
         << display.graphics.palette() << '\n';
  }
  // On the graphics screen these are the characters recorded in the text grid; anything drawn
  // shows up only through pixels or png.
  const TextScreen& grid = ShownGrid(display);
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    std::string line = TwoDigits(row) + "|";
    for (int column = 1; column <= grid.columns(); ++column) line += CellText(grid.At(row, column));
    out_ << line << "|\n";
  }
}

void ScriptRun::PrintAttrs(int row) {
  const TextScreen& grid = ShownGrid(machine_->console().display());
  std::string line = TwoDigits(row) + "|";
  for (int column = 1; column <= grid.columns(); ++column) {
    const TextCell& cell = grid.At(row, column);
    if (column > 1) line += ' ';
    // The foreground comes before the background, so a cell with colours 7 and 0 prints as 7/0.
    line += std::to_string(cell.fg) + "/" + std::to_string(cell.bg);
  }
  out_ << line << '\n';
}

void ScriptRun::PrintPixels(int x1, int y1, int x2, int y2) {
  const GraphicsScreen& graphics = machine_->console().display().graphics;
  for (int y = y1; y <= y2; ++y) {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%03d|", y);
    std::string line = prefix;
    // Pixels hold 0-3, so adding '0' gives one digit for each and the columns stay aligned.
    for (int x = x1; x <= x2; ++x) line += static_cast<char>('0' + graphics.Pixel(x, y));
    out_ << line << "|\n";
  }
}

void ScriptRun::PrintEvents() {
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
}

void ScriptRun::WritePicture(const std::string& path) {
  Frame frame;
  // The blink phase is taken from the machine's own clock, so the picture depends on the script's
  // time and not on when it is run.
  ComposeBorderedFrame(machine_->console().display(), BlinkVisibleAt(machine_->now()), frame);
  if (!WritePng(path, frame)) throw ScriptError{"cannot write \"" + path + "\""};
}

// Compares as many cells as the expected text has characters, counted in code points and not
// bytes. A match prints nothing; a mismatch is printed and remembered, and the script continues.
void ScriptRun::Expect(int line_number, int row, int column, const std::string& expected) {
  const TextScreen& grid = ShownGrid(machine_->console().display());
  std::string got;
  std::string expected_cells;
  std::size_t count = 0;
  for (std::size_t i = 0; i < expected.size(); ++count) {
    const std::size_t start = i;
    NextCodePoint(expected, i);
    expected_cells.append(expected, start, i - start);
    // Cells past the right edge add nothing: on a 40-column grid, three characters from column 39
    // read columns 39 and 40 only, so the shorter text cannot match.
    if (column + static_cast<int>(count) <= grid.columns()) {
      got += CellText(grid.At(row, column + static_cast<int>(count)));
    }
  }
  if (got == expected_cells) return;
  expect_failed_ = true;
  out_ << "expect failed: line " << line_number << ": row " << row << " col " << column
       << ": expected \"" << expected << "\" got \"" << got << "\"\n";
}

}  // namespace

int RunScript(std::istream& script, std::ostream& out, const ProgramTable& programs) {
  ScriptRun run(out, programs);
  std::string line;
  int line_number = 0;
  while (std::getline(script, line)) {
    ++line_number;
    // getline leaves the carriage return of a CRLF line, which would otherwise become part of the
    // last word or typed text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Echoed before it is carried out, so that each command stands above its own output.
    out << "> " << line << '\n';
    try {
      // False comes from the end command or from a resume that reached no pause; exit_status tells
      // the two apart.
      if (!run.Execute(line, line_number)) break;
    } catch (const ScriptError& error) {
      out << "script error: line " << line_number << ": " << error.message << '\n';
      out.flush();
      // A script error takes precedence over any expect that failed before it.
      return kScriptError;
    }
  }
  out.flush();
  return run.exit_status();
}

}  // namespace console::scripted
