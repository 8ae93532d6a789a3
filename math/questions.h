// The questions of the worked problems and of algebra: one step at a time, each asked in a
// three-cell field until the answer is right.
#pragma once

#include <initializer_list>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "math/drill_context.h"

namespace math {

// A part of a question: a number (printed in the number format) or a text (printed as it is).
using QuestionPart = std::variant<int, std::string>;

// Numbers in the number format and texts as they are, from row, column on.
void PrintParts(console::Console& con, int row, int column, const std::vector<QuestionPart>& parts);

// Where a step is asked: its question on a row, the field on the same row.
struct StepQuestion {
  int row = 0;
  int blank_first = 0;  // columns of `row` blanked before every try; 0 blanks nothing
  int blank_last = 0;
  int column = 0;  // where the question is printed
  std::vector<QuestionPart> parts;
  int field_column = 0;  // 0: the field starts right after the question
};

// Asks the question until the value typed, left in `typed`, equals `expected`, beeping at every
// wrong try while the sound is on; false when the child pressed ESC (FieldResult = kEscape, the
// screen left as it is).
bool AskUntilRight(DrillContext& context, const StepQuestion& question, int expected, int& typed);

// One worked step on PromptRow, the row blanked from column 2 before every try and the value typed
// left in StepValue; false when the child pressed ESC.
bool AskStep(DrillContext& context, std::initializer_list<QuestionPart> question, int expected);

// The end of every worked routine: the prompt row blanked, SameColours "n".
void FinishWorkedProblem(DrillContext& context);

}  // namespace math
