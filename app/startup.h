// What the program does before and right after Qt starts, apart from the window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tutor/address.h"

class QCoreApplication;

namespace paraline {

// The application's id, set once by the build: its desktop entry, icon and
// AppStream file are named after it, and desktops match the running window to
// them by it.
inline constexpr char kApplicationId[] = PARALINE_APP_ID;

// Prints one line saying what is missing and returns false when the program
// is started on a desktop-less X11/Wayland system without any display, so
// that the pupil's technician sees that rather than Qt's own messages.
bool CheckDisplay(int argc, char** argv);

// Around the making of the QApplication: a display that is set but cannot be
// opened (no such X server, no Wayland compositor) gets the same line and
// status 1 instead of Qt's abort, and a platform plugin asked for that Qt
// does not have is named.
void BeginPlatformStart(int argc, char** argv);
void EndPlatformStart();

// What the program was asked for: the number of the exercise to open first (0
// for a random one), its usage or its version, or the one-line French message
// saying what is wrong.
// With --fiche or --fiche-au-hasard, the teacher's sheet to write instead:
// its exercises (drawn, or given), the PDF file, its title and the page's
// address for the links.
struct CommandLine {
  std::string kind;  // the kind's name; empty for the first
  std::uint32_t number = 0;
  bool withoutHelp = false;  // --sans-aide, or an exercise named "…-sans-aide"
  bool sheet = false;
  std::vector<ExerciseId> sheetExercises;
  bool sheetDrawn = false;
  std::string output;
  std::string title;
  std::string address;
  bool help = false;     // -h, --help
  bool version = false;  // --version
  std::string error;
};

// What "paraline --help" prints, in French, and "paraline --version".
std::string Usage();
std::string Version();
// Read before Qt starts, so that a wrong number is said even without a
// display; Qt's own options (-platform offscreen, -style ...) are left to Qt.
CommandLine ReadCommandLine(int argc, char** argv);

// Prints "paraline : message" on standard error and returns status.
int Fail(const std::string& message, int status);

// Qt's own texts (a field's right-click menu, for instance) in French, when
// Qt's French translations are installed.
void InstallFrenchTranslations(QCoreApplication& application);

}  // namespace paraline
