/*
 * Turns the program's arguments into a CommandLine and guards Qt's platform start. ReadCommandLine
 * first drops the options Qt reads itself. It then settles on help or version, on a sheet (any
 * sheet option hands every argument to ReadSheet) or on at most one exercise address.
 * BeginPlatformStart and EndPlatformStart must bracket the application's construction. The first
 * records the platform asked for and installs a handler that ends a failed start with one French
 * line and status 1; the second puts back the handler it replaced.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QString>
#include <QTranslator>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "kinds/kinds.h"
#include "tutor/address.h"
#include "tutor/draw.h"
#include "tutor/numbers.h"
#include "tutor/sheet.h"
#include "tutor/view.h"

namespace paraline {

namespace {

// One line for every way there can be no display to open the window on.
constexpr char kNoDisplay[] =
    "aucun écran graphique n'est disponible : lancez PARALINE depuis une session de bureau, ou "
    "sans écran avec : xvfb-run paraline";

// The handler in place before BeginPlatformStart: messages that are not dropped go on to it, and
// EndPlatformStart reinstates it.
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
  // Built once, on the first message; the capture is the plugin name between the quotes.
  static const QRegularExpression kNotFound(
      QStringLiteral("Could not find the Qt platform plugin \"([^\"]*)\""));
  // Qt also looks for plugins of its own choosing (wayland beside a
  // Wayland display): only the one asked for by name is the user's fault.
  if (const auto found = kNotFound.match(message);
      found.hasMatch() && !askedPlatform.isEmpty() && found.captured(1) == askedPlatform) {
    // The flag outlives this call, so a fatal message arriving later still knows that the asked
    // plugin was missing.
    askedPlatformMissing = true;
  }
  // std::_Exit ends the process at once, without going back to Qt and without running atexit
  // handlers or static destructors.
  if (type == QtFatalMsg) {
    if (askedPlatformMissing) {
      std::_Exit(Fail("Qt n'a pas de module d'affichage « " + askedPlatform.toStdString() +
                          " » (demandé par QT_QPA_PLATFORM ou -platform) : essayez xcb ou "
                          "offscreen.",
                      1));
    }
    // Any other fatal start, an unreachable display among them, gets the general no-display line.
    std::_Exit(Fail(kNoDisplay, 1));
  }
  // Messages in the qt.qpa categories (qt.qpa.plugin, for one) are dropped while the platform
  // starts; everything else goes to the previous handler.
  if (context.category != nullptr && std::strncmp(context.category, "qt.qpa", 6) == 0) return;
  qtHandler(type, context, message);
}

}  // namespace

// Runs before QApplication exists. True lets main go on; false means the no-display line is
// already printed and main returns 1. The environment is looked at only on Unix other than macOS
// and Android; elsewhere the result is true.
bool CheckDisplay(int argc, char** argv) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_ANDROID)
  // An explicit platform (offscreen, vnc, ...) may need no display; Qt says.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return true;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) return true;
  }
  // With neither variable set there is no X11 or Wayland session to open the window on.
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
  // Only the plugin name before any ':' counts, so QT_QPA_PLATFORM=vnc:size=800x600 gives vnc, the
  // form compared with the captured name.
  askedPlatform = qEnvironmentVariable("QT_QPA_PLATFORM").section(QLatin1Char(':'), 0, 0);
  // A -platform argument overrides the variable, and the last one wins; a -platform with nothing
  // after it is ignored.
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::strcmp(argv[i], "-platform") == 0) askedPlatform = QString::fromLocal8Bit(argv[i + 1]);
  }
  // Installed before QApplication starts, so the platform's start-up messages pass through
  // PlatformStartMessages.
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
// Options Qt reads as flags: there is no following value to skip.
constexpr std::string_view kQtFlags[] = {"reverse",     "nograb",      "dograb",        "sync",
                                         "widgetcount", "testability", "graphicssystem"};

// The option's name without its dashes, or empty when arg is no option of Qt.
std::string_view QtOption(std::string_view arg) {
  // A lone "-" or anything not starting with '-' is not a Qt option.
  if (arg.size() < 2 || arg[0] != '-') return {};
  // One or two dashes and any "=value" come off: "--style=fusion" and "-style" both give style.
  arg.remove_prefix(arg[1] == '-' ? 2 : 1);
  arg = arg.substr(0, arg.find('='));
  for (std::string_view option : kQtOptionsWithValue) {
    if (arg == option) return option;
  }
  for (std::string_view flag : kQtFlags) {
    if (arg == flag) return flag;
  }
  // Any option starting with qmljsdebugger is treated as Qt's and returned with its suffix;
  // TakesValue says it has no separate value.
  if (arg.rfind("qmljsdebugger", 0) == 0) return arg;
  return {};
}

// Whether Qt takes the next argument as this option's value; flags and qmljsdebugger options do
// not.
bool TakesValue(std::string_view option) {
  for (std::string_view withValue : kQtOptionsWithValue) {
    if (option == withValue) return true;
  }
  return false;
}

// The sheet's options; each but --fiche takes one value, as the next
// argument or after "=".
constexpr std::string_view kSheetGiven = "--fiche";
constexpr std::string_view kSheetDrawn = "--fiche-au-hasard";
// The options that take a value; --fiche and --sans-aide, which take none here, are checked apart
// in IsSheetOption.
constexpr std::string_view kSheetOptions[] = {
    kSheetDrawn, "--type",   "--titre",          "--adresse",
    "-o",        "--figure", "--non-paralleles", "--longueur-a-calculer"};

// Only the part before '=' is compared, so "--titre=6e B" is a sheet option, while an exercise
// number or any other argument is not.
bool IsSheetOption(std::string_view arg) {
  const std::string_view name = arg.substr(0, arg.find('='));
  return name == kSheetGiven || name == "--sans-aide" ||
         std::find(std::begin(kSheetOptions), std::end(kSheetOptions), name) !=
             std::end(kSheetOptions);
}

// Fills command for a sheet: the exercises listed or drawn, the title, the address and the output.
// At the first problem it sets command.error and returns, leaving sheetExercises empty.
void ReadSheet(const std::vector<std::string_view>& given, CommandLine& command) {
  command.sheet = true;
  std::vector<std::string_view> numbers;
  std::string_view count;
  bool listed = false;
  std::vector<std::pair<std::string, std::string>> filters;
  for (std::size_t i = 0; i < given.size(); ++i) {
    const std::string_view arg = given[i];
    if (arg == "--sans-aide") {
      // Its links open the exercises without help.
      command.withoutHelp = true;
      continue;
    }
    if (arg == kSheetGiven) {
      // The numbers after --fiche run up to the next sheet option or argument starting with "--":
      // in "--fiche 3 12 -o f.pdf" they are 3 and 12.
      listed = true;
      // The numbers, up to the next option.
      while (i + 1 < given.size() && !IsSheetOption(given[i + 1]) &&
             given[i + 1].rfind("--", 0) != 0) {
        numbers.push_back(given[++i]);
      }
      continue;
    }
    // The unknown argument is quoted only up to its first 40 characters.
    if (!IsSheetOption(arg)) {
      command.error = "« " + std::string(arg.substr(0, 40)) +
                      " » n'est pas une option de la fiche (voir paraline --help).";
      return;
    }
    const std::size_t equals = arg.find('=');
    const std::string_view name = arg.substr(0, equals);
    std::string_view value;
    // The value follows '=' or is the next argument, unless that argument is itself a sheet
    // option: "--titre -o f.pdf" leaves --titre without a value.
    if (equals != std::string_view::npos) {
      value = arg.substr(equals + 1);
    } else if (i + 1 < given.size() && !IsSheetOption(given[i + 1])) {
      value = given[++i];
    } else {
      command.error = std::string(name) + " attend une valeur (voir paraline --help).";
      return;
    }
    if (name == kSheetDrawn) {
      count = value;
      command.sheetDrawn = true;
    } else if (name == "--type" || name == "--figure" || name == "--non-paralleles" ||
               name == "--longueur-a-calculer") {
      // Criteria keep their name without the dashes, so "--figure 2" becomes ("figure", "2") for
      // DrawSheetNumbers.
      filters.emplace_back(std::string(name.substr(2)), std::string(value));
    } else if (name == "--titre") {
      command.title = value;
    } else if (name == "--adresse") {
      command.address = value;
    } else {
      command.output = value;
    }
  }
  // Listing and drawing together, or neither, is an error: exactly one way of choosing the
  // exercises is accepted.
  if (listed == command.sheetDrawn) {
    command.error = "donnez soit --fiche suivi des numéros, soit --fiche-au-hasard et un nombre.";
    return;
  }
  // Criteria only narrow a random draw, so they cannot go with a list.
  if (listed && !filters.empty()) {
    command.error = "les critères de tirage vont avec --fiche-au-hasard.";
    return;
  }
  const SheetNumbers sheet =
      listed ? ReadSheetNumbers(std::span<const std::string_view>(numbers), AllKinds())
             : DrawSheetNumbers(count, ClockSeededDraw(), AllKinds(), filters);
  // The title read as the sheet's PDF reads it, so that its characters are counted.
  const std::string titleError =
      SheetTitleError(QString::fromLocal8Bit(command.title.c_str()).toStdU32String());
  // Errors are reported one at a time: the numbers first, then the title, then a missing -o. The
  // exercises are kept only when all three pass.
  if (!sheet.error.empty()) {
    command.error = sheet.error;
  } else if (!titleError.empty()) {
    command.error = titleError;
  } else if (command.output.empty()) {
    command.error = "donnez le fichier PDF à écrire, par exemple : -o fiche.pdf";
  } else {
    command.sheetExercises = sheet.exercises;
  }
}

}  // namespace

// Two passes. The first drops Qt's options, and the value after those that take one, since
// QApplication reads them from argv itself; what is left belongs to the program.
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
  // Help or version wins over every other argument, even an invalid one.
  if (command.help || command.version) return command;
  // Any sheet option except --sans-aide makes the whole line a sheet; --sans-aide on its own keeps
  // the window.
  if (std::any_of(given.begin(), given.end(), [](std::string_view arg) {
        return IsSheetOption(arg) && arg != "--sans-aide";
      })) {
    ReadSheet(given, command);
    return command;
  }
  // A test without help, asked by its option or in the exercise's name.
  const auto without = std::remove(given.begin(), given.end(), std::string_view("--sans-aide"));
  command.withoutHelp = without != given.end();
  given.erase(without, given.end());
  // More than one argument left is an error; none leaves kind and number at CommandLine's defaults
  // for main to fill.
  if (given.size() > 1) {
    command.error = "donnez un seul numéro d'exercice, " + ExerciseNumberRange() + ".";
  } else if (given.size() == 1) {
    // The address carries its own without-help mark; either that mark or the option is enough to
    // set it.
    if (const auto address = ReadExerciseAddress(given[0], AllKinds())) {
      command.kind = address->kind;
      command.number = address->number;
      command.withoutHelp = command.withoutHelp || address->withoutHelp;
    } else {
      command.error = BadExerciseNumberMessage(given[0]);
    }
  }
  return command;
}

std::string Usage() {
  const std::string count =
      std::to_string(kMinSheetExercises) + " à " + std::to_string(kMaxSheetExercises);
  // Each kind by its name, and what it practises.
  std::string kinds;
  for (const ExerciseKind* kind : AllKinds()) {
    std::string name(kind->Name());
    // Names shorter than 12 characters are padded with spaces so the topics line up: a 9-character
    // name gets 3 spaces. Longer names stay whole and push their topic to the right.
    name.resize(std::max<std::size_t>(name.size(), 12), ' ');
    kinds += "    " + name + "  " + ToUtf8(kind->Topic()) + "\n";
  }
  return "Utilisation : paraline [EXERCICE] [--sans-aide]\n"
         "        ou : paraline --fiche EXERCICE... -o FICHIER.pdf [--titre TEXTE] [--adresse "
         "URL]\n"
         "        ou : paraline --fiche-au-hasard NOMBRE -o FICHIER.pdf [--titre TEXTE] [--adresse "
         "URL]\n"
         "Exercices sur le théorème de Thalès et sa réciproque, étape par étape.\n"
         "\n"
         "  EXERCICE      [TYPE-]NUMÉRO : ouvre l'exercice de ce numéro, " +
         ExerciseNumberRange() +
         ",\n"
         "                du premier type sans TYPE ; TYPE seul : un exercice de ce\n"
         "                type tiré au hasard ; rien : un exercice du premier type\n"
         "  TYPE          l'un des types d'exercices :\n" +
         kinds +
         "  --sans-aide   sans indices ni correction (un entraînement, pas un examen :\n"
         "                l'élève peut relancer le programme sans cette option)\n"
         "  --fiche EXERCICE...\n"
         "                écrit la fiche de ces exercices (de " +
         count +
         ") pour la classe,\n"
         "                puis leur correction à partir d'une nouvelle page, en PDF (A4) ;\n"
         "                les exercices, séparés par des espaces, virgules ou points-virgules,\n"
         "                de types mêlés s'il le faut (48213 longueurs-12)\n"
         "  --fiche-au-hasard NOMBRE\n"
         "                la même fiche avec NOMBRE exercices tirés au hasard (de " +
         count +
         ") ;\n"
         "                leurs numéros sont sur la fiche et affichés ; tirés parmi\n"
         "                ceux qui répondent aux critères donnés :\n"
         "  --type TYPE   le type des exercices tirés (le premier type sinon)\n"
         "  --figure 1|2  la figure (1 : le point commun au bout des segments)\n"
         "  --non-paralleles PART\n"
         "                la part des exercices aux droites non parallèles (50%)\n"
         "  --longueur-a-calculer oui|non\n"
         "                une longueur à calculer d'abord, ou non\n"
         "  -o FICHIER    le fichier PDF de la fiche\n"
         "  --titre TEXTE la ligne de titre de la fiche (classe, date), de " +
         std::to_string(kMaxSheetTitle) +
         " caractères\n"
         "                au plus\n"
         "  --adresse URL l'adresse de la page : le lien de chaque exercice (URL#exercice)\n"
         "  --sans-aide   avec --fiche : les liens ouvrent les exercices sans aide\n"
         "  -h, --help    affiche cette aide\n"
         "  --version     affiche la version\n";
}

std::string Version() {
  // PARALINE_VERSION is pasted as a string literal between the two parts at compile time.
  return "paraline " PARALINE_VERSION "\n";
}

// Prints to stderr with the program's name in front and hands back status, so callers can write
// return Fail(...).
int Fail(const std::string& message, int status) {
  std::fprintf(stderr, "paraline : %s\n", message.c_str());
  return status;
}

// The translator belongs to the application and is installed only if Qt's French qtbase catalogue
// loads; otherwise nothing changes.
void InstallFrenchTranslations(QCoreApplication& application) {
  auto* translator = new QTranslator(&application);
  if (translator->load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(translator);
  }
}

}  // namespace paraline
