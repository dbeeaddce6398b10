#include "feedback.h"

#include <array>
#include <cassert>

namespace paraline {
namespace {

// The leading spaces push the praise to the middle of the word-wrapped bubble.
constexpr std::u32string_view kGoOn = U"                              Bien ,vous pouvez continuer.";
constexpr std::u32string_view kBravo = U"                                   Bravo !";

// A wrong answer: only a message.
constexpr Outcome Wrong(std::u32string_view message) {
  return Outcome{.message = message};
}

// Indexed by code; row 0 is never used. An accepted step reveals the next one
// and hides its own "valider"; the accepted comparison reveals the choices and
// locks its sign, which the later steps stand on; the choices give way to the
// conclusion, with its lead-in; the accepted conclusion finishes the exercise.
const std::array<Outcome, Number(kLastFeedbackCode) + 1> kFeedback{{
    {},
    /* 1 */ {.message = kGoOn, .revealsStep = 2, .hidesValidateOf = 1, .accepts = true},
    /* 2 */ Wrong(U"Vous n'avez pas respecté l'ordre."),
    /* 3 */ Wrong(U"Non, les points ne sont pas corrects."),
    /* 4 */ {.message = kGoOn, .revealsStep = 3, .hidesValidateOf = 2, .accepts = true},
    /* 5 */ Wrong(U"Les rapports ne sont pas corrects."),
    /* 6 */ {.message = kGoOn, .revealsStep = 4, .hidesValidateOf = 3, .accepts = true},
    /* 7 */ Wrong(U"Les calculs ne sont pas corrects."),
    /* 8 */ Wrong(U"Vous écrivez deux fois le même produit."),
    /* 9 */ Wrong(U"Ce ne sont pas les bons produits."),
    /* 10 */
    {.message = U"Bien. Sélectionnez la bonne affirmation.",
     .revealsChoice = true,
     .hidesValidateOf = 4,
     .locksListOf = 4,
     .accepts = true},
    /* 11 */ Wrong(U"Sélectionnez le bon signe entre les deux quotients."),
    /* 12 */
    {.message = kGoOn,
     .leadIn = U"Donc, d'après la réciproque du théorème de Thalès,",
     .revealsStep = 5,
     .hidesChoice = true,
     .accepts = true},
    /* 13 */ Wrong(U"Erreur ! Il faudrait que les rapports soient égaux !"),
    /* 14 */
    {.message = kGoOn, .leadIn = U"Donc,", .revealsStep = 5, .hidesChoice = true, .accepts = true},
    /* 15 */ Wrong(U"Erreur ! On en a besoin pour conclure !"),
    /* 16 */ {.message = kBravo, .hidesValidateOf = 5, .finishes = true, .accepts = true},
    /* 17 */ Wrong(U"La réponse n'est pas cohérente avec le résultat de la comparaison."),
    /* 18 */ Wrong(U"Ce ne sont pas les bonnes droites"),
    /* 19 */ Wrong(U"Les droites ne sont pas correctement notées."),
}};

}  // namespace

const Outcome& FeedbackFor(FeedbackCode code) {
  assert(code >= kFirstFeedbackCode && code <= kLastFeedbackCode);
  return kFeedback[static_cast<std::size_t>(code)];
}

}  // namespace paraline
