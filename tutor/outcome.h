// What the verdict of one press does to the screen: the session carries out
// each kind's rows the same way.
#pragma once

#include <string_view>

namespace paraline {

struct Outcome {
  std::u32string_view message = {};  // what the mascot says
  std::u32string_view leadIn = {};   // new text of the lead-in; empty leaves it
  int revealsStep = 0;               // the step whose row shows now; 0 none
  bool revealsChoice = false;        // the choices show now
  int hidesValidateOf = 0;           // the step whose "valider" goes away; 0 none
  bool hidesChoice = false;          // the choices go away again
  int locksListOf = 0;               // the step whose list no longer changes; 0 none
  bool finishes = false;             // the exercise stands as judged
  bool accepts = false;              // the answer was right: the pupil moves on
};

}  // namespace paraline
