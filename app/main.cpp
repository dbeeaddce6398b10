#include <QApplication>

#include "display.h"
#include "lancer.h"

int main(int argc, char* argv[]) {
  if (!paraline::CheckDisplay(argc, argv)) return 1;
  QApplication application(argc, argv);
  Tfm fm;
  fm.showMaximized();
  return QApplication::exec();
}
