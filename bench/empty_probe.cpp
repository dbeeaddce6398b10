// The lightest Qt 6 window there is, with PARALINE's font: what PARALINE's
// start-up is compared with.
#include <QWidget>

#include "probe.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  QFont font;
  font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
  font.setPixelSize(16);
  window.setFont(font);
  window.setWindowTitle(QStringLiteral("PARALINE"));
  return paraline::bench::RunProbe(application, window);
}
