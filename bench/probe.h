// Shared by the two start-up probes: shows a window, notes when its first
// frame has been painted, and prints that with the process's peak memory.
#pragma once

#include <QApplication>
#include <QWidget>
#include <functional>

namespace paraline::bench {

// Shows window maximised, runs the event loop until the first frame has been
// painted, then runs afterPaint (if any) and prints one line:
//   painted <ms since QApplication> peak_rss_kib <KiB>
int RunProbe(QApplication& application, QWidget& window,
             const std::function<void()>& afterPaint = {});

}  // namespace paraline::bench
