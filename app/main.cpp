/*
 * Chooses the run from the command line: it prints the help or version text, writes a PDF sheet
 * without any window, or checks for a display and opens the exercise window maximized on the named
 * kind and number.
 */
#include <QApplication>
#include <cstdio>

#include "exercise_window.h"
#include "kinds/kinds.h"
#include "sheet_pdf.h"
#include "startup.h"

int main(int argc, char* argv[]) {
  const paraline::CommandLine command = paraline::ReadCommandLine(argc, argv);
  // An unreadable command line exits with status 2; a missing display exits with 1.
  if (!command.error.empty()) return paraline::Fail(command.error, 2);
  if (command.help || command.version) {
    std::fputs((command.help ? paraline::Usage() : paraline::Version()).c_str(), stdout);
    return 0;
  }
  if (command.sheet) return paraline::WriteSheet(command, argc, argv);
  if (!paraline::CheckDisplay(argc, argv)) return 1;
  // Begin and End bracket the construction of QApplication, which is where Qt opens its platform.
  paraline::BeginPlatformStart(argc, argv);
  QApplication application(argc, argv);
  paraline::EndPlatformStart();
  QApplication::setDesktopFileName(QString::fromLatin1(paraline::kApplicationId));
  paraline::InstallFrenchTranslations(application);
  // The kind the exercise named is of; the first without a name.
  const paraline::ExerciseKind* kind = paraline::KindNamed(paraline::AllKinds(), command.kind);
  ExerciseWindow window(kind != nullptr ? *kind : paraline::DefaultKind(),
                        paraline::ClockSeededDraw());
  if (command.withoutHelp) window.OfferHelp(false);
  if (command.number != 0) window.OpenExercise(command.number);
  window.showMaximized();
  return QApplication::exec();
}
