// PARALINE as its main() starts it, timed to its first painted frame. With
// --clicks N it then presses "valider" N times and prints the median time
// from the press to the message painted in the bubble.
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/exercise_window.h"
#include "app/startup.h"
#include "probe.h"

int main(int argc, char* argv[]) {
  const int clicks = argc == 3 && std::strcmp(argv[1], "--clicks") == 0 ? std::atoi(argv[2]) : 0;
  QApplication application(argc, argv);
  paraline::InstallFrenchTranslations(application);
  ExerciseWindow fm;
  return paraline::bench::RunProbe(application, fm, [&fm, clicks] {
    if (clicks == 0) return;
    fm.findChild<QPushButton*>("demarrer")->click();
    auto* field = fm.findChild<QLineEdit*>("Edit1");
    auto* button = fm.findChild<QPushButton*>("Button0");
    std::vector<qint64> times;
    for (int i = 0; i < clicks; ++i) {
      field->setText(QString(QChar('A' + i % 26)));  // takes the last message away
      QCoreApplication::processEvents();
      QElapsedTimer timer;
      timer.start();
      button->click();
      QCoreApplication::processEvents();  // the bubble is painted
      times.push_back(timer.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + clicks / 2, times.end());
    std::printf("click_to_message_ms %.4f\n", static_cast<double>(times[clicks / 2]) / 1e6);
  });
}
