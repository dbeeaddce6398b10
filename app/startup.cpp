#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

#include "exercise/exercise.h"
#include "tutor/view.h"

namespace paraline {

bool CheckDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
  // An explicit platform (offscreen, vnc, ...) needs no display.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    std::fputs(
        "paraline: no graphical display (DISPLAY and WAYLAND_DISPLAY are unset); start it from a "
        "desktop session, or without a screen as: xvfb-run paraline\n",
        stderr);
    return false;
  }
#else
  (void)argc;
  (void)argv;
#endif
  return true;
}

CommandLine ReadCommandLine(const QStringList& arguments) {
  CommandLine command;
  if (arguments.size() > 2) {
    command.error = "donnez un seul numéro d'exercice, de 1 à 999999.";
  } else if (arguments.size() == 2) {
    const std::string given = arguments[1].toStdString();
    if (const auto number = ParseExerciseNumber(given)) {
      command.number = *number;
    } else {
      command.error = BadExerciseNumberMessage(given);
    }
  }
  return command;
}

int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "paraline : %s\n", message.c_str());
  return status;
}

void InstallFrenchTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace paraline
