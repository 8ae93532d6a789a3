/*
 * Teaches the basic sentence patterns with fixed lesson pages, then asks for the pattern of
 * sentences drawn at random from the sentence file. Control passes from the lesson to the exercise
 * only when no page was left with ESC. The functions share the tutor's quit_flag, set by the
 * continue prompt, and the program state's MenuItems and MenuChoice, used by the pattern menu. The
 * exercise screen is drawn once and then blanked row by row, so each step has to leave cyan on
 * blue as the current colour for the next.
 */
#include <span>
#include <string_view>

#include "console/console.h"
#include "language/english.h"
#include "shell/feedback.h"
#include "shell/screen_parts.h"

namespace language {

namespace {

constexpr int kCyan = 3;
constexpr int kYellow = 14;

constexpr int kPatternCount = 5;
// Also passed as the menu's item count, so END has to stay the last item, one above kPatternCount.
// A larger choice can then only be the hidden menu key.
constexpr int kEndItem = 6;  // the pattern menu's END

constexpr double kWrongMessageSeconds = 2;

// One text of a lesson page, or a box when height is not 0.
struct LessonItem {
  int row = 0;
  int column = 0;
  int colour = kCyan;
  // Views a string literal, so the pages can be compile-time constants that own no text.
  std::string_view text;
  int height = 0;
  int width = 0;
};

constexpr LessonItem Text(int row, int column, int colour, std::string_view text) {
  return {row, column, colour, text, 0, 0};
}
// The height must be above 0, or ShowLessonPage takes the item for a text and prints nothing.
constexpr LessonItem Box(int top, int left, int height, int width) {
  return {top, left, kYellow, {}, height, width};
}

constexpr LessonItem kPage1[] = {
    Text(4, 4, kCyan, "The two basic sentence parts are:"),
    Box(6, 4, 3, 22),
    Text(7, 5, kYellow, "Subject -- Predicate"),
    Text(11, 4, kCyan, "The subject names what the sentence"),
    Text(12, 4, kCyan, "is about."),
    Text(14, 4, kCyan, "The predicate asserts something"),
    Text(15, 4, kCyan, "about the subject."),
};

// The box sizes count the border: the first box spans columns 1 to 40, and its longest line, 38
// characters from column 2, ends at column 39, just inside.
constexpr LessonItem kPage2[] = {
    Text(1, 1, kCyan, "The predicate may have any of these"),
    Text(2, 1, kCyan, "forms:"),
    Box(4, 1, 8, 40),
    Text(5, 2, kYellow, "Verb"),
    Text(6, 2, kYellow, "Verb - Direct Object"),
    Text(7, 2, kYellow, "Verb - Indirect Object - Direct Object"),
    Text(8, 2, kYellow, "Verb - Direct Object  -  Objective"),
    Text(9, 27, kYellow, "Complement"),
    Text(10, 2, kYellow, "Verb - Subjective Complement"),
    Text(13, 1, kCyan, "This results in five basic sentence"),
    Text(14, 1, kCyan, "patterns.  These are:"),
    Box(16, 1, 5, 18),
    Text(17, 2, kYellow, "S-V"),
    Text(18, 2, kYellow, "S-V-DO"),
    Text(19, 2, kYellow, "S-V-IO-DO"),
    Box(16, 20, 5, 18),
    Text(17, 21, kYellow, "S-V-DO-OC"),
    Text(18, 21, kYellow, "S-V-SC"),
};

// A definition starts on its heading's row, two columns past the heading's end: "DIRECT OBJECT
// (DO)" fills columns 1 to 18 and its text starts at 20. A longer heading would need its text
// moved.
constexpr LessonItem kPage3[] = {
    Text(1, 1, kCyan, "Here are definitions of the parts."),
    Text(3, 1, kYellow, "SUBJECT (S)"),
    Text(7, 1, kYellow, "VERB (V)"),
    Text(11, 1, kYellow, "DIRECT OBJECT (DO)"),
    Text(16, 1, kYellow, "INDIRECT OBJECT (IO)"),
    Text(3, 13, kCyan, "- The subject names what"),
    Text(4, 15, kCyan, "the sentence is about and"),
    Text(5, 15, kCyan, "usually contains a noun."),
    Text(7, 10, kCyan, "  -  The verb is part of the"),
    Text(8, 15, kCyan, "predicate and expresses"),
    Text(9, 15, kCyan, "action or condition."),
    Text(11, 20, kCyan, "- This part completes"),
    Text(12, 15, kCyan, "the predicate and receives"),
    Text(13, 15, kCyan, "the  effect  of  action"),
    Text(14, 15, kCyan, "verbs."),
    Text(16, 22, kCyan, "- This part appears"),
    Text(17, 15, kCyan, "between the V and DO and"),
    Text(18, 15, kCyan, "receives  the  indirect"),
    Text(19, 15, kCyan, "effect of an action verb."),
};

constexpr LessonItem kPage4[] = {
    Text(4, 1, kYellow, "OBJECTIVE COMPLEMENT (OC)"),
    Text(9, 1, kYellow, "SUBJECTIVE COMPLEMENT (SC)"),
    Text(4, 27, kCyan, "- This part"),
    Text(5, 15, kCyan, "comes  after the  DO  and"),
    Text(6, 15, kCyan, "refers to the same person"),
    Text(7, 15, kCyan, "or  thing  as  the  DO."),
    Text(9, 28, kCyan, "- This part"),
    Text(10, 15, kCyan, "follows a condition verb"),
    Text(11, 15, kCyan, "and  identifies  the"),
    Text(12, 15, kCyan, "subject."),
};

// The examples start at column 17 under their heading. The longest have 24 characters and end at
// column 40, so a longer one would not fit on the row.
constexpr LessonItem kPage5[] = {
    Text(4, 1, kCyan, "Here are some examples."),
    Text(7, 1, kCyan, "Pattern         Example Sentence"),
    Text(8, 1, kCyan, "_______         ________________"),
    Text(10, 1, kYellow, "S-V"),
    Text(10, 17, kCyan, "Jim works."),
    Text(12, 1, kYellow, "S-V-DO"),
    Text(12, 17, kCyan, "Ron builds cars."),
    Text(14, 1, kYellow, "S-V-IO-DO"),
    Text(14, 17, kCyan, "Jill gave me a gift."),
    Text(16, 1, kYellow, "S-V-DO-OC"),
    Text(16, 17, kCyan, "Bill called me a winner."),
    Text(18, 1, kYellow, "S-V-SC"),
    Text(18, 17, kCyan, "George became president."),
};

constexpr std::span<const LessonItem> kLessonPages[] = {kPage1, kPage2, kPage3, kPage4, kPage5};

void ShowLessonPage(EnglishTutor& tutor, std::span<const LessonItem> page) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  // Set before the clear, so that the page is cleared to the blue background.
  con.SetColour(kCyan, 1, kEnglishBorder);
  con.ClearScreen();
  for (const LessonItem& item : page) {
    con.SetColour(item.colour, 1, kEnglishBorder);
    if (item.height > 0) {
      shell::DrawDoubleBox(state, item.row, item.column, item.height, item.width);
    } else {
      shell::PrintAt(state, item.row, item.column, item.text);
    }
  }
  con.SetColour(kCyan, 1, kEnglishBorder);
}

// The five lesson pages; false when the child pressed ESC at one of them.
bool ShowLesson(EnglishTutor& tutor) {
  for (std::span<const LessonItem> page : kLessonPages) {
    ShowLessonPage(tutor, page);
    ContinuePrompt(tutor, kCyan);
    // ContinuePrompt sets the flag afresh at each call, so a "y" left from an earlier visit does
    // not end the lesson.
    if (tutor.quit_flag == "y") return false;
  }
  return true;
}

void DrawExerciseScreen(EnglishTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  // Clears in the colour that the last lesson page's continue prompt left, cyan on blue; no colour
  // is set here first.
  con.ClearScreen();
  shell::PrintAt(state, 1, 1, "Which basic sentence pattern does the");
  shell::PrintAt(state, 2, 1, "following sentence have?");
  con.SetColour(kYellow, 1, kEnglishBorder);
  shell::DrawDoubleBox(state, 4, 1, 3, 40);
  con.SetColour(kCyan, 1, kEnglishBorder);
  // MenuItems counts from 1 and kPatternNames from 0, so item 1 takes name 0. The items are filled
  // in on each visit because the English menu puts its own texts in the first three.
  for (int i = 1; i <= kPatternCount; ++i) {
    state.MenuItems[static_cast<std::size_t>(i)] = kPatternNames[static_cast<std::size_t>(i - 1)];
  }
  state.MenuItems[kEndItem] = "END";
}

// Asks the sentence until the child gives its pattern name or leaves; true for a right answer.
bool AskPattern(EnglishTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  for (;;) {
    shell::PrintAt(state, 5, 2, tutor.sentence);
    // The menu opens on END each time, also after a wrong answer, so its opening position gives no
    // hint of the pattern.
    state.MenuChoice = kEndItem;
    int sound_choice = 1;  // no toggle on this menu
    shell::ChooseFromMenu(state, 8, 16, state.MenuChoice, sound_choice,
                          {.text_fg = 11, .highlight_bg = 6, .text_bg = 1}, state.MenuItems,
                          kEndItem, false);
    if (state.MenuChoice == kEndItem) return false;
    // The hidden menu key names no pattern: the menu opens again, under the sentence in cyan
    // (the menu leaves its highlight colour behind).
    if (state.MenuChoice > kEndItem) {
      con.SetColour(kCyan, 1, kEnglishBorder);
      continue;
    }
    // The answer is compared as text, not by number, so the order of the menu does not matter, but
    // the record's pattern name must match an item exactly.
    if (tutor.pattern_name == state.MenuItems[static_cast<std::size_t>(state.MenuChoice)]) {
      return true;
    }
    con.SetColour(kYellow, 1, kEnglishBorder);
    if (state.SoundOff == 0) con.Beep();
    shell::PrintAt(state, 17, 11, "Wrong, try again!");
    con.Delay(kWrongMessageSeconds);
    // The colour goes back to cyan before the loop prints the sentence again. The 18 blanked cells
    // cover the 17 characters of the message.
    con.SetColour(kCyan, 1, kEnglishBorder);
    shell::BlankCells(state, 17, 11, 18);
  }
}

// Sentence after sentence until ESC or END.
void RunPatternExercise(EnglishTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  DrawExerciseScreen(tutor);
  // Opened once and kept for the whole exercise; the questions read their records from it by
  // number.
  SentenceFile sentences(state.con.files());
  tutor.record_count = sentences.Count();
  for (;;) {
    // Clears the whole width a sentence may take, columns 2 to 38 inside the box. Without it, a
    // 16-character sentence after one of 24 would leave the last 8 characters standing.
    shell::BlankCells(state, 5, 2, 37);
    // Record numbers start at 1: with 8 records the draw gives 1 to 8. Nothing remembers earlier
    // draws, so a sentence can come twice running.
    tutor.record_number = 1 + state.con.RandomBelow(tutor.record_count);
    const SentenceRecord record = sentences.Read(tutor.record_number);
    tutor.sentence = record.sentence;
    tutor.pattern_name = record.pattern;
    // A wrong answer does not come back here, since AskPattern asks again itself; false means END
    // was chosen.
    if (!AskPattern(tutor)) return;

    const bool go_on = shell::ShowRightAnswerAndGoOn(state);
    state.con.SetColour(kCyan, 1, kEnglishBorder);
    if (!go_on) return;
    // These rows are blanked before the continue prompt, which writes on rows 22 and 23.
    for (int row = 14; row <= 16; ++row) shell::BlankCells(state, row, 1, 39);
    shell::BlankCells(state, 23, 1, 38);
    ContinuePrompt(tutor, kCyan);
    if (tutor.quit_flag == "y") return;
    // Takes the continue prompt off the screen, which is not cleared between questions.
    shell::BlankCells(state, 22, 1, 39);
    shell::BlankCells(state, 23, 1, 38);
  }
}

}  // namespace

// Either way out returns to the caller's menu, and ESC during the lesson skips the exercise
// without opening the sentence file.
void RunSentencePatterns(EnglishTutor& tutor) {
  if (ShowLesson(tutor)) RunPatternExercise(tutor);
}

}  // namespace language
