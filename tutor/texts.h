// The program's own texts, whatever the kind of exercise, for every face:
// the window's title, what is said of a number that names no exercise, and
// the page's headings and questions. The kinds' texts are in their folders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "numbers.h"

namespace paraline {

struct Screen;

// The window's title: the program, and the number of the exercise on screen.
Text TitleOf(const Screen& screen);

// What a pupil or teacher is told when given is no exercise number (UTF-8).
std::string BadExerciseNumberMessage(std::string_view given);

// The numbers that name exercises, in words: "de 1 à 999999" (UTF-8).
std::string ExerciseNumberRange();

// The page's: its heading, what its exercise area is, its description for
// search engines and home screens, what comes before a bad address's
// message, and the question before an address throws away work, with
// "{number}" where the exercise's number goes.
inline constexpr std::u32string_view kPageHeading =
    U"PARALINE : la réciproque du théorème de Thalès";
inline constexpr std::u32string_view kAreaName =
    U"Exercice sur la réciproque du théorème de Thalès";
inline constexpr std::u32string_view kDescription =
    U"Exercices de géométrie pour le collège : la réciproque du théorème de Thalès, pas à pas, "
    U"avec une mascotte qui corrige chaque étape.";
inline constexpr std::u32string_view kAddressProblem = U"L'adresse ne donne pas d'exercice : ";
inline constexpr std::u32string_view kAbandonQuestion =
    U"Abandonner l'exercice en cours pour l'exercice n\u00b0 {number} ?";

// What "Quitter", or the window's close box, asks over typed answers, and its
// two answers; the second keeps the exercise and is the one Escape and the
// default give.
inline constexpr std::u32string_view kQuitQuestion = U"Abandonner l'exercice en cours ?";
inline constexpr std::u32string_view kQuitAbandon = U"Abandonner";
inline constexpr std::u32string_view kQuitContinue = U"Continuer l'exercice";

}  // namespace paraline
