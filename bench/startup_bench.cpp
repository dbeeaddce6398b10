// Runs the two probes in turn, many times, and prints the median time to the
// first painted frame and the median peak memory of each, with PARALINE's
// ratios to the empty window, then the median time from a "valider" press to
// its message. Usage: startup_bench [ROUNDS]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Run {
  double painted_ms = 0;  // from starting the process to its first painted frame
  double peak_kib = 0;
};

Run RunOnce(const QString& program, const QStringList& arguments, QString* output = nullptr) {
  QProcess process;
  QElapsedTimer timer;
  timer.start();
  process.start(program, arguments);
  process.waitForFinished(30000);
  const QString text = QString::fromUtf8(process.readAllStandardOutput());
  Run run;
  // "painted <ms> peak_rss_kib <KiB>"; the process's own clock starts later,
  // so the time is taken here, when its line has come and it has ended.
  for (const QString& line : text.split('\n')) {
    const QStringList words = line.split(' ');
    if (words.size() == 4 && words[0] == "painted") run.peak_kib = words[3].toDouble();
  }
  run.painted_ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
  if (output != nullptr) *output = text;
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication application(argc, argv);
  const int rounds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 21;
  const QString folder = QCoreApplication::applicationDirPath();
  const QString paraline = folder + "/paraline_probe";
  const QString empty = folder + "/empty_probe";

  std::vector<double> paralineTime, emptyTime, paralineMemory, emptyMemory;
  RunOnce(empty, {});  // warms the disk cache for both
  RunOnce(paraline, {});
  for (int round = 0; round < rounds; ++round) {
    const Run e = RunOnce(empty, {});
    const Run p = RunOnce(paraline, {});
    emptyTime.push_back(e.painted_ms);
    emptyMemory.push_back(e.peak_kib);
    paralineTime.push_back(p.painted_ms);
    paralineMemory.push_back(p.peak_kib);
  }
  const double pt = Median(paralineTime), et = Median(emptyTime);
  const double pm = Median(paralineMemory), em = Median(emptyMemory);
  std::printf("%d rounds, interleaved (QT_QPA_PLATFORM=%s)\n", rounds,
              qEnvironmentVariable("QT_QPA_PLATFORM", "default").toUtf8().constData());
  std::printf("start to first frame: PARALINE %.1f ms, empty window %.1f ms, ratio %.2f\n", pt, et,
              pt / et);
  std::printf("peak memory:          PARALINE %.0f KiB, empty window %.0f KiB, ratio %.2f\n", pm,
              em, pm / em);
  QString output;
  RunOnce(paraline, {"--clicks", "201"}, &output);
  for (const QString& line : output.split('\n')) {
    if (line.startsWith("click_to_message_ms")) {
      std::printf("valider to message:   %s ms (median of 201)\n",
                  line.section(' ', 1).toUtf8().constData());
    }
  }
  return 0;
}
