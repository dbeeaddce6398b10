#include "exercise_window.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QtGlobal>
#include <optional>

#include "kinds/parallel_lines/checks.h"
#include "text.h"
#include "tutor/design_layout.h"
#include "tutor/view.h"

using paraline::ControlRow;
using paraline::Kind;

namespace {

const QStringList kFontFamilies{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};
// No answer is longer than a few characters; a field keeps the session's
// bound, so that a huge paste cannot keep the window busy.
constexpr int kFieldLength = static_cast<int>(paraline::kMaxAnswerLength);

// The fields stand over the fraction bars, so only the strip of underscores
// between numerator and denominator shows; Comic Neue draws its underscore
// higher than the design font, so the bar is pushed down into that strip.
constexpr int kFractionBarDrop = 5;

// The height of each line of a list's drop-down, list 1 (the sign) and 2.
constexpr int kItemHeights[] = {0, 20, 23};

QString ToQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// Where the window's design puts a control of the table.
const paraline::DesignPlace& PlaceOf(const ControlRow& row) {
  return *paraline::DesignPlaceOf(row.name);
}

std::size_t IndexOf(const ControlRow& row) {
  return static_cast<std::size_t>(&row - paraline::kControls.data());
}

// Pictures are 1-bit black-on-white drawings, scaled down into their control,
// top-left, keeping their shape. Loaded when first shown, to keep start-up
// light, and again when the palette changes.
void LoadPicture(QLabel* picture, QColor ink, bool again = false) {
  if (!picture->pixmap().isNull() && !again) return;
  const std::string_view drawing =
      paraline::DrawingOf(*paraline::FindControl(picture->objectName().toStdString()));
  QImage image(QStringLiteral(":/assets/%1.png")
                   .arg(QLatin1String(drawing.data(), static_cast<qsizetype>(drawing.size()))));
  // White shows the window through; the lines take the colour of text, so that
  // they read on a dark theme as on a light one.
  for (int i = 0; i < image.colorCount(); ++i) {
    image.setColor(i, image.color(i) == qRgb(255, 255, 255) ? qRgba(0, 0, 0, 0) : ink.rgb());
  }
  const qreal ratio = picture->devicePixelRatioF();
  QPixmap pixmap = QPixmap::fromImage(
      image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
          .scaled(picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
  pixmap.setDevicePixelRatio(ratio);
  picture->setPixmap(pixmap);
}

QWidget* MakeControl(const ControlRow& row, QWidget* area) {
  const QString text = ToQString(row.text);
  switch (row.kind) {
    case Kind::Picture:
    case Kind::Label:
    case Kind::FractionBar: {
      auto* label = new QLabel(text, area);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (row.kind == Kind::FractionBar) label->setContentsMargins(0, kFractionBarDrop, 0, 0);
      // Only the bubble has a size of its own to wrap its message in.
      if (PlaceOf(row).width != 0 && row.kind == Kind::Label) label->setWordWrap(true);
      return label;
    }
    case Kind::Field: {
      auto* field = new QLineEdit(area);
      field->setMaxLength(kFieldLength);
      return field;
    }
    case Kind::Button:
      return new QPushButton(text, area);
    case Kind::Combo: {
      auto* box = new QComboBox(area);
      box->setEditable(true);
      // Typed text is an answer, never a new item of the list, and stays as
      // typed: the session says what it names.
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setCompleter(nullptr);
      box->lineEdit()->setMaxLength(kFieldLength);
      for (const paraline::Text& item : paraline::ItemsOf(row.number)) {
        box->addItem(ToQString(item));
        box->setItemData(box->count() - 1, QSize(0, kItemHeights[row.number]), Qt::SizeHintRole);
      }
      box->setCurrentIndex(-1);
      return box;
    }
    case Kind::Radio:
      return new QRadioButton(text, area);
  }
  return nullptr;
}

}  // namespace

ExerciseWindow::ExerciseWindow(paraline::Draw numbers, QWidget* parent)
    : QMainWindow(parent), tutor_(std::move(numbers)) {
  setObjectName(QStringLiteral("fm"));
  SetUpWindow();
  CreateControls(true);
  connect(findChild<QPushButton*>(QStringLiteral("demarrer")), &QPushButton::clicked, this,
          &ExerciseWindow::newExerciseClicked);
  connect(findChild<QPushButton*>(QStringLiteral("quitter")), &QPushButton::clicked, this,
          &ExerciseWindow::quitClicked);
  Render();
  // A keyboard user starts where every exercise starts.
  findChild<QWidget*>(QStringLiteral("demarrer"))->setFocus();
}

void ExerciseWindow::SetUpWindow() {
  // Reading the icon starts Qt's image readers: done once the window is up.
  // The largest drawing, which Qt scales down for a title bar or a dock.
  QTimer::singleShot(0, this,
                     [this] { setWindowIcon(QIcon(QStringLiteral(":/assets/icons/256.png"))); });
  QFont font;
  font.setFamilies(kFontFamilies);
  font.setPixelSize(paraline::kFontPixels);
  setFont(font);
  // Asked of the font database, not of the font matched: a platform without
  // fonts of its own (minimal, offscreen) matches none, installed or not.
  const QStringList installed = QFontDatabase::families();
  if (!installed.isEmpty() && !installed.contains(kFontFamilies[0]) &&
      !installed.contains(kFontFamilies[1])) {
    qWarning(
        "PARALINE: neither Comic Sans MS nor Comic Neue is installed, so the text is shown "
        "in another font; install fonts-comic-neue.");
  }
  move(200, 172);
  resize(633, 418);

  scroll_ = new QScrollArea(this);
  auto* scroll = scroll_;
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control
  area_ = new QWidget;
  area_->setFixedSize(paraline::kDesignWidth, paraline::kDesignHeight);
  scroll->setWidget(area_);
  setCentralWidget(scroll);
  // A control that takes the keyboard is brought into view when the window is
  // smaller than the design area.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
    if (now != nullptr && area_->isAncestorOf(now)) BringIntoView(now);
  });
}

void ExerciseWindow::BringIntoView(QWidget* control) {
  // With the mascot's message when both fit in the view.
  QRect wanted = control->geometry();
  QWidget* speech = Control("speech");
  const QRect withMessage = wanted.united(speech->geometry());
  const QSize view = scroll_->viewport()->size();
  if (tutor_.screen().mascotShown && withMessage.width() <= view.width() &&
      withMessage.height() <= view.height()) {
    wanted = withMessage;
  }
  const QPoint middle = wanted.center();
  scroll_->ensureVisible(middle.x(), middle.y(), wanted.width() / 2 + 4, wanted.height() / 2 + 4);
}

void ExerciseWindow::CreateControls(bool shownAtStart) {
  const paraline::Screen blank;
  for (const ControlRow& row : paraline::kControls) {
    if (paraline::View(blank, row).shown != shownAtStart) continue;
    QWidget* control = MakeControl(row, area_);
    control->setObjectName(QString::fromLatin1(row.name.data(), row.name.size()));
    control->setAccessibleName(ToQString(row.accessibleName));
    const paraline::DesignPlace& place = PlaceOf(row);
    if (place.fontPixels != 0) {
      QFont own = font();
      own.setPixelSize(place.fontPixels);
      control->setFont(own);
    }
    control->move(place.x, place.y);
    if (place.width != 0) {
      control->resize(place.width, place.height);
    } else {
      control->adjustSize();
    }
    control->setVisible(shownAtStart);
    // Return or Enter on a focused button presses it, as Space does.
    if (row.kind == Kind::Button) control->installEventFilter(this);
    controls_[IndexOf(row)] = control;
  }
}

void ExerciseWindow::CreateExerciseControls() {
  CreateControls(false);
  exerciseControlsMade_ = true;
  announcer_ = new Announcer(area_);
  // On Linux a screen reader names a list by the label that stands for it,
  // not by its own name, which reads as the item picked: each list gets one,
  // unseen, saying what it is for.
  for (const ControlRow& row : paraline::kControls) {
    if (row.kind != Kind::Combo) continue;
    auto* label = new QLabel(ToQString(row.accessibleName), area_);
    label->setObjectName(QString::fromLatin1(row.name.data(), row.name.size()) + "Name");
    label->setBuddy(controls_[IndexOf(row)]);
    label->hide();
  }
  // Made after the others, they are restacked in the table's order; then the
  // fields go over the fraction bars.
  for (QWidget* control : controls_) control->raise();
  for (QLineEdit* field : area_->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
    field->raise();
  }
  ConnectPupilActions();
}

void ExerciseWindow::ConnectPupilActions() {
  using namespace paraline;
  for (const ControlRow& row : kControls) {
    QWidget* control = controls_[IndexOf(row)];
    const int number = row.number;
    switch (row.kind) {
      case Kind::Button:
        if (row.shows == Shows::StepButton) {
          connect(static_cast<QPushButton*>(control), &QPushButton::clicked, this,
                  [this, number] { Do(Validate{number}); });
        }
        break;
      case Kind::Radio:
        // A choice is made when it becomes selected.
        connect(static_cast<QRadioButton*>(control), &QRadioButton::toggled, this,
                [this, number](bool checked) {
                  if (checked) Do(Choose{number});
                });
        break;
      case Kind::Field: {
        auto* field = static_cast<QLineEdit*>(control);
        connect(field, &QLineEdit::textChanged, this, [this, number](const QString& text) {
          Do(EditField{number, ToText(text)});
        });
        field->installEventFilter(this);
        break;
      }
      case Kind::Combo: {
        auto* box = static_cast<QComboBox*>(control);
        connect(box, &QComboBox::currentTextChanged, this, [this, number](const QString& text) {
          Do(EditList{number, ToText(text)});
        });
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
        break;
      }
      default:
        break;
    }
  }
  QWidget* previous = nullptr;
  for (std::string_view name : kFocusOrder) {
    QWidget* control = Control(name);
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const bool isReturn = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    auto* button = qobject_cast<QPushButton*>(watched);
    if (button != nullptr && plain && isReturn) {
      button->click();
      return true;
    }
    // Return, Down and Up in an answer do what the session says of them; a
    // list's line edit speaks for its list.
    QObject* answer = qobject_cast<QComboBox*>(watched->parent()) ? watched->parent() : watched;
    const auto* row = paraline::FindControl(answer->objectName().toStdString());
    const std::optional<paraline::Key> which =
        !plain                       ? std::nullopt
        : isReturn                   ? std::optional(paraline::Key::Return)
        : key->key() == Qt::Key_Down ? std::optional(paraline::Key::Down)
        : key->key() == Qt::Key_Up   ? std::optional(paraline::Key::Up)
                                     : std::nullopt;
    if (row != nullptr && which) {
      if (const auto action = paraline::ActionOfKey(row->name, *which)) {
        Do(*action);
        return true;
      }
    }
  }
  if (event->type() == QEvent::MouseButtonPress) {
    const auto* row = paraline::FindControl(watched->objectName().toStdString());
    if (row != nullptr && row->kind == Kind::Field) Do(paraline::ClickField{row->number});
  }
  return QMainWindow::eventFilter(watched, event);
}

QWidget* ExerciseWindow::Control(std::string_view name) const {
  return controls_[IndexOf(*paraline::FindControl(name))];
}

QColor ExerciseWindow::Ink() const {
  return palette().color(QPalette::WindowText);
}

void ExerciseWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    for (QWidget* control : controls_) {
      auto* picture = qobject_cast<QLabel*>(control);
      if (picture != nullptr && !picture->pixmap().isNull()) LoadPicture(picture, Ink(), true);
    }
  }
  QMainWindow::changeEvent(event);
}

void ExerciseWindow::newExerciseClicked() {
  if (!exerciseControlsMade_) CreateExerciseControls();
  tutor_.DoNewExercise();
  Render();
}

void ExerciseWindow::OpenExercise(std::uint32_t number) {
  if (!exerciseControlsMade_) CreateExerciseControls();
  Do(paraline::NewExercise{number});
}

void ExerciseWindow::quitClicked() {
  close();
}

void ExerciseWindow::Do(const paraline::Action& action) {
  if (rendering_) return;
  tutor_.Do(action);
  Render();
}

void ExerciseWindow::Render() {
  rendering_ = true;
  const paraline::Screen& screen = tutor_.screen();
  setWindowTitle(ToQString(paraline::TitleOf(screen)));
  for (const ControlRow& row : paraline::kControls) {
    if (QWidget* control = controls_[IndexOf(row)]) RenderControl(row, control);
  }
  if (QWidget* first = Control(paraline::kStatementField)) {
    first->setAccessibleDescription(ToQString(paraline::StatementDescription(screen)));
  }
  rendering_ = false;
  QWidget* focus = screen.focus.empty() ? QApplication::focusWidget() : Control(screen.focus);
  if (!screen.focus.empty()) focus->setFocus();
  if (screen.announcements != announced_ && announcer_ != nullptr) {
    announced_ = screen.announcements;
    announcer_->Say(ToQString(screen.announcement));
  }
  // A new message is seen along with where the keyboard is.
  if (screen.mascotShown && focus != nullptr && area_->isAncestorOf(focus)) BringIntoView(focus);
}

void ExerciseWindow::RenderControl(const ControlRow& row, QWidget* control) {
  const paraline::Screen& screen = tutor_.screen();
  const paraline::ControlView view = paraline::View(screen, row);
  const auto text = [&view] { return ToQString(view.text); };
  switch (row.kind) {
    case Kind::Picture: {
      auto* picture = static_cast<QLabel*>(control);
      if (view.shown) LoadPicture(picture, Ink());
      if (row.shows != paraline::Shows::Mascot) {
        picture->setAccessibleDescription(ToQString(paraline::FigureDescription(screen)));
      }
      break;
    }
    case Kind::Label:
    case Kind::FractionBar: {
      auto* label = static_cast<QLabel*>(control);
      if (!paraline::SameText(label->text(), view.text)) {
        label->setText(text());
        if (PlaceOf(row).width == 0) label->adjustSize();
      }
      break;
    }
    case Kind::Field: {
      auto* field = static_cast<QLineEdit*>(control);
      // Setting the text anew also forgets the field's undo history, so that
      // nothing of an earlier exercise comes back.
      if (!paraline::SameText(field->text(), view.text)) field->setText(text());
      field->setReadOnly(!view.enabled);
      break;
    }
    case Kind::Combo: {
      auto* box = static_cast<QComboBox*>(control);
      if (!paraline::SameText(box->currentText(), view.text)) {
        const int item = box->findText(text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
        box->setCurrentIndex(item);
        if (item < 0) box->setEditText(text());
      }
      // Locked, it still reads as the answer the rest stands on: read-only,
      // not greyed; a pick from its list is refused by the session and the
      // accepted text comes back.
      box->lineEdit()->setReadOnly(!view.enabled);
      break;
    }
    case Kind::Radio: {
      auto* choice = static_cast<QRadioButton*>(control);
      if (choice->isChecked() != view.checked) {
        // Radio buttons in a group refuse to be all unchecked unless let go of.
        choice->setAutoExclusive(false);
        choice->setChecked(view.checked);
        choice->setAutoExclusive(true);
      }
      break;
    }
    case Kind::Button:
      break;
  }
  control->setVisible(view.shown);
}
