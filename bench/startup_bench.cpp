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

  struct Contender {
    const char* name;
    QString program;
    QStringList arguments;
    std::vector<double> times, memories;
  };
  std::vector<Contender> contenders{{"empty window", empty, {}, {}, {}},
                                    {"one line of text", empty, {"--label"}, {}, {}},
                                    {"PARALINE", paraline, {}, {}, {}}};
  for (Contender& c : contenders) RunOnce(c.program, c.arguments);  // warms the disk cache
  for (int round = 0; round < rounds; ++round) {
    for (Contender& c : contenders) {
      const Run run = RunOnce(c.program, c.arguments);
      c.times.push_back(run.painted_ms);
      c.memories.push_back(run.peak_kib);
    }
  }
  std::printf("%d rounds, interleaved (QT_QPA_PLATFORM=%s); ratios to the empty window\n", rounds,
              qEnvironmentVariable("QT_QPA_PLATFORM", "default").toUtf8().constData());
  const double baseTime = Median(contenders[0].times);
  const double baseMemory = Median(contenders[0].memories);
  for (const Contender& c : contenders) {
    const double time = Median(c.times), memory = Median(c.memories);
    std::printf("%-17s start to first frame %6.1f ms (%.2f), peak memory %6.0f KiB (%.2f)\n",
                c.name, time, time / baseTime, memory, memory / baseMemory);
  }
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
