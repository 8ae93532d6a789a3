#include "language/spelling.h"

#include <string_view>

#include "console/conversions.h"
#include "language/language.h"
#include "language/word_files.h"
#include "shell/feedback.h"
#include "shell/menus.h"

namespace language {
namespace {

constexpr int kEndLevel = 5;
constexpr int kDrillBorder = 5;  // magenta
constexpr double kShowWordSeconds = 3;
constexpr int kWordRow = 8;
constexpr char kDownArrow = 25;

// White on blue, border magenta.
void SetDrillColour(shell::ProgramState& state) { state.con.SetColour(7, 1, kDrillBorder); }

// The drill screen: a cleared blue screen, the word's box and the score box.
void DrawDrillScreen(SpellingDrill& drill) {
  shell::ProgramState& state = drill.state;
  SetDrillColour(state);
  state.con.ClearScreen();
  shell::DrawDoubleBox(state, 7, 15, 3, 11);
  shell::ShowScore(state);
  SetDrillColour(state);
}

// Keys typed so far are thrown away.
void DiscardTypeAhead(shell::ProgramState& state) {
  while (state.con.ReadKey()) {
  }
}

// A level whose file holds no word yet: a kind word on the drill screen, then any key.
void TellNoWords(SpellingDrill& drill) {
  shell::ProgramState& state = drill.state;
  shell::PrintAt(state, 6, 7, "No words for this level yet!");
  shell::PrintAt(state, 12, 6, "A grown-up can add some words.");
  shell::PrintAt(state, 23, 14, "Press any key");
  DiscardTypeAhead(state);
  shell::WaitForKey(state, shell::kAnyClick);
}

// The word for three seconds, then the drill screen again without it.
void ShowWord(SpellingDrill& drill, SpellingFile& file) {
  shell::ProgramState& state = drill.state;
  DrawDrillScreen(drill);
  shell::PrintAt(state, 6, 13, "Here's the word");
  file.Read(drill.word_number, drill.word);
  shell::PrintAt(state, kWordRow, drill.word_column, drill.word);
  state.con.Delay(kShowWordSeconds);
  DrawDrillScreen(drill);
  shell::PrintAt(state, 6, 14, "Now spell it!");
}

// The answer field at the word's place, one cell wider than the word, with the keys typed while
// the word was shown thrown away.
void AskForWord(SpellingDrill& drill) {
  shell::ProgramState& state = drill.state;
  shell::PrintAt(state, 23, 2,
                 std::string("Press ") + kDownArrow + " to see word again, ESC to quit");
  DiscardTypeAhead(state);
  drill.answer = ' ';
  drill.field_result =
      shell::EditField(state, kWordRow, drill.word_column, {.fg = 7, .bg = 1, .field_bg = 1},
                       drill.answer, drill.record_length + 1, true);
}

// The answer comes without trailing blanks, and so does the word for the comparison: a record
// padded with blanks (a shorter word written by some other program) can still be spelled.
bool IsRightSpelling(std::string_view answer, std::string_view word) {
  const std::size_t end = word.find_last_not_of(' ');
  return answer == word.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

// Word after word of the open file until the child presses ESC.
void DrillWords(SpellingDrill& drill, SpellingFile& file) {
  shell::ProgramState& state = drill.state;
  for (;;) {
    drill.word_number = 1 + state.con.RandomBelow(drill.word_count);
    ShowWord(drill, file);
    for (;;) {
      AskForWord(drill);
      if (drill.field_result == shell::EditResult::kEscape) return;
      if (drill.field_result != shell::EditResult::kDone) {
        ShowWord(drill, file);
        continue;
      }
      if (IsRightSpelling(drill.answer, drill.word)) break;
      if (state.SoundOff == 0) state.con.Beep();
      DrawDrillScreen(drill);
      shell::PrintAt(state, 6, 16, "Try again");
    }
    const bool go_on = shell::ShowRightAnswerAndGoOn(state);
    SetDrillColour(state);
    if (!go_on) return;
  }
}

}  // namespace

int WordColumn(int record_length) { return console::RoundToInteger(20 - record_length / 2.0); }

void RunSpellingDrill(shell::ProgramState& state) {
  SpellingDrill drill(state);
  state.Score = 0;
  for (;;) {
    shell::ChooseLevel(state);
    if (state.Level == kEndLevel) return;
    // The hidden menu key names no level: the level menu comes back.
    if (state.Level < 1 || state.Level > 4) continue;
    state.BorderColour = kDrillBorder;
    drill.level = state.Level;
    drill.record_length = SpellingRecordLength(drill.level);
    drill.word_column = WordColumn(drill.record_length);
    SpellingFile file(state.con.files(), drill.level);
    DrawDrillScreen(drill);
    drill.word_count = file.Count();
    if (drill.word_count == 0) {
      TellNoWords(drill);
    } else {
      DrillWords(drill, file);
    }
    file.Close();
  }
}

}  // namespace language
