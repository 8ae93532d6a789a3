#pragma once

#include <array>
#include <string>

#include "language/word_files.h"
#include "shell/program_state.h"

namespace language {

// The border of every English screen: dark grey.
inline constexpr int kEnglishBorder = 8;

// The sentence forms of the parts-of-speech exercise.
inline constexpr int kSentenceFormA = 1;  // noun, adjective, verb without object, adverb
inline constexpr int kSentenceFormB = 2;  // noun, adjective, verb with object, second noun

// The English activity's working values, beside the program-wide state.
struct EnglishTutor {
  explicit EnglishTutor(shell::ProgramState& program_state) : state(program_state) {}
  shell::ProgramState& state;

  // Parts of speech: the form of the screen, the seven words offered in a column (from index 1),
  // the word taken there and the four words taken, left to right.
  int sentence_form = kSentenceFormA;
  std::array<std::string, 8> word_choices{};
  int choice = 1;
  std::array<std::string, 4> taken_words{};
  TextTable exercise_words{};  // the words of the last word list file loaded

  // Sentence patterns: the records of the sentence file, the one asked and its answer.
  int record_count = 0;
  int record_number = 0;
  std::string sentence;
  std::string pattern_name;
  std::string quit_flag = "n";
};

// The sentences built from the four words taken, for rows 15, 16 and 17: with long words the
// second sentence runs on into row 17 and the third is left out.
std::array<std::string, 3> BuildSentences(int sentence_form,
                                          const std::array<std::string, 4>& words);

// Level 1: parts-of-speech screens until ESC at the continue prompt.
void RunPartsOfSpeech(EnglishTutor& tutor);

// Level 2: the five lesson pages, then the sentence-pattern questions, until ESC or END.
void RunSentencePatterns(EnglishTutor& tutor);

// "Press ESC to quit or" / "press the space bar to continue" in red, then the colour
// `fg_after` on blue; waits for the space bar or ESC and sets quit_flag to "n" or "y".
void ContinuePrompt(EnglishTutor& tutor, int fg_after);

}  // namespace language
