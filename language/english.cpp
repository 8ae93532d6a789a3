#include "language/english.h"

#include <span>
#include <string_view>

#include "console/console.h"
#include "language/language.h"
#include "shell/menus.h"
#include "shell/screen_parts.h"

namespace language {

namespace {

constexpr int kEnglishItem = 4;

// These numbers are also the indexes of the entries in MenuItems, so the two must change together.
constexpr int kMenuLevel1 = 1;
constexpr int kMenuLevel2 = 2;
constexpr int kMenuEnd = 3;

constexpr int kWordsOffered = 7;
// The total counts the letters of the four words only. Form A's second sentence adds 7 characters
// and form B's adds 12, so 30 + 7 and 25 + 12 both come to 37, the longest line printed unsplit.
constexpr int kSplitFormA = 30;  // longer totals split the second sentence
constexpr int kSplitFormB = 25;

constexpr shell::MenuColours kWordListColours{.text_fg = 11, .highlight_bg = 6, .text_bg = 1};

// One column of the parts-of-speech screen.
struct PartOfSpeech {
  std::string_view heading;
  // The base name and the suffix together pick the word list file; the two verb columns differ in
  // the suffix alone.
  std::string_view base_name;
  std::string_view suffix;
  std::span<const std::string_view> definition;  // rows 15 on, column 2
};

constexpr std::string_view kNounDefinition[] = {"A noun is a person, place, or thing.",
                                                "Choose one."};
constexpr std::string_view kAdjectiveDefinition[] = {"Adjectives are words that describe",
                                                     "nouns or pronouns.  Choose one."};
constexpr std::string_view kVerbDefinition[] = {"A verb is a word that expresses",
                                                "either action or condition.", "Choose one."};
constexpr std::string_view kAdverbDefinition[] = {"Adverbs modify verbs, adjectives, or",
                                                  "other adverbs.  Choose one."};

constexpr PartOfSpeech kNoun{"noun", kNounBase, kFirstSuffix, kNounDefinition};
constexpr PartOfSpeech kAdjective{"adjective", kAdjectiveBase, kFirstSuffix, kAdjectiveDefinition};
constexpr PartOfSpeech kVerbAlone{"verb", kVerbBase, kFirstSuffix, kVerbDefinition};
constexpr PartOfSpeech kVerbWithObject{"verb", kVerbBase, kObjectVerbSuffix, kVerbDefinition};
constexpr PartOfSpeech kAdverb{"adverb", kAdverbBase, kFirstSuffix, kAdverbDefinition};

// The columns of each form, left to right, at columns 1, 11, 21 and 31.
constexpr std::array<const PartOfSpeech*, 4> kFormAColumns = {&kNoun, &kAdjective, &kVerbAlone,
                                                              &kAdverb};
// The noun column stands here twice and draws from the same file, so both nouns of a sentence can
// be the same word.
constexpr std::array<const PartOfSpeech*, 4> kFormBColumns = {&kNoun, &kAdjective, &kVerbWithObject,
                                                              &kNoun};

// The English menu in the level menu's box: LEVEL 1, LEVEL 2, END, opening on END.
void ChooseEnglishLevel(EnglishTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  shell::DrawLevelMenuScreen(state);
  state.con.SetColour(0, 7, state.BorderColour);
  state.MenuItems[1] = "LEVEL 1";
  state.MenuItems[2] = "LEVEL 2";
  state.MenuItems[3] = "END";
  // MenuChoice goes both ways: it sets the item the menu opens on, and RunEnglishActivity reads
  // the child's choice from it afterwards.
  state.MenuChoice = kMenuEnd;
  int sound_choice = 2;  // no toggle on this menu
  shell::ChooseFromMenu(state, 10, 17, state.MenuChoice, sound_choice,
                        {.text_fg = 0, .highlight_bg = 4, .text_bg = 7}, state.MenuItems, 3, false);
}

// One column: the definition, the heading, seven words drawn from the part of speech's file,
// and the word the child takes from them.
std::string ChooseWord(EnglishTutor& tutor, const PartOfSpeech& part, int column) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  for (std::size_t i = 0; i < part.definition.size(); ++i) {
    shell::PrintAt(state, 15 + static_cast<int>(i), 2, part.definition[i]);
  }
  shell::PrintAt(state, 2, column, part.heading);
  shell::PrintAt(state, 3, column, "_________");

  // Each column loads its list over the one before, so nothing may rely on exercise_words once the
  // next column starts.
  const int count = LoadWordList(con.files(), part.base_name, part.suffix, tutor.exercise_words);
  // The draws are independent, so a word can be offered twice, and a list shorter than seven words
  // still fills the column.
  for (int j = 1; j <= kWordsOffered; ++j) {
    tutor.word_choices[static_cast<std::size_t>(j)] =
        tutor.exercise_words[static_cast<std::size_t>(1 + con.RandomBelow(count))];
  }
  // The hidden menu key names no word: the list opens again on its first word.
  do {
    tutor.choice = 1;
    int sound_choice = 1;  // no toggle on this menu
    shell::ChooseFromMenu(state, 4, column, tutor.choice, sound_choice, kWordListColours,
                          tutor.word_choices, kWordsOffered, false);
  } while (tutor.choice > kWordsOffered);
  // A copy, because the next column overwrites word_choices.
  const std::string taken = tutor.word_choices[static_cast<std::size_t>(tutor.choice)];

  con.SetColour(11, 1, kEnglishBorder);
  // The next text on these rows may be shorter: the verb's definition takes rows 15 to 17 and the
  // adverb's only 15 and 16, which would leave the old "Choose one." on row 17.
  for (std::size_t i = 0; i < part.definition.size(); ++i) {
    shell::BlankCells(state, 15 + static_cast<int>(i), 2, 37);
  }
  return taken;
}

// One parts-of-speech screen, up to its continue prompt.
void ShowPartsOfSpeechScreen(EnglishTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  con.SetColour(2, 1, kEnglishBorder);
  con.ClearScreen();
  shell::DrawDoubleBox(state, 14, 1, 5, 40);
  con.SetColour(11, 1, kEnglishBorder);

  // Gives 1 or 2, the values of kSentenceFormA and kSentenceFormB.
  tutor.sentence_form = 1 + con.RandomBelow(2);
  const auto& columns = tutor.sentence_form == kSentenceFormA ? kFormAColumns : kFormBColumns;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Words are stored in column order, and BuildSentences tells them apart by that position
    // alone.
    tutor.taken_words[i] = ChooseWord(tutor, *columns[i], 1 + 10 * static_cast<int>(i));
  }

  const std::array<std::string, 3> sentences =
      BuildSentences(tutor.sentence_form, tutor.taken_words);
  for (std::size_t i = 0; i < sentences.size(); ++i) {
    shell::PrintAt(state, 15 + static_cast<int>(i), 2, sentences[i]);
  }
}

}  // namespace

std::array<std::string, 3> BuildSentences(int sentence_form,
                                          const std::array<std::string, 4>& words) {
  std::size_t total = 0;
  for (const std::string& word : words) total += word.size();
  if (sentence_form == kSentenceFormA) {
    // The names bind by position, so their order must match kFormAColumns; the last slot is an
    // adverb here and a noun in form B.
    const auto& [noun, adjective, verb, adverb] = words;
    const std::string first = "The " + noun + " " + verb + ".";
    // With "teacher", "beautiful", "whispers" and "cheerfully" the total is 7 + 9 + 8 + 10 = 34,
    // so row 16 reads "My beautiful teacher whispers" and row 17 "cheerfully.".
    if (total > kSplitFormA) {
      return {first, "My " + adjective + " " + noun + " " + verb, adverb + "."};
    }
    return {first, "My " + adjective + " " + noun + " " + verb + " " + adverb + ".",
            "It " + verb + " very " + adverb + "."};
  }
  const auto& [noun_a, adjective, verb, noun_b] = words;
  const std::string first = "I " + verb + " the " + noun_a + ".";
  const std::string second = "The " + adjective + " " + noun_a + " " + verb;
  if (total > kSplitFormB) return {first, second, "the " + noun_b + "."};
  return {first, second + " the " + noun_b + ".",
          "Your " + noun_b + " " + verb + " the " + noun_a + "."};
}

void RunEnglishActivity(EnglishTutor& tutor) {
  shell::ProgramState& state = tutor.state;
  // The English menu reuses MenuChoice; whichever way the activity ends, also through a
  // run-time error, the main menu opens again on ENGLISH.
  struct BackOnEnglish {
    shell::ProgramState& state;
    ~BackOnEnglish() { state.MenuChoice = kEnglishItem; }
  } back_on_english{state};

  // Set before the loop because ChooseEnglishLevel draws with this border.
  state.BorderColour = kEnglishBorder;
  state.Score = 0;
  for (;;) {
    ChooseEnglishLevel(tutor);
    switch (state.MenuChoice) {
      case kMenuLevel1:
        RunPartsOfSpeech(tutor);
        break;
      case kMenuLevel2:
        RunSentencePatterns(tutor);
        break;
      case kMenuEnd:
        return;
      default:  // the hidden menu key names no item: the menu opens again
        break;
    }
  }
}

void RunPartsOfSpeech(EnglishTutor& tutor) {
  do {
    ShowPartsOfSpeechScreen(tutor);
    // Sets quit_flag afresh each time, so a "y" left from an earlier visit cannot end the exercise
    // early.
    ContinuePrompt(tutor, 2);
  } while (tutor.quit_flag == "n");
}

void ContinuePrompt(EnglishTutor& tutor, int fg_after) {
  shell::ProgramState& state = tutor.state;
  console::Console& con = state.con;
  con.SetColour(4, 1, kEnglishBorder);
  shell::PrintAt(state, 22, 10, "Press ESC to quit or");
  shell::PrintAt(state, 23, 5, "press the space bar to continue");
  con.SetColour(fg_after, 1, kEnglishBorder);

  // A click on "Press ESC to quit" is ESC, anywhere else the space bar.
  static constexpr shell::ClickTarget kQuitText[] = {{22, 10, 26, console::key::kEscape}};
  const shell::ClickKeys clicks{kQuitText, console::key::kSpace};
  tutor.quit_flag = "n";
  for (;;) {
    const console::Key key = shell::WaitForKey(tutor.state, clicks);
    if (key == console::key::kSpace) return;
    if (key == console::key::kEscape) {
      tutor.quit_flag = "y";
      return;
    }
  }
}

}  // namespace language
