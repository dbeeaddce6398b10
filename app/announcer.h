// What the window says to a screen reader of its own accord: the question of
// a new exercise and every message of the mascot. Screen readers present a
// notification that appears; they pass over a label whose text changes.
#pragma once

#include <QWidget>

class Announcer : public QWidget {
  Q_OBJECT

 public:
  explicit Announcer(QWidget* parent);

  // Says text now, even when it is what was said last.
  void Say(const QString& text);
  QString text() const { return text_; }

 private:
  QString text_;
};
