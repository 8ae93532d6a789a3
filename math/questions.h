// The questions of the worked problems, one step at a time on the prompt row.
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

// One worked step on PromptRow, asked until the typed value equals `expected`; returns false when
// the child pressed ESC (FieldResult = kEscape).
bool AskStep(DrillContext& context, std::initializer_list<QuestionPart> question, int expected);

// The end of every worked routine: the prompt row blanked, SameColours "n".
void FinishWorkedProblem(DrillContext& context);

}  // namespace math
