// Homework set by a teacher on the school's learning platform: a series of
// exercises worked in order, what counts, and what the platform is told. It
// lives beside the session and decides everything a face would otherwise
// have to: which exercise opens, when one counts, what is written where, and
// what the pupil reads about it. A face only carries values between this and
// the platform's run-time.
//
// What is reported never goes down: the platform's own values, read at
// launch, are a floor for the status and the score, and interactions are
// only ever appended.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "address.h"
#include "draw.h"
#include "kind.h"
#include "numbers.h"
#include "session.h"

namespace paraline {

// SCORM 1.2's bounds: launch and suspend data hold 4,096 characters.
inline constexpr std::size_t kMaxPlatformData = 4096;
inline constexpr int kMaxSeries = 30;

// What the teacher set: the exercises given, or how many are drawn for each
// pupil; how many must be finished; whether hints and the correction are
// offered.
struct SeriesSettings {
  std::vector<ExerciseId> given;  // empty when drawn
  int count = 5;
  int required = 3;
  bool help = true;
  std::string kind;     // the drawn ones' kind, by name; empty for the first
  DrawFilters filters;  // what the drawn ones are
  bool operator==(const SeriesSettings&) const = default;
};

// The launch data, "paraline 1;exercices=paralleles-48213 paralleles-12;
// terminer=2;aide=oui", or "tirer=5" instead of the list, with the draw's
// kind and filters after it if any ("type=longueurs", "figure=1",
// "non-paralleles=50", "longueur-a-calculer=oui").
std::optional<SeriesSettings> ReadLaunchData(std::string_view text,
                                             std::span<const ExerciseKind* const> kinds);
std::string LaunchDataOf(const SeriesSettings& series);

// The series of the build's default package.
SeriesSettings DefaultSeries(std::span<const ExerciseKind* const> kinds);

// The exercises of a series for one pupil: those given, or drawn from a seed
// of the pupil's id and the launch data, so that the pupil meets the same
// series at every visit even when the platform lost what was saved.
std::vector<ExerciseId> SeriesExercises(const SeriesSettings& series, std::string_view studentId,
                                        std::string_view launchData,
                                        std::span<const ExerciseKind* const> kinds);

// A short stable name of a text (FNV-1a, 32 bits, as 8 hex digits): names a
// series in the saved standing, in a package, and among a browser's tabs.
std::string Fingerprint(std::string_view text);

// The teacher's package form read: a series, or what is wrong and which field
// to correct.
enum class SeriesField { None, Numbers, Count, Required, Filters };
struct SeriesForm {
  std::optional<SeriesSettings> series;
  Text error;
  SeriesField field = SeriesField::None;
};
// filters: each as its name and the value typed, empty for none asked.
SeriesForm ReadSeriesForm(std::string_view numbers, std::string_view count,
                          std::string_view required, bool help,
                          const std::vector<std::pair<std::string, std::string>>& filters,
                          std::span<const ExerciseKind* const> kinds);

// A package of a series: its file's name, its manifest's identifier and
// title, and its launch data.
struct SeriesPackage {
  std::string fileName;
  std::string identifier;
  Text title;
  std::string launchData;
};
SeriesPackage PackageOf(const SeriesSettings& series);

// An exercise of the series finished: what its interaction will say.
struct FinishedExercise {
  int index = 0;  // in the series
  std::int64_t ms = 0;
  std::vector<int> hints;  // by stage
  bool correctionEarly = false;
  bool operator==(const FinishedExercise&) const = default;
};

// The exercise on screen, as it will be brought back: its time so far, and
// the session's standing with the answers by control, only where there is one.
struct WorkKept {
  std::int64_t ms = 0;
  int stagesAccepted = 0;
  int choice = 0;
  std::vector<int> hints;
  bool correctionEarly = false;
  std::map<int, Text> accepted;
  std::map<int, Text> typed;
  bool operator==(const WorkKept&) const = default;
};

// Where the pupil stands in the series: what the suspend data keeps.
struct SeriesStanding {
  std::string series;        // the launch data's fingerprint
  int at = 0;                // the exercise on screen
  std::vector<int> counted;  // those finished that count, in the order finished
  // Counted by the platform's score, though which is unknown (the saved
  // standing was lost, or another device went further).
  int countedElsewhere = 0;
  std::vector<FinishedExercise> unsent;  // finished, their interaction not yet accepted
  std::optional<WorkKept> work;
  bool operator==(const SeriesStanding&) const = default;
};

// The suspend data: one versioned ASCII text, at most kMaxPlatformData long
// (the typed answers, then the whole exercise on screen, left out should it
// not fit). Read back only when it is exactly what this wrote for a series
// of this many exercises; nothing otherwise.
std::string SuspendDataOf(SeriesStanding standing);
std::optional<SeriesStanding> ReadSuspendData(std::string_view text, std::size_t seriesLength);

// What the platform holds at launch, each as its run-time gave it ("" for a
// value it would not give).
struct PlatformValues {
  std::string launchData;
  std::string suspendData;
  std::string studentId;
  std::string status;        // cmi.core.lesson_status
  std::string score;         // cmi.core.score.raw
  std::string interactions;  // cmi.interactions._count
  std::string entry;
  std::string mode;  // cmi.core.lesson_mode
  std::string credit;
};

// One value to write. The writes of one interaction share a group (from 1)
// and are taken whole or not at all; a write of group -1 stands on all the
// writes before it and is skipped once one of them was refused; 0: alone.
struct PlatformWrite {
  std::string element;
  std::string value;
  int group = 0;
};

// The lines the pupil reads about the homework: where things stand, a
// notice about the launch, and a warning while the platform does not save.
struct HomeworkLines {
  Text status;
  Text notice;
  Text warning;
};

class Homework {
 public:
  Homework(PlatformValues held, std::span<const ExerciseKind* const> kinds, std::int64_t now);

  // The series' exercise at hand on screen, with the work kept on it.
  void Begin(Tutor& tutor, std::int64_t now);
  // After each event the session took: an accepted stage or a finished
  // exercise is noted. Whether the platform should be told now.
  bool After(const Tutor& tutor, std::int64_t now);
  // "Nouvelle consigne": the next exercise of the series; after the last,
  // the first one not finished.
  void NewExercise(Tutor& tutor, std::int64_t now);
  // "Quitter", or the page left: the attempt is to be closed after the last
  // report; no exercise is offered then.
  void Leave(Tutor& tutor, std::int64_t now);

  // What to write now; interactions is the platform's cmi.interactions._count
  // as read just before ("" when it would not say).
  std::vector<PlatformWrite> Report(const Tutor& tutor, std::int64_t now,
                                    std::string_view interactions);
  // What became of it: each write taken or not, and the commit. Returns the
  // milliseconds after which to report again, 0 for not before the next
  // event. Leaving, the attempt is closed once a report went through.
  int Reported(const std::vector<PlatformWrite>& writes, const std::vector<bool>& taken,
               bool committed);
  // After the attempt was closed with the last report.
  void Closed(bool committed);

  const HomeworkLines& lines() const { return lines_; }
  const SeriesSettings& settings() const { return settings_; }
  const std::vector<ExerciseId>& exercises() const { return exercises_; }
  const SeriesStanding& standing() const { return standing_; }
  // The key that names this attempt among a browser's tabs.
  const std::string& attemptKey() const { return attemptKey_; }
  bool leaving() const { return leaving_; }

  // The score the series stands at.
  int Score() const;

 private:
  void Refresh(Tutor* tutor);
  void Open(Tutor& tutor, std::int64_t now, const std::optional<WorkKept>& kept);
  void Keep(const Tutor& tutor, std::int64_t now);
  int CountedTotal() const;
  bool Counted(int index) const;
  bool Writes() const;
  bool Done() const { return CountedTotal() >= settings_.required; }

  std::span<const ExerciseKind* const> kinds_;
  PlatformValues held_;
  SeriesSettings settings_;
  std::vector<ExerciseId> exercises_;
  SeriesStanding standing_;
  HomeworkLines lines_;
  std::string attemptKey_;
  enum class Mode { Normal, Review, Browse } mode_ = Mode::Normal;
  int heldScore_ = 0;  // the floor of what is written
  int heldStatus_ = 0;
  int nextInteraction_ = 0;
  int failures_ = 0;
  std::int64_t sessionStart_ = 0;
  std::int64_t openedAt_ = 0;
  std::int64_t spentBefore_ = 0;
  int lastStages_ = 0;
  bool lastFinished_ = false;
  bool backToUnfinished_ = false;
  bool leaving_ = false;
};

}  // namespace paraline
