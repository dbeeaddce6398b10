#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstring>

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

void InstallFrenchTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace paraline
