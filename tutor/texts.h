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

}  // namespace paraline

namespace paraline {

// The teacher's sheet, printed for the class: its heading, each exercise's
// heading, each step's, the correction's, the list of its numbers and each
// exercise's link ("{...}" where the value goes).
inline constexpr std::u32string_view kSheetHeading = U"La réciproque du théorème de Thalès";
inline constexpr std::u32string_view kSheetExercise = U"Exercice n\u00b0\u00a0{number}";
inline constexpr std::u32string_view kSheetStep = U"Étape {step}";
inline constexpr std::u32string_view kSheetCorrection = U"Correction";
inline constexpr std::u32string_view kSheetNumbers = U"Exercices de la fiche\u00a0: {numbers}.";
inline constexpr std::u32string_view kSheetLink = U"En ligne\u00a0: {link}";
// What a screen reader says of a blank to fill.
inline constexpr std::u32string_view kSheetBlank = U"à compléter";

// The page's teacher's part: the link to it, its heading, the form's fields,
// buttons and what it says of an empty form.
inline constexpr std::u32string_view kTeacherLink = U"Pour l'enseignant";
inline constexpr std::u32string_view kTeacherHeading = U"Fiche d'exercices pour la classe";
inline constexpr std::u32string_view kTeacherNumbers =
    U"Numéros des exercices, séparés par des espaces ou des virgules";
inline constexpr std::u32string_view kTeacherCount =
    U"Ou nombre d'exercices tirés au hasard, de {first} à {last}";
inline constexpr std::u32string_view kTeacherTitle = U"Titre de la fiche (classe, date)";
inline constexpr std::u32string_view kTeacherAddress =
    U"Adresse de la page, pour un lien vers chaque exercice (facultatif)";
inline constexpr std::u32string_view kTeacherMake = U"Préparer la fiche";
inline constexpr std::u32string_view kTeacherPrint = U"Imprimer la fiche et la correction";
inline constexpr std::u32string_view kTeacherBack = U"Retour à l'exercice";
inline constexpr std::u32string_view kTeacherEmpty =
    U"Donnez des numéros d'exercice ou un nombre d'exercices.";

}  // namespace paraline
