// The lightest Qt 6 window there is, with PARALINE's font: what PARALINE's
// start-up is compared with. With --label it shows one line of text in that
// font, which is where the font database is first needed.
#include <QLabel>
#include <QWidget>
#include <cstring>

#include "probe.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QWidget window;
  QFont font;
  font.setFamilies({QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")});
  font.setPixelSize(16);
  window.setFont(font);
  window.setWindowTitle(QStringLiteral("PARALINE"));
  if (argc == 2 && std::strcmp(argv[1], "--label") == 0) {
    (new QLabel(QStringLiteral("Nouvelle consigne"), &window))->move(344, 40);
  }
  return paraline::bench::RunProbe(application, window);
}
