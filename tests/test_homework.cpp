// Homework on a learning platform, without any display: the series' launch
// data and the teacher's form, the series worked through a platform that
// behaves as platforms do (handing back its interactions or not, refusing
// calls, losing or mixing up the saved standing), and the two promises: the
// gradebook never goes down, and every finished exercise reaches it once.
//
// Long form: PARALINE_HOMEWORK_RUNS.
#include <QtTest>
#include <map>
#include <random>
#include <set>

#include "fixtures.h"
#include "kinds/kinds.h"
#include "kinds/lengths/teaching.h"
#include "kinds/parallel_lines/kind.h"
#include "kinds/parallel_lines/teaching.h"
#include "tutor/homework.h"
#include "tutor/texts.h"

using namespace paraline;
using paraline::testing::FromEnvironment;

namespace {

// Every kind, shared by all the reads of launch data, forms and series below.
const auto kKinds = AllKinds();

// fromUcs4 is given the length, so the view needs no terminating zero.
QString Q(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Turns a control name such as "Edit21" into the control number that events carry.
int ControlNamed(const Tutor& tutor, std::string_view name) {
  const ControlTable table = tutor.kind().Controls();
  return static_cast<int>(IndexOf(table, *FindNamed(table, name)));
}
int ControlOfRole(const Tutor& tutor, Role role) {
  return FindRole(tutor.kind().Controls(), role);
}

// A SCORM 1.2 run-time as platforms have it: interactions appended at their
// count only, each write refused while refusing; what it holds is what a
// next launch reads.
struct Platform {
  // Element name to value. operator[] inserts an empty value on a read, so elements a launch reads
  // then exist with empty text.
  std::map<std::string, std::string> cmi;
  // The interaction count. Only index count − 1 or count is accepted.
  int interactions = 0;
  // Whether a next launch is handed the interactions of earlier sessions.
  bool handsBackInteractions = true;
  bool refusing = false;
  // The best score and status rank written so far; any write below them is logged in `lowered`.
  int highestScore = 0;
  int highestStatus = 0;
  std::vector<std::string> below;    // interactions written below the count
  std::vector<std::string> lowered;  // a score or a status written lower
  std::vector<std::string> journal;  // every interaction as "id:result"

  // Orders statuses as browsed < incomplete < completed. Any other status, "not attempted" among
  // them, ranks 0.
  static int Rank(const std::string& status) {
    if (status == "browsed") return 1;
    if (status == "incomplete") return 2;
    if (status == "completed") return 3;
    return 0;
  }

  // Builds what a launch hands over. The interaction count is zeroed if the platform does not hand
  // back interactions, while `journal` keeps them all. Entry is "ab-initio" with empty suspend
  // data and "resume" otherwise.
  PlatformValues Launch(const std::string& launchData, const std::string& mode = "normal") {
    if (!handsBackInteractions) interactions = 0;
    return PlatformValues{
        launchData,
        cmi["cmi.suspend_data"],
        "eleve-7",
        cmi.contains("cmi.core.lesson_status") ? cmi["cmi.core.lesson_status"] : "not attempted",
        cmi["cmi.core.score.raw"],
        std::to_string(interactions),
        cmi["cmi.suspend_data"].empty() ? "ab-initio" : "resume",
        mode,
        "credit"};
  }

  bool Set(const std::string& element, const std::string& value) {
    if (refusing) return false;
    if (element.starts_with("cmi.interactions.")) {
      // std::stoi stops at the dot after the index, so "cmi.interactions.3.id" gives 3.
      const int n = std::stoi(element.substr(17));
      // A field of the interaction just begun fills it; anything else below the count overwrites.
      if (n < interactions - 1 || (n == interactions - 1 && element.ends_with(".id"))) {
        below.push_back(element);
      }
      if (n != interactions && n != interactions - 1) return false;  // error 201
      // Writing at the count opens a new interaction.
      if (n == interactions) ++interactions;
      // Whatever the next launch is handed, the platform keeps every one.
      if (element.ends_with(".id")) journal.push_back(value + ":");
      if (element.ends_with(".result")) journal.back() += value;
    }
    cmi[element] = value;
    if (element == "cmi.core.score.raw") {
      // std::stoi is applied to every score written, so the score value must be numeric text.
      if (std::stoi(value) < highestScore) lowered.push_back(element + "=" + value);
      highestScore = std::max(highestScore, std::stoi(value));
    }
    if (element == "cmi.core.lesson_status") {
      if (Rank(value) < highestStatus) lowered.push_back(element + "=" + value);
      highestStatus = std::max(highestStatus, Rank(value));
    }
    return true;
  }

  // The adapter's part: each write, an interaction whole or not at all, and
  // what stands on them only once they all are; then the commit.
  int Apply(Homework& homework, const std::vector<PlatformWrite>& writes) {
    // One flag per write, true only if the platform took it.
    std::vector<bool> taken;
    std::set<int> refused;
    for (const PlatformWrite& w : writes) {
      // A grouped write is skipped once any write of its group was refused. A write with a
      // negative group is sent only if every write so far was taken. Group 0 is always tried.
      const bool skip =
          (w.group > 0 && refused.contains(w.group)) ||
          (w.group < 0 && std::find(taken.begin(), taken.end(), false) != taken.end());
      const bool ok = !skip && Set(w.element, w.value);
      if (!ok && w.group > 0) refused.insert(w.group);
      taken.push_back(ok);
    }
    // Tells the homework which writes were taken and whether the commit succeeded. The return
    // value is what the refusal test compares with 2000 and 10000.
    return homework.Reported(writes, taken, !refusing);
  }

  // The interactions as "id:result", in order.
  QStringList Interactions() const {
    QStringList out;
    for (const std::string& entry : journal) out << QString::fromStdString(entry);
    return out;
  }
};

// A pupil at work in a series, the homework told of every event.
struct Pupil {
  // Held by reference, so the Platform must outlive the Pupil.
  Platform& platform;
  // Fixed seed, so every Pupil draws the same free exercises.
  Tutor tutor{DefaultKind(), SeededDraw(1)};
  Homework homework;
  // The clock handed to the homework: 1500 is added before each action and 500 before each new
  // exercise.
  std::int64_t now = 1000;

  // Launching reads the platform's current values, then the homework begins the series on the
  // tutor, and the first report is applied at once.
  Pupil(Platform& p, const std::string& launchData, const std::string& mode = "normal")
      : platform(p), homework(p.Launch(launchData, mode), kKinds, now) {
    homework.Begin(tutor, now);
    Report();
  }
  // Passes the platform's interaction count as text, so the homework numbers new interactions from
  // it.
  void Report() {
    platform.Apply(homework, homework.Report(tutor, now, std::to_string(platform.interactions)));
  }
  // The tutor always gets the event; the platform is written to only when After asks for a report.
  void Do(int control, What what, Text text = {}) {
    now += 1500;
    tutor.Do(Event{control, what, std::move(text)});
    if (homework.After(tutor, now)) Report();
  }
  void Press(Role role) { Do(ControlOfRole(tutor, role), What::Press); }
  void Hints(int count) {
    for (int i = 0; i < count; ++i) Press(Role::Hint);
  }
  // The exercise on screen worked to "Bravo !", from where it stands.
  void Finish() {
    // The lengths kind has its own answers and controls, so it is finished by FinishLengths.
    if (tutor.kind().Name() == "longueurs") return FinishLengths();
    const ExerciseState& s = ExerciseOf(*tutor.screen().problem).state;
    // Resumes after the last accepted stage and stops once the tutor reports the exercise
    // finished, so calling Finish on a finished exercise does nothing.
    for (int step = tutor.screen().stagesAccepted + 1; step <= 6 && !tutor.screen().finished;
         ++step) {
      // Steps 1 to 4 map to Stage values by number; 5 is the choice and 6 the conclusion.
      const Stage stage = step <= 4   ? static_cast<Stage>(step)
                          : step == 5 ? Stage::Choice
                                      : Stage::Conclusion;
      const StageAnswer answer = RightAnswer(s, stage);
      for (const auto& [field, text] : answer.fields) {
        Do(ControlNamed(tutor, "Edit" + std::to_string(field)), What::Edit, text);
      }
      if (!answer.listItem.empty()) {
        // Step 4's sign goes into Box1; any other list item, the conclusion, goes into Box2.
        Do(ControlNamed(tutor, step == 4 ? "Box1" : "Box2"), What::Edit, answer.listItem);
      }
      // A choice submits itself through its radio button. Other steps press Button(step − 1),
      // except step 6 which uses Button4: step 3 presses Button2.
      if (answer.choice != 0) {
        Do(ControlNamed(tutor, "RadioButton" + std::to_string(answer.choice)), What::Choose);
      } else {
        Do(ControlNamed(tutor, "Button" + std::to_string(step == 6 ? 4 : step - 1)), What::Press);
      }
    }
  }
  void FinishLengths() {
    const ControlTable table = tutor.kind().Controls();
    const lengths::Task task = lengths::NumberedTask(tutor.screen().number);
    // Answer controls of a step are filled in table order with successive right answers, then that
    // step's Validate is pressed.
    for (int step = tutor.screen().stagesAccepted + 1; step <= lengths::kSteps; ++step) {
      const std::vector<Text> answers = lengths::RightAnswers(task, step);
      std::size_t next = 0;
      for (const ControlRow& row : table) {
        if (row.step == step && row.role == Role::Answer)
          Do(static_cast<int>(IndexOf(table, row)), What::Edit, answers[next++]);
      }
      Do(FindRole(table, Role::Validate, step), What::Press);
    }
  }
  void NewExercise() {
    now += 500;
    homework.NewExercise(tutor, now);
    Report();
  }
  // The homework is told before Quit is pressed, and Closed learns whether the platform was still
  // accepting writes.
  void Leave() {
    homework.Leave(tutor, now);
    tutor.Do(Event{ControlOfRole(tutor, Role::Quit), What::Press});
    Report();
    homework.Closed(!platform.refusing);
  }
  std::uint32_t Number() const { return tutor.screen().number; }
};

// Numbers without a kind are read as the parallel-lines kind, as the launch-data rows show.
const std::string kThreeOfWhichTwo = "paraline 1;exercices=48213 4 7;terminer=2;aide=oui";

}  // namespace

class HomeworkTest : public QObject {
  Q_OBJECT

 private slots:
  void launchDataIsReadStrictly_data();
  void launchDataIsReadStrictly();
  void theTeachersFormRefusesWhatItCannotMean_data();
  void theTeachersFormRefusesWhatItCannotMean();
  void packagesOfTwoSeriesDiffer();
  void aDrawMeetsItsFilters_data();
  void aDrawMeetsItsFilters();
  void aSeriesMovesAsThePupilWorks_data();
  void aSeriesMovesAsThePupilWorks();
  void theEarlyCorrectionIsAskedAndCostsTheExercise();
  void aSeriesMixesKinds();
  void aStandingReadsBackWholeAtEveryStep();
  void aStandingNotWrittenByThisIsRefused_data();
  void aStandingNotWrittenByThisIsRefused();
  void whatThePlatformHoldsIsAFloor_data();
  void whatThePlatformHoldsIsAFloor();
  void modesLimitWhatIsWritten_data();
  void modesLimitWhatIsWritten();
  void aRefusingPlatformIsSaidAndTriedAgain();
  void theGradebookNeverGoesDownAndMissesNothing();
};

void HomeworkTest::launchDataIsReadStrictly_data() {
  QTest::addColumn<QString>("given");
  QTest::addColumn<QString>("read");  // written back, or empty for refused
  // Each entry is "given|read back". The readback puts keys in a fixed order and prefixes bare
  // numbers with their kind.
  const QStringList taken = {
      "paraline 1;exercices=48213 4 7;terminer=2;aide=oui|"
      "paraline 1;exercices=paralleles-48213 paralleles-4 paralleles-7;terminer=2;aide=oui",
      "paraline 1;tirer=5;terminer=3;aide=non|paraline 1;tirer=5;terminer=3;aide=non",
      "paraline 1;aide=oui;terminer=1;exercices=paralleles-12|"
      "paraline 1;exercices=paralleles-12;terminer=1;aide=oui",
      "paraline 1;exercices=48213 longueurs-12;terminer=2;aide=oui|"
      "paraline 1;exercices=paralleles-48213 longueurs-12;terminer=2;aide=oui",
      "paraline 1;tirer=5;type=longueurs;figure=2;terminer=3;aide=non|"
      "paraline 1;tirer=5;type=longueurs;figure=2;terminer=3;aide=non",
  };
  for (const QString& row : taken) {
    QTest::addRow("%s", qPrintable(row.section('|', 0, 0)))
        << row.section('|', 0, 0) << row.section('|', 1, 1);
  }
  // Refused: empty text, version 2, more to finish than drawn, over 30 drawn, a repeated number,
  // both numbers and a count, an unknown kind, zero, a padded count, an unknown "aide" value or
  // none, an unknown type, a type with numbers, and a filter that does not fit the kind.
  for (const char* refused :
       {"", "paraline 2;tirer=5;terminer=3;aide=oui", "paraline 1;tirer=5;terminer=6;aide=oui",
        "paraline 1;tirer=31;terminer=3;aide=oui", "paraline 1;exercices=12 12;terminer=1;aide=oui",
        "paraline 1;exercices=12;tirer=3;terminer=1;aide=oui",
        "paraline 1;exercices=autre-12;terminer=1;aide=oui",
        "paraline 1;exercices=0;terminer=1;aide=oui", "paraline 1;tirer=05;terminer=3;aide=oui",
        "paraline 1;tirer=5;terminer=3;aide=peut-etre", "paraline 1;tirer=5;terminer=3",
        "paraline 1;tirer=5;type=carres;terminer=3;aide=oui",
        "paraline 1;exercices=12;type=longueurs;terminer=1;aide=oui",
        "paraline 1;tirer=5;type=longueurs;non-paralleles=50;terminer=3;aide=oui"}) {
    QTest::addRow("refused: %s", refused) << QString(refused) << QString();
  }
}

void HomeworkTest::launchDataIsReadStrictly() {
  QFETCH(QString, given);
  QFETCH(QString, read);
  const auto series = ReadLaunchData(given.toStdString(), kKinds);
  // A refused text yields a null QString, which compares equal to the empty expected value.
  QCOMPARE(series ? QString::fromStdString(LaunchDataOf(*series)) : QString(), read);
}

void HomeworkTest::theTeachersFormRefusesWhatItCannotMean_data() {
  QTest::addColumn<QString>("numbers");
  QTest::addColumn<QString>("count");
  QTest::addColumn<QString>("required");
  QTest::addColumn<QString>("said");  // the launch data, or the error
  QTest::addColumn<int>("field");
  const auto f = [](SeriesField field) { return static_cast<int>(field); };
  // Commas, spaces and semicolons all separate numbers.
  QTest::addRow("a list with every separator")
      << "48213, 12;7"
      << ""
      << "2"
      << "paraline 1;exercices=paralleles-48213 paralleles-12 paralleles-7;terminer=2;aide=oui"
      << f(SeriesField::None);
  // The count is trimmed: " 5 " reads as 5.
  QTest::addRow("a count") << ""
                           << " 5 "
                           << "3"
                           << "paraline 1;tirer=5;terminer=3;aide=oui" << f(SeriesField::None);
  QTest::addRow("one number thrice")
      << "48213 48213 48213"
      << ""
      << "1"
      << "Le numéro 48213 est donné deux fois : chaque exercice de la série est différent."
      << f(SeriesField::Numbers);
  QTest::addRow("more to finish than given")
      << "12 7"
      << ""
      << "5"
      << "Le nombre d'exercices à terminer va de 1 au nombre d'exercices de la série."
      << f(SeriesField::Required);
  QTest::addRow("numbers and a count")
      << "12 7"
      << "4"
      << "1"
      << "Donnez des numéros ou un nombre d'exercices tirés, pas les deux."
      << f(SeriesField::Count);
  QTest::addRow("nothing") << ""
                           << ""
                           << "1"
                           << "Donnez des numéros d'exercice de 1 à 999999, ou un nombre "
                              "d'exercices de 1 à 30."
                           << f(SeriesField::Numbers);
  QTest::addRow("a count too large") << ""
                                     << "31"
                                     << "1"
                                     << "Donnez des numéros d'exercice de 1 à 999999, ou un "
                                        "nombre d'exercices de 1 à 30."
                                     << f(SeriesField::Count);
  QTest::addRow("a bad number is quoted")
      << "12 abc"
      << ""
      << "1"
      << "« abc » n'est pas un numéro d'exercice : donnez un nombre entier de 1 à 999999."
      << f(SeriesField::Numbers);
  QTest::addRow("none to finish") << "12"
                                  << ""
                                  << "0"
                                  << "Le nombre d'exercices à terminer va de 1 au nombre "
                                     "d'exercices de la série."
                                  << f(SeriesField::Required);
  // A drawn series shaped by filters, given after " | " in the row's name.
  QTest::addRow("a drawn series shaped | figure=2;non-paralleles=50 %%;longueur-a-calculer=non")
      << ""
      << "5"
      << "3"
      << "paraline 1;tirer=5;figure=2;non-paralleles=50;longueur-a-calculer=non;terminer=3;aide=oui"
      << f(SeriesField::None);
  QTest::addRow("filters for numbers given | figure=1")
      << "12 7"
      << ""
      << "1"
      << "Les critères de tirage ne s'appliquent qu'aux exercices tirés."
      << f(SeriesField::Filters);
  QTest::addRow("a figure that is not | figure=3")
      << ""
      << "4"
      << "1"
      << "--figure attend 1 ou 2." << f(SeriesField::Filters);
  QTest::addRow("a share over the whole | non-paralleles=150%%")
      << ""
      << "4"
      << "1"
      << "--non-paralleles attend une part de 0 % à 100 %, par exemple 50%."
      << f(SeriesField::Filters);
}

void HomeworkTest::theTeachersFormRefusesWhatItCannotMean() {
  QFETCH(QString, numbers);
  QFETCH(QString, count);
  QFETCH(QString, required);
  QFETCH(QString, said);
  QFETCH(int, field);
  std::vector<std::pair<std::string, std::string>> filters;
  // Filters come from the row's tag after " | ", split at ';' into key and value at the first '='.
  // A tag without " | " gives no filters, and "%%" in a tag format becomes "%".
  const QString tag = QString::fromUtf8(QTest::currentDataTag());
  for (const QString& pair : tag.section(" | ", 1).split(';', Qt::SkipEmptyParts)) {
    filters.emplace_back(pair.section('=', 0, 0).toStdString(), pair.section('=', 1).toStdString());
  }
  const SeriesForm form = ReadSeriesForm(numbers.toStdString(), count.toStdString(),
                                         required.toStdString(), true, filters, kKinds);
  // A form yields either a series, compared through its launch data, or an error, compared with
  // its text.
  QCOMPARE(form.series ? QString::fromStdString(LaunchDataOf(*form.series)) : Q(form.error), said);
  QCOMPARE(static_cast<int>(form.field), field);
}

// Every number drawn meets what was asked, the share of lines not parallel
// exactly (rounded half up), and the same seed draws the same list.
void HomeworkTest::aDrawMeetsItsFilters_data() {
  // figure 0 means any, and -1 means no requirement for notParallel or length.
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("figure");
  QTest::addColumn<int>("notParallel");
  QTest::addColumn<int>("length");
  // 50 % of 5 is 2.5, rounded half up to 3.
  QTest::addRow("half of five not parallel is three") << 5 << 0 << 50 << -1;
  QTest::addRow("the first figure, all parallel") << 8 << 1 << 0 << -1;
  QTest::addRow("the second figure, a length to work out") << 6 << 2 << -1 << 1;
  QTest::addRow("no length to work out, a third not parallel") << 9 << 0 << 33 << 0;
  QTest::addRow("everything asked at once") << 30 << 2 << 100 << 1;
}

void HomeworkTest::aDrawMeetsItsFilters() {
  QFETCH(int, count);
  QFETCH(int, figure);
  QFETCH(int, notParallel);
  QFETCH(int, length);
  const ExerciseKind& kind = DefaultKind();
  const DrawFilters filters{figure, notParallel, length};
  const DrawnNumbers drawn = DrawNumbers(kind, count, filters, SeededDraw(11));
  // An error from the draw would make the counts below meaningless, so it is reported with its
  // text.
  QVERIFY2(drawn.error.empty(), drawn.error.c_str());
  QCOMPARE(static_cast<int>(drawn.numbers.size()), count);
  // No number is drawn twice.
  QCOMPARE(std::set<std::uint32_t>(drawn.numbers.begin(), drawn.numbers.end()).size(),
           drawn.numbers.size());
  int notParallelDrawn = 0;
  for (const std::uint32_t number : drawn.numbers) {
    const auto problem = kind.Open(number);
    if (figure != 0) QCOMPARE(kind.Has(*problem, "figure-1"), figure == 1);
    if (length >= 0) QCOMPARE(kind.Has(*problem, "longueur-a-calculer"), length == 1);
    notParallelDrawn += kind.Has(*problem, "non-parallele") ? 1 : 0;
  }
  if (notParallel >= 0) QCOMPARE(notParallelDrawn, NotParallelCount(count, notParallel));
  // The same seed must give the same list.
  QCOMPARE(DrawNumbers(kind, count, filters, SeededDraw(11)).numbers, drawn.numbers);
  // A homework's series shaped so: its launch data read back whole, and drawn alike.
  SeriesSettings series;
  series.count = count;
  series.required = 1;
  series.filters = filters;
  const std::string launch = LaunchDataOf(series);
  // The series written as launch data must read back equal to the settings, filters included.
  QVERIFY(ReadLaunchData(launch, kKinds) == std::optional<SeriesSettings>(series));
  // The exercises depend on the pupil and the launch data. Asking twice must give the same list.
  const auto exercises = SeriesExercises(series, "eleve-7", launch, kKinds);
  QCOMPARE(exercises.size(), std::size_t(count));
  QCOMPARE(SeriesExercises(series, "eleve-7", launch, kKinds), exercises);
}

void HomeworkTest::packagesOfTwoSeriesDiffer() {
  const auto a = PackageOf(*ReadSeriesForm("48213 12 7", "", "2", true, {}, kKinds).series);
  const auto b = PackageOf(*ReadSeriesForm("48213 12 7", "", "3", true, {}, kKinds).series);
  const auto drawn = PackageOf(DefaultSeries(kKinds));
  QCOMPARE(QString::fromStdString(a.fileName), "paraline-devoir-48213-12-7-2-a-terminer.zip");
  QCOMPARE(Q(a.title), "PARALINE : théorème de Thalès (exercices 48213, 12, 7 ; 2 à terminer)");
  QCOMPARE(Q(drawn.title), "PARALINE : théorème de Thalès (5 exercices tirés ; 3 à terminer)");
  QCOMPARE(drawn.launchData, "paraline 1;tirer=5;terminer=3;aide=oui");
  // Only the number to finish differs between a and b, yet the identifier, file name and title all
  // change.
  QVERIFY(a.identifier != b.identifier && a.fileName != b.fileName && a.title != b.title);
  // Thirty numbers still make a short name, told apart by the fingerprint.
  std::string thirty;
  // Thirty six-digit numbers would make a name of over 200 characters; it must stay under 90.
  for (int n = 100001; n <= 100030; ++n) thirty += std::to_string(n) + " ";
  const auto longOne = PackageOf(*ReadSeriesForm(thirty, "", "3", true, {}, kKinds).series);
  QVERIFY(longOne.fileName.size() < 90);
}

// A script of the pupil's actions in a series of three exercises (48213, 4,
// 7), two to finish: finish | new | hints N (before finishing) | early (the
// correction opened before the end, then finished) | leave.
void HomeworkTest::aSeriesMovesAsThePupilWorks_data() {
  QTest::addColumn<QStringList>("script");
  QTest::addColumn<std::uint32_t>("onScreen");
  QTest::addColumn<QString>("status");
  QTest::addColumn<QString>("gradebook");  // status score: interactions
  // A status of "incomplete" with score 0 and no interactions is written at launch, before any
  // work.
  QTest::addRow("nothing done yet")
      << QStringList{} << 48213u << "Devoir : exercice 1 sur 3, encore 2 à terminer"
      << "incomplete 0:";
  // One of two to finish gives 50; the score is the share counted of those required.
  QTest::addRow("one finished, then the next")
      << QStringList{"finish", "new"} << 4u << "Devoir : exercice 2 sur 3, encore 1 à terminer"
      << "incomplete 50:exercice-paralleles-48213:correct";
  // Five skips go 4, 7, 48213, 4, 7: skipping wraps around and counts nothing.
  QTest::addRow("skipping the whole series is not finishing it")
      << QStringList{"new", "new", "new", "new", "new"} << 7u
      << "Devoir : exercice 3 sur 3, encore 2 à terminer"
      << "incomplete 0:";
  // 48213 is finished, so after 7 the series goes back to 4, the first not finished.
  QTest::addRow("after the last, back to the first not finished")
      << QStringList{"finish", "new", "new", "new"} << 4u
      << "Devoir : encore 1 à terminer, voici l'exercice 2 sur 3"
      << "incomplete 50:exercice-paralleles-48213:correct";
  // Three hints turn exercise 4's result into neutral, yet it still counts: 2 of 2 gives 100.
  QTest::addRow("two finished: done, and said so")
      << QStringList{"finish", "new", "hints 3", "finish"} << 4u
      << "Devoir terminé : vous pouvez encore travailler ses exercices, votre note ne baissera "
         "pas."
      << "completed 100:exercice-paralleles-48213:correct,exercice-paralleles-4:neutral";
  // The early correction reports 48213 as neutral without counting it. It is counted later when
  // worked again, after 4, giving a third interaction.
  QTest::addRow("the correction opened early: reported, not counted, worked again later")
      << QStringList{"early", "new", "finish", "new", "new", "finish"} << 48213u
      << "Devoir terminé : vous pouvez encore travailler ses exercices, votre note ne baissera "
         "pas."
      << "completed "
         "100:exercice-paralleles-48213:neutral,exercice-paralleles-4:correct,exercice-paralleles-"
         "48213:correct";
  // Working all three again after the series is done sends no further interaction.
  QTest::addRow("a finished exercise worked again is not reported twice")
      << QStringList{"finish", "new", "finish", "new", "finish", "new", "finish"} << 48213u
      << "Devoir terminé : vous pouvez encore travailler ses exercices, votre note ne baissera "
         "pas."
      << "completed "
         "100:exercice-paralleles-48213:correct,exercice-paralleles-4:correct,exercice-paralleles-"
         "7:correct";
  QTest::addRow("leaving offers no exercise")
      << QStringList{"finish", "leave"} << 0u
      << "Travail enregistré sur la plateforme : vous pouvez fermer cette page."
      << "incomplete 50:exercice-paralleles-48213:correct";
}

void HomeworkTest::aSeriesMovesAsThePupilWorks() {
  QFETCH(QStringList, script);
  QFETCH(std::uint32_t, onScreen);
  QFETCH(QString, status);
  QFETCH(QString, gradebook);
  Platform platform;
  Pupil pupil(platform, kThreeOfWhichTwo);
  for (const QString& line : script) {
    if (line == "finish") pupil.Finish();
    if (line == "new") pupil.NewExercise();
    if (line.startsWith("hints")) pupil.Hints(line.section(' ', 1).toInt());
    if (line == "leave") pupil.Leave();
    if (line == "early") {
      pupil.Hints(3);
      pupil.Press(Role::Correction);
      pupil.Do(ControlOfRole(pupil.tutor, Role::Correction), What::Confirm);
      pupil.Finish();
    }
  }
  QCOMPARE(pupil.Number(), onScreen);
  QCOMPARE(Q(pupil.homework.lines().status), status);
  // Shown as "status score:" followed by the interactions as id:result.
  QCOMPARE(QString::fromStdString(platform.cmi["cmi.core.lesson_status"] + " " +
                                  platform.cmi["cmi.core.score.raw"] + ":") +
               platform.Interactions().join(","),
           gradebook);
  QCOMPARE(pupil.tutor.screen().series.exercisesOffered, !script.contains("leave"));
  // No interaction was written below the count and no score or status was written lower.
  QVERIFY(platform.below.empty() && platform.lowered.empty());
}

// One list of both kinds: each exercise opens in its kind, and is reported
// by its name with the hints of its own stages.
void HomeworkTest::aSeriesMixesKinds() {
  Platform platform;
  Pupil pupil(platform, "paraline 1;exercices=48213 longueurs-12;terminer=2;aide=oui");
  pupil.Finish();
  pupil.NewExercise();
  QCOMPARE(pupil.tutor.kind().Name(), std::string_view("longueurs"));
  QCOMPARE(pupil.Number(), 12u);
  pupil.Hints(2);
  pupil.Finish();
  QCOMPARE(platform.Interactions().join(","),
           "exercice-paralleles-48213:correct,exercice-longueurs-12:correct");
  QCOMPARE(platform.cmi["cmi.core.lesson_status"], std::string("completed"));
  // The hints by the second kind's five steps, with no choices among them.
  QCOMPARE(platform.cmi["cmi.interactions." + std::to_string(platform.interactions - 1) +
                        ".student_response"],
           std::string("indices 1:2,2:0,3:0,4:0,5:0;correction avant Bravo:non"));
  // Back to the first kind for the first exercise again.
  pupil.NewExercise();
  QCOMPARE(pupil.tutor.kind().Name(), std::string_view("paralleles"));
  QVERIFY(platform.below.empty() && platform.lowered.empty());
  // A series drawn from the second kind draws only its exercises.
  const auto drawn =
      ReadLaunchData("paraline 1;tirer=5;type=longueurs;terminer=3;aide=oui", kKinds);
  QVERIFY(drawn);
  // Every exercise of a series drawn with type=longueurs is of that kind.
  for (const ExerciseId& id : SeriesExercises(*drawn, "pupil", "x", kKinds))
    QCOMPARE(id.kind, std::string("longueurs"));
}

void HomeworkTest::theEarlyCorrectionIsAskedAndCostsTheExercise() {
  Platform platform;
  Pupil pupil(platform, kThreeOfWhichTwo);
  pupil.Hints(3);
  pupil.Press(Role::Correction);
  // In a series, pressing the correction first asks: askedBy is set and nothing is shown yet.
  QCOMPARE(pupil.tutor.screen().askedBy, ControlOfRole(pupil.tutor, Role::Correction));
  QVERIFY(!pupil.tutor.screen().correctionShown);
  // "Continuer sans la correction": nothing lost.
  pupil.Do(ControlOfRole(pupil.tutor, Role::Correction), What::Dismiss);
  QVERIFY(!pupil.tutor.screen().correctionShown && !pupil.tutor.screen().correctionBeforeEnd);
  pupil.Finish();
  QCOMPARE(platform.Interactions(), QStringList{"exercice-paralleles-48213:neutral"});
  QCOMPARE(platform.cmi["cmi.interactions.0.student_response"],
           "indices 1:3,2:0,3:0,4:0,choix:0,5:0;correction avant Bravo:non");
  // Dismissed, the correction costs nothing: three hints make the result neutral, but it counts, 1
  // of 2 → 50.
  QCOMPARE(platform.cmi["cmi.core.score.raw"], "50");
  // Once counted, its correction costs nothing and is not asked about.
  pupil.NewExercise();
  pupil.NewExercise();
  pupil.NewExercise();
  // 48213 is counted, so three skips go 4, 7, then back to 4.
  QCOMPARE(pupil.Number(), 4u);
  // Outside a series nothing is asked.
  Tutor free(DefaultKind(), SeededDraw(1));
  free.Open(48213);
  for (int i = 0; i < 3; ++i) free.Do(Event{ControlOfRole(free, Role::Hint), What::Press});
  free.Do(Event{ControlOfRole(free, Role::Correction), What::Press});
  // A tutor outside a series shows the correction straight away and asks nothing.
  QVERIFY(free.screen().correctionShown && free.screen().askedBy < 0);
}

void HomeworkTest::aStandingReadsBackWholeAtEveryStep() {
  std::mt19937 random(17);
  Platform platform;
  Pupil pupil(platform, "paraline 1;tirer=4;terminer=3;aide=oui");
  const int steps = FromEnvironment("PARALINE_HOMEWORK_RUNS", 400);
  std::set<std::string> seen;
  for (int i = 0; i < steps; ++i) {
    // An eighth each goes to finishing, a new exercise, a hint, confirming the correction and
    // toggling refusal; the other three eighths are typing.
    switch (random() % 8) {
      case 0:
        pupil.Finish();
        break;
      case 1:
        pupil.NewExercise();
        break;
      case 2:
        pupil.Press(Role::Hint);
        break;
      case 3:
        pupil.Press(Role::Correction);
        pupil.Do(ControlOfRole(pupil.tutor, Role::Correction), What::Confirm);
        break;
      case 4:
        platform.refusing = !platform.refusing;
        break;
      default: {
        // Something typed, as pupils type: letters, signs, accents.
        static const Text kTyped[] = {U"DH", U"d, o et y", U"541 856", U"(é×≠)", U"%;:=\n"};
        // Fields Edit1 to Edit26, whether or not the current step uses them.
        const std::string field = "Edit" + std::to_string(1 + random() % 26);
        pupil.Do(ControlNamed(pupil.tutor, field), What::Edit, kTyped[random() % 5]);
      }
    }
    const std::string text = SuspendDataOf(pupil.homework.standing());
    seen.insert(text);
    // 4 is this series' size (tirer=4), as 3 is the size of the three-exercise series below.
    const auto read = ReadSuspendData(text, 4);
    QVERIFY2(read.has_value(), text.c_str());
    // Reading and writing again gives the same text, and what is read equals the live standing.
    QCOMPARE(SuspendDataOf(*read), text);
    QVERIFY(*read == pupil.homework.standing());
  }
  // More than 50 distinct standings shows the random actions really changed what is saved.
  QVERIFY(seen.size() > 50);
}

void HomeworkTest::aStandingNotWrittenByThisIsRefused_data() {
  QTest::addColumn<QByteArray>("text");
  Platform platform;
  Pupil pupil(platform, kThreeOfWhichTwo);
  pupil.Finish();
  pupil.NewExercise();
  pupil.Do(ControlNamed(pupil.tutor, "Edit1"), What::Edit, U"B, é");
  const QByteArray good = QByteArray::fromStdString(SuspendDataOf(pupil.homework.standing()));
  QVERIFY(ReadSuspendData(good.toStdString(), 3).has_value());
  // Typed text is saved percent-encoded as UTF-8: ',' is %2C, space is %20 and é is %C3%A9.
  QVERIFY2(good.endsWith("tapees=17:B%2C%20%C3%A9"), good.constData());
  // Each row alters the good standing in one way; all must be refused whole.
  QTest::addRow("cut short") << good.left(good.size() - 3);
  QTest::addRow("cut at a line") << good.left(good.lastIndexOf('\n'));
  QTest::addRow("a future version") << QByteArray(good).replace("devoir 2", "devoir 3");
  QTest::addRow("the earlier format") << QByteArray(R"({"v":1,"n":[48213,4,7],"at":1})");
  QTest::addRow("over 4,096 characters") << good + QByteArray(4096, ' ');
  QTest::addRow("a line more") << good + "\nautre=1";
  QTest::addRow("a padded number") << QByteArray(good).replace("exercice=1", "exercice=01");
  // Exercise 4 is the second of three, saved as index 1. Index 3 is past the last, 2.
  QTest::addRow("an exercise past the series")
      << QByteArray(good).replace("exercice=1", "exercice=3");
  QTest::addRow("counted twice") << QByteArray(good).replace("comptes=0", "comptes=0.0");
  // %42 decodes to the same "B", but only one spelling of a saved text is accepted.
  QTest::addRow("an answer escaped where it need not be")
      << QByteArray(good).replace("17:B%2C%20%C3%A9", "17:%42%2C%20%C3%A9");
  QTest::addRow("an answer not valid UTF-8")
      << QByteArray(good).replace("17:B%2C%20%C3%A9", "17:B%2C%20%C3");
  // An empty text is refused as well.
  QTest::addRow("empty") << QByteArray();
}

void HomeworkTest::aStandingNotWrittenByThisIsRefused() {
  QFETCH(QByteArray, text);
  QVERIFY(!ReadSuspendData(text.toStdString(), 3).has_value());
}

// The platform holds a completed attempt scored 60 (three of five) with its
// three interactions, and the saved standing given back is one this cannot
// use: the same series starts again, three counted, nothing written below.
void HomeworkTest::whatThePlatformHoldsIsAFloor_data() {
  QTest::addColumn<QString>("suspendData");
  QTest::addColumn<QString>("notice");
  QTest::addRow("unreadable") << "{cut" << Q(platform::kSavedWorkUnreadable);
  // Lost suspend data starts afresh without any notice.
  QTest::addRow("lost") << ""
                        << "";
  // Another series' standing, uploaded in place of the package.
  QTest::addRow("another series")
      << "paraline-devoir 2\nserie=00000000\nexercice=0\ncomptes=\nailleurs=0\nenvoyer=\n"
         "travail=\nacceptes=\ntapees="
      << Q(platform::kSavedWorkUnreadable);
}

void HomeworkTest::whatThePlatformHoldsIsAFloor() {
  QFETCH(QString, suspendData);
  QFETCH(QString, notice);
  const std::string launch = "paraline 1;tirer=5;terminer=5;aide=oui";
  Platform platform;
  platform.cmi = {{"cmi.core.lesson_status", "completed"},
                  {"cmi.core.score.raw", "60"},
                  {"cmi.suspend_data", suspendData.toStdString()}};
  // The count and floors match what the platform holds, so any lowering or write below would be
  // logged.
  platform.interactions = 3;
  platform.highestScore = 60;
  platform.highestStatus = 3;
  Pupil pupil(platform, launch);
  QCOMPARE(Q(pupil.homework.lines().notice), notice);
  // Both the score, 60 % of five to finish, and the three held interactions amount to 3 counted.
  QCOMPARE(pupil.homework.standing().countedElsewhere, 3);
  QCOMPARE(platform.cmi["cmi.core.score.raw"], "60");
  QCOMPARE(platform.cmi["cmi.core.lesson_status"], "completed");
  QCOMPARE(platform.interactions, 3);
  // The same exercises as at the first visit, drawn from the pupil and the series.
  QCOMPARE(pupil.homework.exercises(),
           SeriesExercises(*ReadLaunchData(launch, kKinds), "eleve-7", launch, kKinds));
  // One more counted makes 4 of 5, so 80, written as interaction index 3, the count.
  pupil.Finish();
  QCOMPARE(platform.cmi["cmi.core.score.raw"], "80");
  QCOMPARE(platform.interactions, 4);
  QVERIFY(platform.below.empty() && platform.lowered.empty());
}

void HomeworkTest::modesLimitWhatIsWritten_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<QString>("heldStatus");
  // The elements a report writes once the exercise is finished, in order;
  // reporting as usual is checked on what the platform holds.
  QTest::addColumn<QString>("written");
  // Review writes only the session time. Browse sets "browsed" over "not attempted" but leaves an
  // earlier status alone.
  QTest::addRow("review") << "review"
                          << "completed"
                          << "cmi.core.session_time";
  QTest::addRow("browse, not attempted") << "browse"
                                         << "not attempted"
                                         << "cmi.core.lesson_status cmi.core.session_time";
  QTest::addRow("browse over an attempt") << "browse"
                                          << "incomplete"
                                          << "cmi.core.session_time";
  QTest::addRow("no credit reports as usual") << "normal"
                                              << "incomplete"
                                              << "";
}

void HomeworkTest::modesLimitWhatIsWritten() {
  QFETCH(QString, mode);
  QFETCH(QString, heldStatus);
  QFETCH(QString, written);
  Platform platform;
  platform.cmi["cmi.core.lesson_status"] = heldStatus.toStdString();
  platform.highestStatus = Platform::Rank(heldStatus.toStdString());
  Pupil pupil(platform, kThreeOfWhichTwo, mode.toStdString());
  // Everything up to the last step, then what "Bravo !" writes.
  pupil.Finish();
  QStringList elements;
  // The report after finishing, with "0" as the interaction count, lists the elements it would
  // write.
  for (const PlatformWrite& w : pupil.homework.Report(pupil.tutor, pupil.now, "0")) {
    elements << QString::fromStdString(w.element);
  }
  if (mode == "normal") {
    // Sent once already: what the next report writes has no interaction.
    QVERIFY(!elements.contains("cmi.interactions.0.id"));
    QCOMPARE(platform.Interactions(), QStringList{"exercice-paralleles-48213:correct"});
  } else {
    QCOMPARE(elements.join(' '), written);
    QCOMPARE(
        platform.cmi["cmi.core.lesson_status"],
        mode == "browse" && heldStatus == "not attempted" ? "browsed" : heldStatus.toStdString());
    QCOMPARE(platform.interactions, 0);
    // Launch reads the score with operator[], which may create it empty, so an empty score counts
    // as unwritten.
    QVERIFY(!platform.cmi.contains("cmi.core.score.raw") ||
            platform.cmi["cmi.core.score.raw"].empty());
    QVERIFY(!pupil.tutor.screen().series.correctionWithdraws);
  }
}

void HomeworkTest::aRefusingPlatformIsSaidAndTriedAgain() {
  Platform platform;
  Pupil pupil(platform, kThreeOfWhichTwo);
  platform.refusing = true;
  // Tried again two seconds apart; said after the third refusal.
  const auto save = [&] {
    return platform.Apply(pupil.homework, pupil.homework.Report(pupil.tutor, pupil.now, "0"));
  };
  // The first two refusals ask for a retry after 2000; the third asks for 10000 and raises the
  // warning.
  QCOMPARE(save(), 2000);
  QCOMPARE(save(), 2000);
  QVERIFY(pupil.homework.lines().warning.empty());
  QCOMPARE(save(), 10000);
  QCOMPARE(Q(pupil.homework.lines().warning), Q(platform::kNotSaving));
  pupil.Finish();
  // Finishing while refused leaves nothing on the platform.
  QCOMPARE(platform.interactions, 0);
  // The platform back: the work reaches it, and the warning goes.
  platform.refusing = false;
  // The next report once writes are accepted again carries the finished exercise and clears the
  // warning.
  pupil.Report();
  QVERIFY(pupil.homework.lines().warning.empty());
  QCOMPARE(platform.Interactions(), QStringList{"exercice-paralleles-48213:correct"});
  // Leaving while it refuses is never said to be saved.
  platform.refusing = true;
  pupil.Leave();
  QCOMPARE(Q(pupil.homework.lines().status), Q(platform::kNotSavedOnLeaving));
}

// Random sessions of one pupil on one attempt: platforms that hand back
// their interactions or not, refuse calls for a while, lose or damage the
// saved standing, or get it from an older session (a second device). The
// score and status never go down (the platform checks each write), no
// interaction is written below the count, and once the pupil stops, every
// exercise finished without an early correction is in the interactions.
void HomeworkTest::theGradebookNeverGoesDownAndMissesNothing() {
  const int runs = FromEnvironment("PARALINE_HOMEWORK_RUNS", 40);
  for (int run = 0; run < runs; ++run) {
    // Each run is seeded by its number, which the failure messages print, so a failing run can be
    // replayed.
    std::mt19937 random(static_cast<unsigned>(run));
    Platform platform;
    platform.handsBackInteractions = random() % 2 == 0;
    std::set<std::uint32_t> finished;
    std::string older;
    for (int session = 0; session < 6; ++session) {
      // The suspend data this session's platform held before any damage.
      const std::string kept = platform.cmi["cmi.suspend_data"];
      switch (random() % 5) {
        case 0:
          // One session in five finds its standing cut in half, another one in five finds the
          // previous session's standing, as a second device would.
          platform.cmi["cmi.suspend_data"] = kept.substr(0, kept.size() / 2);
          break;
        case 1:
          platform.cmi["cmi.suspend_data"] = older;
          break;
        default:
          break;
      }
      older = kept;
      Pupil pupil(platform, "paraline 1;tirer=4;terminer=3;aide=oui");
      for (int i = 0; i < 12; ++i) {
        switch (random() % 6) {
          case 0:
          case 1:
            pupil.Finish();
            // Only exercises finished without an early correction are expected to be counted.
            if (!pupil.tutor.screen().correctionBeforeEnd) finished.insert(pupil.Number());
            break;
          case 2:
            pupil.NewExercise();
            break;
          case 3:
            pupil.Hints(3);
            break;
          case 4:
            platform.refusing = random() % 3 == 0;
            break;
          default:
            pupil.Press(Role::Correction);
            pupil.Do(ControlOfRole(pupil.tutor, Role::Correction), What::Confirm);
        }
      }
      // Refusal stops before leaving, so every session must end reported as saved.
      platform.refusing = false;
      pupil.Leave();
      QVERIFY2(pupil.homework.lines().status == Text(platform::kSaved),
               qPrintable(QString::number(run)));
    }
    QVERIFY(platform.below.empty() && platform.lowered.empty());
    const QStringList sent = platform.Interactions();
    for (const std::uint32_t n : finished) {
      QVERIFY2(
          sent.contains(QString("exercice-paralleles-%1:correct").arg(n)) ||
              sent.contains(QString("exercice-paralleles-%1:neutral").arg(n)),
          qPrintable(QString("run %1: %2 missing from %3").arg(run).arg(n).arg(sent.join(' '))));
    }
    // At least as many counted as were finished, which only the loss of
    // the saved standing can blur (then the score holds its floor).
    const int counted = std::min<int>(3, static_cast<int>(finished.size()));
    // (200c + 3) / 6 is 100c/3 rounded to the nearest whole: 33 for c = 1, 67 for c = 2 and 100
    // for c = 3.
    QVERIFY2(platform.highestScore >= (200 * counted + 3) / 6, qPrintable(QString::number(run)));
  }
}

// Creates a QCoreApplication but no GUI application.
QTEST_GUILESS_MAIN(HomeworkTest)
#include "test_homework.moc"
