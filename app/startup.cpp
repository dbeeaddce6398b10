#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "tutor/numbers.h"
#include "tutor/view.h"

namespace paraline {

namespace {

// One line for every way there can be no display to open the window on.
constexpr char kNoDisplay[] =
    "aucun écran graphique n'est disponible : lancez PARALINE depuis une session de bureau, ou "
    "sans écran avec : xvfb-run paraline";

QtMessageHandler qtHandler = nullptr;
// The platform plugin asked for by name (QT_QPA_PLATFORM or -platform), and
// whether Qt has said that it has no such plugin.
QString askedPlatform;
bool askedPlatformMissing = false;

// While Qt opens its platform: a display that cannot be reached, or a
// platform plugin that does not exist, ends the program with one line and
// status 1, where Qt would abort; Qt's own messages about it are left out.
void PlatformStartMessages(QtMsgType type, const QMessageLogContext& context,
                           const QString& message) {
  static const QRegularExpression kNotFound(
      QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
  // Qt also looks for plugins of its own choosing (wayland beside a
  // Wayland display): only the one asked for by name is the user's fault.
  if (const auto found = kNotFound.match(message);
      found.hasMatch() && !askedPlatform.isEmpty() && found.captured(1) == askedPlatform) {
    askedPlatformMissing = true;
  }
  if (type == QtFatalMsg) {
    if (askedPlatformMissing) {
      std::_Exit(Fail("Qt n'a pas de module d'affichage « " + askedPlatform.toStdString() +
                          " » (demandé par QT_QPA_PLATFORM ou -platform) : essayez xcb ou "
                          "offscreen.",
                      1));
    }
    std::_Exit(Fail(kNoDisplay, 1));
  }
  if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
  qtHandler(type, context, message);
}

}  // namespace

bool CheckDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
  // An explicit platform (offscreen, vnc, ...) may need no display; Qt says.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    Fail(kNoDisplay, 1);
    return false;
  }
#else
  (void)argc;
  (void)argv;
#endif
  return true;
}

void BeginPlatformStart(int argc, char** argv) {
  askedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) askedPlatform = QString::fromLocal8Bit(argv[i + 1]);
  }
  qtHandler = qInstallMessageHandler(PlatformStartMessages);
}

void EndPlatformStart() {
  qInstallMessageHandler(qtHandler);
}

namespace {

// Qt reads these options itself (with "-" or "--"); the first ones take the
// next argument as their value.
constexpr std::string_view kQtOptionsWithValue[] = {"platform",
                                                    "platformpluginpath",
                                                    "platformtheme",
                                                    "plugin",
                                                    "qwindowgeometry",
                                                    "qwindowtitle",
                                                    "qwindowicon",
                                                    "style",
                                                    "stylesheet",
                                                    "session",
                                                    "display",
                                                    "geometry",
                                                    "title",
                                                    "name",
                                                    "font",
                                                    "bg",
                                                    "fg",
                                                    "btn",
                                                    "visual",
                                                    "im",
                                                    "inputstyle"};
constexpr std::string_view kQtFlags[] = {"reverse",     "nograb",      "dograb",        "sync",
                                         "widgetcount", "testability", "graphicssystem"};

// The option's name without its dashes, or empty when arg is no option of Qt.
std::string_view QtOption(std::string_view arg) {
  if (arg.size() < 2 || arg[0] != '-') return {};
  arg.remove_prefix(arg[1] == '-' ? 2 : 1);
  arg = arg.substr(0, arg.find('='));
  for (std::string_view option : kQtOptionsWithValue) {
    if (arg == option) return option;
  }
  for (std::string_view flag : kQtFlags) {
    if (arg == flag) return flag;
  }
  if (arg.rfind("qmljsdebugger", 0) == 0) return arg;
  return {};
}

bool TakesValue(std::string_view option) {
  for (std::string_view withValue : kQtOptionsWithValue) {
    if (option == withValue) return true;
  }
  return false;
}

}  // namespace

CommandLine ReadCommandLine(int argc, char** argv) {
  std::vector<std::string_view> given;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const std::string_view option = QtOption(arg);
    if (option.empty()) {
      given.push_back(arg);
    } else if (TakesValue(option) && arg.find('=') == std::string_view::npos) {
      ++i;
    }
  }
  CommandLine command;
  for (std::string_view arg : given) {
    command.help = command.help || arg == "--help" || arg == "-h";
    command.version = command.version || arg == "--version";
  }
  if (command.help || command.version) return command;
  if (given.size() > 1) {
    command.error = "donnez un seul numéro d'exercice, " + ExerciseNumberRange() + ".";
  } else if (given.size() == 1) {
    if (const auto number = ParseExerciseNumber(given[0])) {
      command.number = *number;
    } else {
      command.error = BadExerciseNumberMessage(given[0]);
    }
  }
  return command;
}

std::string Usage() {
  return "Utilisation : paraline [NUMÉRO]\n"
         "Exercices sur la réciproque du théorème de Thalès, étape par étape.\n"
         "\n"
         "  NUMÉRO        ouvre l'exercice de ce numéro, " +
         ExerciseNumberRange() +
         " ;\n"
         "                sans numéro, un exercice tiré au hasard\n"
         "  -h, --help    affiche cette aide\n"
         "  --version     affiche la version\n";
}

std::string Version() {
  return "paraline " PARALINE_VERSION "\n";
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
