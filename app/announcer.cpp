#include "announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The announcer as a notification whose name is what it says.
class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(Announcer* announcer)
      : QAccessibleWidget(announcer, QAccessible::Notification) {}

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<const Announcer*>(widget())->text();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* AnnouncerFactory(const QString&, QObject* object) {
  if (auto* announcer = qobject_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
  return nullptr;
}

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  static const bool installed = (QAccessible::installFactory(AnnouncerFactory), true);
  (void)installed;
  setObjectName(QStringLiteral("announcer"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 1, 1);  // nothing to see; there to be heard
  hide();
}

void Announcer::Say(const QString& text) {
  text_ = text;
  // Appearing is what makes a notification heard.
  hide();
  if (!text_.isEmpty()) show();
}
