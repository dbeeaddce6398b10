#include "feedback.h"

#include <array>
#include <cassert>

namespace paraline {
namespace {

// The leading spaces push the praise to the middle of the word-wrapped bubble.
constexpr std::u32string_view kGoOn = U"                              Bien ,vous pouvez continuer.";
constexpr std::u32string_view kBravo = U"                                   Bravo !";

// Indexed by code; row 0 is never used.
const std::array<Feedback, kLastFeedbackCode + 1> kFeedback{{
    {},
    /* 1 */ {{}, 2, false, 1, false, kGoOn},
    /* 2 */ {{}, 0, false, 0, false, U"Vous n'avez pas respecté l'ordre."},
    /* 3 */ {{}, 0, false, 0, false, U"Non, les points ne sont pas corrects."},
    /* 4 */ {{}, 3, false, 2, false, kGoOn},
    /* 5 */ {{}, 0, false, 0, false, U"Les rapports ne sont pas corrects."},
    /* 6 */ {{}, 4, false, 3, false, kGoOn},
    /* 7 */ {{}, 0, false, 0, false, U"Les calculs ne sont pas corrects."},
    /* 8 */ {{}, 0, false, 0, false, U"Vous écrivez deux fois le même produit."},
    /* 9 */ {{}, 0, false, 0, false, U"Ce ne sont pas les bons produits."},
    /* 10 */ {{}, 0, true, 4, false, U"Bien. Sélectionnez la bonne affirmation."},
    /* 11 */ {{}, 0, false, 0, false, U"Sélectionnez le bon signe entre les deux quotients."},
    /* 12 */ {U"Donc, d'après la réciproque du théorème de Thalès,", 5, false, 0, true, kGoOn},
    /* 13 */ {{}, 0, false, 0, false, U"Erreur ! Il faudrait que les rapports soient égaux !"},
    /* 14 */ {U"Donc,", 5, false, 0, true, kGoOn},
    /* 15 */ {{}, 0, false, 0, false, U"Erreur ! On en a besoin pour conclure !"},
    /* 16 */ {{}, 0, false, 5, false, kBravo},
    /* 17 */
    {{}, 0, false, 0, false, U"La réponse n'est pas cohérente avec le résultat de la comparaison."},
    /* 18 */ {{}, 0, false, 0, false, U"Ce ne sont pas les bonnes droites"},
    /* 19 */ {{}, 0, false, 0, false, U"Les droites ne sont pas correctement notées."},
}};

}  // namespace

const Feedback& FeedbackFor(FeedbackCode code) {
  assert(code >= kFirstFeedbackCode && code <= kLastFeedbackCode);
  return kFeedback[code];
}

}  // namespace paraline
