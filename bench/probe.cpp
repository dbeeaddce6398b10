/*
 * Times a window's start-up: a filter on the whole application waits for the first paint event,
 * then on the next event-loop pass runs the caller's hook, prints the time and the peak resident
 * memory, and quits.
 */
#include "probe.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <cstdio>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

namespace paraline::bench {
namespace {

// getrusage gives kilobytes on Linux but bytes on macOS; -1 means not measured.
long PeakResidentKiB() {
#if defined(Q_OS_UNIX)
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
#if defined(Q_OS_MACOS)
  return usage.ru_maxrss / 1024;  // bytes there
#else
  return usage.ru_maxrss;
#endif
#else
  return -1;
#endif
}

// Waits for the first paint event anywhere, then lets that event-loop pass
// finish (the frame is flushed at its end) before calling done.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void()> done) : done_(std::move(done)) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint) {
      seen_ = true;
      // The zero-delay timer defers done until this pass ends, so the frame is flushed; seen_
      // keeps it to one call.
      QTimer::singleShot(0, this, done_);
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  std::function<void()> done_;
  bool seen_ = false;
};

}  // namespace

int RunProbe(QApplication& application, QWidget& window, const std::function<void()>& afterPaint) {
  static QElapsedTimer sinceStart;
  sinceStart.start();
  FirstPaint watcher([&] {
    // Taken before afterPaint runs, so the clicks never count in the start-up time.
    const qint64 painted = sinceStart.nsecsElapsed();
    if (afterPaint) afterPaint();
    std::printf("painted %.3f peak_rss_kib %ld\n", static_cast<double>(painted) / 1e6,
                PeakResidentKiB());
    std::fflush(stdout);
    QApplication::quit();
  });
  // Installed on the application, so a paint of any widget counts.
  application.installEventFilter(&watcher);
  window.showMaximized();
  return QApplication::exec();
}

}  // namespace paraline::bench
