// What the kind says: the statement, the figure in words, the right answer
// of each step as typed, hints on three levels and the worked solution.
#pragma once

#include <vector>

#include "task.h"
#include "tutor/kind.h"

namespace paraline::lengths {

inline constexpr int kSteps = 5;
inline constexpr int kHintLevels = 3;

// The statement: the hypotheses and the lengths given, then the question.
Text Hypotheses(const Task& task);
Text QuestionOf(const Task& task);
// Both as lines of the screen's statement (at most `lines` of them).
std::vector<Text> ScreenLines(const Task& task, int lines);
// Lines of at most `width` characters, cut between words.
std::vector<Text> Wrapped(const Text& text, std::size_t width);
Text FigureInWords(const Task& task);

// The answers of a step as a pupil types them, in the table's order.
std::vector<Text> RightAnswers(const Task& task, int step);

Text HintOf(const Task& task, int step, int level);
WorkedSolution SolutionOf(const Task& task);

}  // namespace paraline::lengths
