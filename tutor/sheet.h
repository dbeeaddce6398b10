// The teacher's sheet: numbered exercises printed for the class, each with its
// figure, statement, question and the steps' rows to fill, then the
// correction. What it holds and which numbers and title it takes are decided
// here, once, for the desktop's PDF and the page's print alike.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address.h"
#include "drawing.h"
#include "kind.h"
#include "numbers.h"

namespace paraline {

inline constexpr int kMinSheetExercises = 1;
inline constexpr int kMaxSheetExercises = 60;
// The teacher's title line, in characters (code points): one line on the sheet.
inline constexpr int kMaxSheetTitle = 200;

// A piece of a step's row as printed: words, a blank to fill, a fraction (a
// blank over another), a choice of words to circle ("= ou ≠"), a box to tick
// before a choice's words, or an instruction in small print.
enum class Piece { Words, Blank, Fraction, Options, Box, Note };
struct SkeletonPiece {
  Piece piece = Piece::Words;
  // The words; a choice's words after its box; the word between a choice's
  // options ("ou"); what a screen reader says between a fraction's blanks.
  Text text;
  std::vector<Text> options;
  // A blank's room, and each of a fraction's two: the characters of the
  // longest value it takes.
  int characters = 0;
};
using SkeletonLine = std::vector<SkeletonPiece>;
struct SkeletonStep {
  Text heading;  // "Étape 1"
  std::vector<SkeletonLine> lines;
};

// Ruled lines to write on, under their heading.
struct RuledRoom {
  Text heading;
  int lines = 0;
};

struct SheetExercise {
  ExerciseId id;
  Text heading;    // "Exercice 2"
  Text reference;  // "n° 48213", in small print beside the heading
  Drawing figure;
  Text figureDescription;  // the figure in words, for a screen reader
  std::vector<Text> statement;
  Text question;
  std::vector<SkeletonStep> steps;
  WorkedSolution solution;
  Text link;  // "En ligne : ADDRESS#48213", or empty
};

// Each exercise opens with its heading and the instruction; the figure has
// its note under it, the statement the room to work out a length, and the
// exercise ends with the room for the proof. No exercise is split across
// pages; the correction starts on a page of its own.
struct Sheet {
  Text nameLine;  // "Nom, prénom, classe :", a line to write on, atop the first page
  Text heading;
  Text title;        // the teacher's line (class, date), or empty
  Text instruction;  // under each exercise's heading
  Text figureNote;   // under each figure: it is not to scale
  RuledRoom working;
  RuledRoom proof;
  std::vector<SheetExercise> exercises;
  Text correctionHeading;
  Text numbers;  // "Exercices de la fiche : 48213, 48214."
};

// The sheet of these exercises, of any of the kinds; address, when given, is
// the page's, to which each exercise's link adds "#" and its name (and
// "-sans-aide" for a test without help). Its heading is its kind's topic, or
// the program's when it mixes kinds.
Sheet SheetOf(std::span<const ExerciseId> exercises, std::span<const ExerciseKind* const> kinds,
              Text title, const Text& address = {}, bool withoutHelp = false);
// The same, of one kind's numbers.
Sheet SheetOf(const ExerciseKind& kind, std::span<const std::uint32_t> numbers, Text title,
              const Text& address = {}, bool withoutHelp = false);

// The exercises asked for, or what is wrong in French (UTF-8), in one line.
struct SheetNumbers {
  std::vector<ExerciseId> exercises;
  std::string error;
};

// Exercises named in one text separated by spaces, commas or semicolons
// (the page's), or in several such texts (the command line's arguments):
// from kMinSheetExercises to kMaxSheetExercises of them, each a number of the
// first kind or a kind's exercise ("longueurs-12").
SheetNumbers ReadSheetNumbers(std::span<const std::string_view> given,
                              std::span<const ExerciseKind* const> kinds);
SheetNumbers ReadSheetNumbers(std::string_view text, std::span<const ExerciseKind* const> kinds);

// What is wrong with the teacher's title in French (UTF-8), in one line, or
// empty when it is taken.
std::string SheetTitleError(std::u32string_view title);

// As many different exercises of a kind as the count asks for, drawn with
// rand; the count is a text, as typed, from kMinSheetExercises to
// kMaxSheetExercises. The filters are each a name and its value as typed:
// "type" the kind (the first one without it), the others as draw.h reads
// them; drawn among the exercises that meet them.
SheetNumbers DrawSheetNumbers(std::string_view count, const Draw& rand,
                              std::span<const ExerciseKind* const> kinds,
                              const std::vector<std::pair<std::string, std::string>>& filters = {});

}  // namespace paraline
