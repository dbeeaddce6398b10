// Reading the real window as a pupil does: controls found by name, the
// letters beside the figure and the lengths of the statement.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QWidget>
#include <map>
#include <set>

#include "app/lancer.h"

namespace paraline::testing {

inline const QString kGoOn = QString(30, ' ') + "Bien ,vous pouvez continuer.";
inline const QString kBravo = QString(35, ' ') + "Bravo !";

template <typename Control = QWidget>
Control* Find(const Tfm& window, const QString& name) {
  auto* control = window.findChild<Control*>(name);
  if (control == nullptr) qFatal("no control named %s", qPrintable(name));
  return control;
}

// The names of the window's controls that can be seen.
inline std::set<QString> VisibleControls(const Tfm& window) {
  std::set<QString> names;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    static const QRegularExpression kControlName(
        "^(Image|Noms|consigne|Edit|Label|Button|Box|RadioButton)\\d+$|^(trigos|speech|demarrer|"
        "quitter)$");
    if (kControlName.match(control->objectName()).hasMatch() && control->isVisible()) {
      names.insert(control->objectName());
    }
  }
  return names;
}

// Everything a pupil needs, read off the screen: the points from the letters
// beside the figure, the lengths from P0 worked out from the statement.
struct Reading {
  int figure = 0;
  QString p[5];
  std::map<QString, int> given;
  int p0p1 = 0, p0p2 = 0, p0p3 = 0, p0p4 = 0;
  QString Seg(int a, int b) const { return p[a] + p[b]; }
  bool parallel() const { return p0p1 * p0p4 == p0p2 * p0p3; }
  // Which two lengths besides P0P1 and P0P2 the statement gives: 1 to 4.
  int givenPair() const {
    const bool p0p3Given = given.count(Seg(0, 3)) != 0;
    const bool p0p4Given = given.count(Seg(0, 4)) != 0;
    return p0p3Given ? (p0p4Given ? 1 : 3) : (p0p4Given ? 4 : 2);
  }
};

inline Reading Read(const Tfm& window) {
  Reading r;
  r.figure = Find(window, "Image1")->isVisible() ? 1 : 2;
  const int labels[2][5] = {{1, 2, 3, 4, 5}, {7, 1, 6, 4, 5}};
  for (int i = 0; i < 5; ++i) {
    r.p[i] = Find<QLabel>(window, QString("Noms%1").arg(labels[r.figure - 1][i]))->text();
  }
  static const QRegularExpression kFact("([A-Z]{2}) = (\\d+) cm");
  for (const char* line : {"consigne2", "consigne3"}) {
    auto facts = kFact.globalMatch(Find<QLabel>(window, line)->text());
    while (facts.hasNext()) {
      const auto fact = facts.next();
      r.given[fact.captured(1)] = fact.captured(2).toInt();
    }
  }
  r.p0p1 = r.given.at(r.Seg(0, 1));
  r.p0p2 = r.given.at(r.Seg(0, 2));
  // In figure 1 P1 lies between P0 and P3; in figure 2 P0 lies between.
  const auto fromP0 = [&r](int near, int far, int nearLength) {
    if (r.given.count(r.Seg(0, far))) return r.given.at(r.Seg(0, far));
    const int between = r.given.at(r.Seg(near, far));
    return r.figure == 1 ? nearLength + between : between - nearLength;
  };
  r.p0p3 = fromP0(1, 3, r.p0p1);
  r.p0p4 = fromP0(2, 4, r.p0p2);
  return r;
}

}  // namespace paraline::testing
