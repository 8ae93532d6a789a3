#include "math/math_activity.h"

#include "math/add_sub.h"
#include "math/algebra.h"
#include "math/long_division.h"
#include "math/math.h"
#include "math/mul_div.h"
#include "math/short_form.h"
#include "math/stars.h"
#include "shell/feedback.h"
#include "shell/menus.h"
#include "shell/screen_parts.h"

namespace math {

namespace {

constexpr int kEndLevel = 5;
constexpr int kLargestShortFormOperand = 9;

// What one arithmetic activity brings to the shared problem loop.
struct ProblemKind {
  // All five members have the same type, so an initializer in the wrong order would still compile.
  void (*generate)(DrillContext&);
  void (*draw_short_form)(DrillContext&);
  void (*show_stars)(DrillContext&);
  void (*worked_operation_1)(DrillContext&);  // addition or multiplication
  void (*worked_operation_0)(DrillContext&);  // subtraction or division
};

// Sets MaxOperand, ColumnOffset and DecimalMode for the current level; false for a level that
// has no row in the table (the hidden key), which runs no problems.
bool SetLevelParameters(DrillContext& context) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  context.DecimalMode = 0;
  switch (state.Level) {
    case 1:
      drill.MaxOperand = 4;
      drill.ColumnOffset = 0;
      return true;
    case 2:
      drill.MaxOperand = 9;
      drill.ColumnOffset = 10;
      return true;
    case 3:
      // ColumnOffset keeps its old value: it places the short form, which is not used above
      // MaxOperand 9.
      drill.MaxOperand = 20;
      return true;
    case 4:
      drill.MaxOperand = 20;
      context.DecimalMode = 1;
      return true;
    default:
      return false;
  }
}

// Problems at one level until ESC in a field or after the reward.
void RunProblemLoop(DrillContext& context, const ProblemKind& kind) {
  shell::ProgramState& state = context.state;
  DrillRecord& drill = context.drill;
  if (!SetLevelParameters(context)) return;
  // The level menu has been drawn over the last screen, so the first problem is always new.
  state.SameColours = "n";
  for (;;) {
    if (state.SameColours == "y") {
      // A repeat keeps the operands; only the wrong answer in row 10 is wiped before the form is
      // drawn over itself.
      shell::BlankCells(state, 10, drill.ColumnOffset + 9, 8);
    } else {
      shell::NewProblemScreen(state);
      kind.generate(context);
    }
    if (drill.MaxOperand <= kLargestShortFormOperand) {
      kind.draw_short_form(context);
      // Of the two short-form levels only level 1, with MaxOperand 4, gets stars to count.
      if (drill.MaxOperand != kLargestShortFormOperand) kind.show_stars(context);
      // A two-digit answer starts one column further left, so that 7 and 12 both end in column
      // ColumnOffset + 10.
      AskWholeAnswer(context, drill.Answer > 9 ? drill.ColumnOffset + 9 : drill.ColumnOffset + 10);
    } else if (drill.Operation == 1) {
      kind.worked_operation_1(context);
    } else {
      kind.worked_operation_0(context);
    }
    if (context.FieldResult == shell::EditResult::kEscape) {
      state.SameColours = "n";
      return;
    }
    if (state.SameColours == "n") {
      if (!shell::ShowRightAnswerAndGoOn(state)) return;
    }
  }
}

}  // namespace

void RunMathActivity(DrillContext& context, MathActivity activity) {
  shell::ProgramState& state = context.state;
  // Set once for the activity, not again for each level chosen in the loop.
  state.Score = 0;
  for (;;) {
    shell::ChooseLevel(state);
    if (state.Level == kEndLevel) return;
    switch (activity) {
      case MathActivity::kAdditionAndSubtraction:
        AddSubProblem(context);
        break;
      case MathActivity::kMultiplicationAndDivision:
        MulDivProblem(context);
        break;
      case MathActivity::kAlgebra:
        AlgebraProblem(context);
        break;
    }
  }
}

void AddSubProblem(DrillContext& context) {
  static constexpr ProblemKind kAddSub{NewAddSubProblem, DrawAddSubShortForm, ShowStarsAddSub,
                                       WorkedAddition, WorkedSubtraction};
  RunProblemLoop(context, kAddSub);
}

void MulDivProblem(DrillContext& context) {
  static constexpr ProblemKind kMulDiv{NewMulDivProblem, DrawMulDivShortForm, ShowStarsMulDiv,
                                       WorkedMultiplication, LongDivision};
  RunProblemLoop(context, kMulDiv);
}

void AlgebraProblem(DrillContext& context) {
  switch (context.state.Level) {
    case 1:
      AlgebraLevel1(context);
      break;
    case 2:
      AlgebraLevel2(context);
      break;
    case 3:
      AlgebraLevel3(context);
      break;
    case 4:
      AlgebraLevel4(context);
      break;
    default:
      break;
  }
}

}  // namespace math
