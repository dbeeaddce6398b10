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
    U"PARALINE : le théorème de Thalès et sa réciproque";
inline constexpr std::u32string_view kAreaName = U"Exercice sur le théorème de Thalès";
inline constexpr std::u32string_view kDescription =
    U"Exercices de géométrie pour le collège : le théorème de Thalès et sa réciproque, pas à "
    U"pas, avec une mascotte qui corrige chaque étape.";
inline constexpr std::u32string_view kAddressProblem = U"L'adresse ne donne pas d'exercice : ";
// What the page says when this browser cannot start it at all (no
// WebAssembly, or none to be had from the host).
inline constexpr std::u32string_view kCannotStart =
    U"PARALINE ne peut pas démarrer : essayez de recharger la page, ou d'ouvrir un autre "
    U"navigateur.";
inline constexpr std::u32string_view kAbandonQuestion =
    U"Abandonner l'exercice en cours pour l'exercice n\u00b0 {number} ?";
inline constexpr std::u32string_view kAbandonForAny =
    U"Abandonner l'exercice en cours pour un autre exercice ?";
// On a small screen, the button that brings the figure and the lengths over
// the steps while an answer is typed, and takes them away: short, so that the
// mascot's words keep the band's width.
inline constexpr std::u32string_view kGivensButton = U"Figure";

// Homework through the school's learning platform: what the pupil reads in
// it, and the teacher's form that makes its package. "{done}", "{count}" and
// "{total}", "{first}", "{last}" stand for numbers, "{file}" for a file's name.
namespace platform {
// Where the pupil stands: the exercise on screen, and how many are still to
// be finished for the homework to count as done.
inline constexpr std::u32string_view kProgress =
    U"Devoir : exercice {done} sur {total}, encore {left} à terminer";
// After the last exercise, back to the first one not finished.
inline constexpr std::u32string_view kBackToUnfinished =
    U"Devoir : encore {left} à terminer, voici l'exercice {done} sur {total}";
inline constexpr std::u32string_view kSeriesDone =
    U"Devoir terminé : vous pouvez encore travailler ses exercices, votre note ne baissera pas.";
inline constexpr std::u32string_view kSaved =
    U"Travail enregistré sur la plateforme : vous pouvez fermer cette page.";
inline constexpr std::u32string_view kNotSavedOnLeaving =
    U"La plateforme n'a pas confirmé l'enregistrement : prévenez votre professeur.";
inline constexpr std::u32string_view kReviewing =
    U"Consultation du devoir : rien de ce que vous faites ici n'est noté.";
inline constexpr std::u32string_view kSavedWorkUnreadable =
    U"Le travail enregistré n'a pas pu être relu : le devoir reprend au début.";
inline constexpr std::u32string_view kSeriesUnreadable =
    U"La série donnée par l'enseignant n'a pas pu être lue : voici la série par défaut.";
inline constexpr std::u32string_view kNotSaving =
    U"La plateforme n'enregistre pas : gardez cette page ouverte et prévenez votre professeur.";
inline constexpr std::u32string_view kNotOpened =
    U"La plateforme n'a pas ouvert ce devoir : rien ne sera enregistré. Rouvrez l'activité "
    U"depuis la plateforme.";
inline constexpr std::u32string_view kOtherTab =
    U"Ce devoir est déjà ouvert dans un autre onglet : continuez-le là-bas.";
// Asked before the correction of an exercise that counts is opened.
inline constexpr std::u32string_view kEarlyCorrectionQuestion =
    U"Si vous ouvrez la correction maintenant, cet exercice ne comptera pas pour le devoir.";
inline constexpr std::u32string_view kEarlyCorrectionOpen = U"Voir la correction";
inline constexpr std::u32string_view kEarlyCorrectionKeep = U"Continuer sans la correction";
// What counts, said on the form and in the README alike.
inline constexpr std::u32string_view kWhatCounts =
    U"Un exercice terminé avec des indices compte ; ouvrir la correction avant "
    U"«\u00a0Bravo\u00a0!\u00a0» le "
    U"retire du devoir.";
inline constexpr std::u32string_view kFormHeading =
    U"Un devoir pour la plateforme de l'établissement";
inline constexpr std::u32string_view kFormIntro =
    U"Le paquet SCORM 1.2 se dépose tel quel sur la plateforme (Moodle\u00a0: activité "
    U"«\u00a0Paquetage "
    U"SCORM\u00a0»). Chaque élève y travaille la série dans l'ordre.";
inline constexpr std::u32string_view kNumbersLabel =
    U"Numéros des exercices (séparés par des espaces, des virgules ou des points-virgules)";
inline constexpr std::u32string_view kCountLabel =
    U"ou, sans numéros, nombre d'exercices tirés pour chaque élève";
inline constexpr std::u32string_view kRequiredLabel =
    U"Exercices à terminer pour que le devoir soit terminé (100/100 sur la plateforme)";
inline constexpr std::u32string_view kHelpLabel = U"Proposer les indices et la correction";
inline constexpr std::u32string_view kMakeButton = U"Télécharger le paquet SCORM";
inline constexpr std::u32string_view kPrivacy =
    U"Ce que le paquet envoie, et à qui : seulement à la plateforme qui l'ouvre, pour chaque "
    U"élève, "
    U"l'état du devoir (commencé, terminé), le score (de 0 à 100 : la part des exercices à "
    U"terminer qui le sont, 100 une fois leur nombre atteint ; il ne baisse jamais), pour chaque "
    U"exercice terminé son numéro, le temps passé, le nombre d'indices demandés à chaque étape et "
    U"si "
    U"la correction a été ouverte avant «\u00a0Bravo\u00a0!\u00a0», la durée de la séance, et où "
    U"l'élève en est "
    U"(l'exercice, l'étape, les réponses tapées) pour reprendre. La page n'envoie rien "
    U"d'elle-même.";
inline constexpr std::u32string_view kFromDisk =
    U"Ouverte depuis un fichier, la page ne peut pas écrire de paquet : ouvrez la page en ligne, "
    U"ou déposez le paquet par défaut livré avec elle (paraline-scorm.zip).";
inline constexpr std::u32string_view kBadNumbers =
    U"Donnez des numéros d'exercice de {first} à {last}, ou un nombre d'exercices de 1 à {count}.";
inline constexpr std::u32string_view kBadRequired =
    U"Le nombre d'exercices à terminer va de 1 au nombre d'exercices de la série.";
inline constexpr std::u32string_view kNumberTwice =
    U"Le numéro {number} est donné deux fois : chaque exercice de la série est différent.";
inline constexpr std::u32string_view kNumbersAndCount =
    U"Donnez des numéros ou un nombre d'exercices tirés, pas les deux.";
// The draw's filters on the teacher's forms: their legend, labels and
// choices (the first of each: either).
inline constexpr std::u32string_view kFiltersLegend = U"Pour des exercices tirés : lesquels";
inline constexpr std::u32string_view kFigureLabel = U"Figure";
// The kind the exercises are drawn from.
inline constexpr std::u32string_view kKindLabel = U"Type d'exercices";
inline constexpr std::u32string_view kFigureChoices[] = {
    U"l'une ou l'autre", U"1 : le point commun au bout des segments",
    U"2 : le point commun entre les points"};
inline constexpr std::u32string_view kNotParallelLabel =
    U"Part des exercices aux droites non parallèles (par exemple 50%)";
inline constexpr std::u32string_view kLengthLabel = U"Une longueur à calculer d'abord";
inline constexpr std::u32string_view kLengthChoices[] = {U"peu importe", U"oui", U"non"};
inline constexpr std::u32string_view kFiltersForDrawn =
    U"Les critères de tirage ne s'appliquent qu'aux exercices tirés.";
inline constexpr std::u32string_view kNoneMeetsFilters =
    U"Aucun exercice ne répond à ces critères : demandez-en moins, ou d'autres critères.";
inline constexpr std::u32string_view kMade = U"Paquet écrit : {file}";
inline constexpr std::u32string_view kMakeFailed =
    U"Le paquet n'a pas pu être écrit : la page en ligne n'a pas été trouvée.";
inline constexpr std::u32string_view kPackageTitle = U"PARALINE : théorème de Thalès";
// The series in a package's title, so that two uploads can be told apart.
inline constexpr std::u32string_view kPackageGiven =
    U"{title} (exercices {numbers} ; {required} à terminer)";
inline constexpr std::u32string_view kPackageDrawn =
    U"{title} ({count} exercices tirés ; {required} à terminer)";
}  // namespace platform

// The note beside an answer refused only for the way it was typed, before
// the answer as it is typed; and the correction's button once it is open.
inline constexpr std::u32string_view kInCapitals = U"En majuscules : ";
inline constexpr std::u32string_view kWithoutSpaces = U"Sans espace : ";
inline constexpr std::u32string_view kWithoutUnit = U"Sans l'unité : ";
inline constexpr std::u32string_view kHideCorrection = U"Masquer la correction";

// What "Quitter", or the window's close box, asks over typed answers, and its
// two answers; the second keeps the exercise and is the one Escape and the
// default give.
inline constexpr std::u32string_view kQuitQuestion = U"Abandonner l'exercice en cours ?";
inline constexpr std::u32string_view kQuitAbandon = U"Abandonner";
inline constexpr std::u32string_view kQuitContinue = U"Continuer l'exercice";

}  // namespace paraline

namespace paraline {

// The teacher's sheet, printed for the class: its heading, each exercise's
// heading (its place on the sheet) and number, each step's, the correction's,
// the list of its numbers and each exercise's link ("{...}" where the value
// goes).
inline constexpr std::u32string_view kSheetHeading = U"Le théorème de Thalès";
inline constexpr std::u32string_view kSheetExercise = U"Exercice {index}";
inline constexpr std::u32string_view kSheetReference = U"n\u00b0\u00a0{number}";
inline constexpr std::u32string_view kSheetStep = U"Étape {step}";
inline constexpr std::u32string_view kSheetCorrection = U"Correction";
inline constexpr std::u32string_view kSheetNumbers = U"Exercices de la fiche\u00a0: {numbers}.";
inline constexpr std::u32string_view kSheetLink = U"En ligne\u00a0: {link}";
// What a screen reader says of a blank to fill.
inline constexpr std::u32string_view kSheetBlank = U"à compléter";
// What the pupil reads on the sheet besides the exercises: the line for the
// name, the instructions, the note under each figure, the headings of the
// ruled room; between a choice's options, and between a fraction's blanks
// for a screen reader.
inline constexpr std::u32string_view kSheetNameLine = U"Nom, prénom, classe\u00a0:";
inline constexpr std::u32string_view kSheetInstruction =
    U"Compléter, puis rédiger la démonstration.";
inline constexpr std::u32string_view kSheetCircle = U"Entourer la bonne réponse.";
inline constexpr std::u32string_view kSheetNotToScale = U"La figure n'est pas en vraie grandeur.";
inline constexpr std::u32string_view kSheetWorking = U"Calculs\u00a0:";
inline constexpr std::u32string_view kSheetProof = U"Démonstration\u00a0:";
inline constexpr std::u32string_view kSheetOr = U"ou";
inline constexpr std::u32string_view kSheetOver = U"sur";

// The page's teacher's part: the link to it, its heading, the form's fields,
// buttons and what it says of an empty form.
inline constexpr std::u32string_view kTeacherLink = U"Pour l'enseignant";
// The teacher's part could not be loaded (offline before it was ever opened,
// or its files missing on the host).
inline constexpr std::u32string_view kTeacherUnavailable =
    U"La partie pour l'enseignant n'a pas pu se charger : vérifiez la connexion, puis cliquez "
    U"à nouveau sur «\u00a0Pour l'enseignant\u00a0».";
// A sheet for a test without help: its links open the exercises without it.
inline constexpr std::u32string_view kTeacherWithoutHelp =
    U"Sans aide : les liens ouvrent les exercices sans indices ni correction";
inline constexpr std::u32string_view kTeacherHeading = U"Fiche d'exercices pour la classe";
inline constexpr std::u32string_view kTeacherNumbers =
    U"Numéros des exercices (48213, longueurs-12…), séparés par des espaces ou des virgules";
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
