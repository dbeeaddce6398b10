#include <QApplication>

#include "lancer.h"
#include "startup.h"

int main(int argc, char* argv[]) {
  if (!paraline::CheckDisplay(argc, argv)) return 1;
  QApplication application(argc, argv);
  QApplication::setDesktopFileName(QString::fromLatin1(paraline::kApplicationId));
  paraline::InstallFrenchTranslations(application);
  Tfm fm;
  fm.showMaximized();
  return QApplication::exec();
}
