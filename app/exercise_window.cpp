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
#include <algorithm>
#include <optional>

#include "kinds/kinds.h"
#include "tutor/view.h"

using paraline::ControlRow;
using paraline::Role;
using paraline::Widget;

namespace {

const QStringList kFontFamilies{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};
// No answer is longer than a few characters; a field keeps the session's
// bound, so that a huge paste cannot keep the window busy.
constexpr int kFieldLength = static_cast<int>(paraline::kMaxAnswerLength);

// The fields stand over the fraction bars, so only the strip of underscores
// between numerator and denominator shows; Comic Neue draws its underscore
// higher than the design font, so the bar is pushed down into that strip.
constexpr int kFractionBarDrop = 5;

// The height of each line of a list's drop-down: the design's list of signs
// has shorter lines than its list of words.
int ItemHeight(const QComboBox* box) {
  return box->height() < 30 ? 20 : 23;
}

QString ToQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

// The window's texts as the code points the session counts; a lone surrogate
// becomes U+FFFD.
paraline::Text ToText(const QString& text) {
  return text.toStdU32String();
}

bool SameText(const QString& text, std::u32string_view codePoints) {
  return text == ToQString(codePoints);
}

// Pictures are 1-bit black-on-white drawings, scaled down into their control,
// top-left, keeping their shape. Loaded when first shown, to keep start-up
// light, and again when the palette changes.
void LoadPicture(QLabel* picture, std::string_view drawing, QColor ink, bool again = false) {
  if (!picture->pixmap().isNull() && !again) return;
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

QWidget* MakeControl(const paraline::ExerciseKind& kind, const ControlRow& row,
                     const paraline::DesignPlace& place, QWidget* area) {
  const QString text = ToQString(row.text);
  switch (row.widget) {
    case Widget::Picture:
    case Widget::Label:
    case Widget::FractionBar: {
      auto* label = new QLabel(text, area);
      label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      if (row.widget == Widget::FractionBar) label->setContentsMargins(0, kFractionBarDrop, 0, 0);
      // Only the bubble has a size of its own to wrap its message in.
      if (place.width != 0 && row.widget == Widget::Label) label->setWordWrap(true);
      return label;
    }
    case Widget::Field: {
      auto* field = new QLineEdit(area);
      field->setMaxLength(kFieldLength);
      return field;
    }
    case Widget::Button:
      return new QPushButton(text, area);
    case Widget::List: {
      auto* box = new QComboBox(area);
      box->setEditable(true);
      // Typed text is an answer, never a new item of the list, and stays as
      // typed: the session says what it names.
      box->setInsertPolicy(QComboBox::NoInsert);
      box->setCompleter(nullptr);
      box->lineEdit()->setMaxLength(kFieldLength);
      box->resize(place.width, place.height);
      for (const paraline::Text& item : kind.ItemsOf(row)) {
        box->addItem(ToQString(item));
        box->setItemData(box->count() - 1, QSize(0, ItemHeight(box)), Qt::SizeHintRole);
      }
      box->setCurrentIndex(-1);
      return box;
    }
    case Widget::Choice:
      return new QRadioButton(text, area);
    case Widget::Panel: {
      // A block of text of its own, which the keyboard can reach so that a
      // screen reader reads it.
      auto* panel = new QLabel(area);
      panel->setWordWrap(true);
      panel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
      panel->setTextFormat(Qt::RichText);
      panel->setFocusPolicy(Qt::StrongFocus);
      panel->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
      panel->setFrameShape(QFrame::StyledPanel);
      panel->setContentsMargins(8, 8, 8, 8);
      return panel;
    }
  }
  return nullptr;
}

}  // namespace

ExerciseWindow::ExerciseWindow(paraline::Draw numbers, QWidget* parent)
    : ExerciseWindow(paraline::DefaultKind(), std::move(numbers), parent) {}

ExerciseWindow::ExerciseWindow(const paraline::ExerciseKind& kind, paraline::Draw numbers,
                               QWidget* parent)
    : QMainWindow(parent), tutor_(kind, std::move(numbers)), controls_(Table().size()) {
  setObjectName(QStringLiteral("fm"));
  SetUpWindow();
  CreateControls(true);
  Render();
  // A keyboard user starts where every exercise starts.
  Control(Role::NewExercise)->setFocus();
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
  const paraline::DesignLayout design = tutor_.kind().Design();
  area_->setFixedSize(design.width, design.height);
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
  QWidget* speech = Control(Role::Message);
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
  const paraline::Screen blank = paraline::StartScreen(tutor_.kind());
  const paraline::DesignLayout design = tutor_.kind().Design();
  for (const ControlRow& row : Table()) {
    if (paraline::View(blank, row).shown != shownAtStart) continue;
    const paraline::DesignPlace& place = *paraline::FindNamed(design.places, row.name);
    QWidget* control = MakeControl(tutor_.kind(), row, place, area_);
    control->setObjectName(QString::fromLatin1(row.name.data(), row.name.size()));
    control->setAccessibleName(ToQString(row.accessibleName));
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
    controls_[paraline::IndexOf(Table(), row)] = control;
    Connect(row, control);
  }
}

void ExerciseWindow::CreateExerciseControls() {
  CreateControls(false);
  exerciseControlsMade_ = true;
  announcer_ = new Announcer(area_);
  // On Linux a screen reader names a list by the label that stands for it,
  // not by its own name, which reads as the item picked: each list gets one,
  // unseen, saying what it is for.
  for (const ControlRow& row : Table()) {
    if (row.widget != Widget::List) continue;
    auto* label = new QLabel(ToQString(row.accessibleName), area_);
    label->setObjectName(QString::fromLatin1(row.name.data(), row.name.size()) + "Name");
    label->setBuddy(controls_[paraline::IndexOf(Table(), row)]);
    label->hide();
  }
  // Made after the others, they are restacked in the table's order; then the
  // fields go over the fraction bars.
  for (QWidget* control : controls_) control->raise();
  for (QLineEdit* field : area_->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
    field->raise();
  }
  QWidget* previous = nullptr;
  for (const std::string_view name : tutor_.kind().FocusOrder()) {
    QWidget* control = controls_[paraline::IndexOf(Table(), *paraline::FindNamed(Table(), name))];
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

void ExerciseWindow::Connect(const ControlRow& row, QWidget* control) {
  using paraline::Event;
  using paraline::What;
  const int index = static_cast<int>(paraline::IndexOf(Table(), row));
  switch (row.widget) {
    case Widget::Button:
      connect(static_cast<QPushButton*>(control), &QPushButton::clicked, this, [this, index] {
        Do(Event{index, What::Press});
      });
      control->installEventFilter(this);
      break;
    case Widget::Choice:
      // A choice is made when it becomes selected.
      connect(static_cast<QRadioButton*>(control), &QRadioButton::toggled, this,
              [this, index](bool checked) {
                if (checked) Do(Event{index, What::Choose});
              });
      break;
    case Widget::Field:
      connect(static_cast<QLineEdit*>(control), &QLineEdit::textChanged, this,
              [this, index](const QString& text) {
                Do(Event{index, What::Edit, ToText(text)});
              });
      control->installEventFilter(this);
      break;
    case Widget::List: {
      auto* box = static_cast<QComboBox*>(control);
      connect(box, &QComboBox::currentTextChanged, this, [this, index](const QString& text) {
        Do(Event{index, What::Edit, ToText(text)});
      });
      box->installEventFilter(this);
      box->lineEdit()->installEventFilter(this);
      break;
    }
    default:
      break;
  }
}

int ExerciseWindow::IndexOfControl(const QObject* control) const {
  // A list's line edit speaks for its list.
  if (qobject_cast<const QComboBox*>(control->parent()) != nullptr) control = control->parent();
  const auto found = std::find(controls_.begin(), controls_.end(), control);
  return found == controls_.end() ? -1 : static_cast<int>(found - controls_.begin());
}

bool ExerciseWindow::eventFilter(QObject* watched, QEvent* event) {
  using paraline::What;
  const int index = IndexOfControl(watched);
  if (index >= 0 && event->type() == QEvent::KeyPress) {
    // Return, Down and Up do what the session says of them.
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    const std::optional<What> which = !plain ? std::nullopt
                                      : key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                                          ? std::optional(What::Return)
                                      : key->key() == Qt::Key_Down ? std::optional(What::Down)
                                      : key->key() == Qt::Key_Up   ? std::optional(What::Up)
                                                                   : std::nullopt;
    if (which) {
      Do(paraline::Event{index, *which});
      if (tutor_.screen().keyTaken) return true;
    }
  }
  if (index >= 0 && event->type() == QEvent::MouseButtonPress) {
    Do(paraline::Event{index, What::Click});
  }
  return QMainWindow::eventFilter(watched, event);
}

QWidget* ExerciseWindow::Control(Role role) const {
  const int index = paraline::FindRole(Table(), role);
  return index < 0 ? nullptr : controls_[static_cast<std::size_t>(index)];
}

QColor ExerciseWindow::Ink() const {
  return palette().color(QPalette::WindowText);
}

void ExerciseWindow::changeEvent(QEvent* event) {
  if (event->type() == QEvent::PaletteChange) {
    for (QWidget* control : controls_) {
      auto* picture = qobject_cast<QLabel*>(control);
      if (picture == nullptr || picture->pixmap().isNull()) continue;
      const auto& row = Table()[static_cast<std::size_t>(IndexOfControl(picture))];
      LoadPicture(picture, paraline::DrawingOf(row), Ink(), true);
    }
  }
  QMainWindow::changeEvent(event);
}

void ExerciseWindow::OpenExercise(std::uint32_t number) {
  if (!exerciseControlsMade_) CreateExerciseControls();
  tutor_.Open(number);
  Render();
}

void ExerciseWindow::Do(const paraline::Event& event) {
  if (rendering_) return;
  // The exercise's controls are made when the first one is asked for.
  if (!exerciseControlsMade_ &&
      Table()[static_cast<std::size_t>(event.control)].role == Role::NewExercise) {
    CreateExerciseControls();
  }
  tutor_.Do(event);
  if (tutor_.screen().quitting) {
    close();
    return;
  }
  Render();
}

void ExerciseWindow::Render() {
  rendering_ = true;
  const paraline::Screen& screen = tutor_.screen();
  setWindowTitle(ToQString(paraline::TitleOf(screen)));
  for (const ControlRow& row : Table()) {
    QWidget* control = controls_[paraline::IndexOf(Table(), row)];
    if (control == nullptr) continue;
    RenderControl(row, control);
    if (paraline::CarriesStatement(Table(), row)) {
      control->setAccessibleDescription(ToQString(paraline::StatementDescription(screen)));
    }
  }
  rendering_ = false;
  QWidget* focus = screen.focus < 0 ? QApplication::focusWidget()
                                    : controls_[static_cast<std::size_t>(screen.focus)];
  if (screen.focus >= 0) focus->setFocus();
  if (screen.announcements != announced_ && announcer_ != nullptr) {
    announced_ = screen.announcements;
    announcer_->Say(ToQString(screen.announcement));
  }
  // A new message is seen along with where the keyboard is.
  if (screen.mascotShown && focus != nullptr && area_->isAncestorOf(focus)) BringIntoView(focus);
}

void ExerciseWindow::RenderMessage(const ControlRow& row, QLabel* bubble) {
  // A hint is longer than the bubble holds: it gets the mascot's whole place,
  // on a ground of its own, and the design's other controls stay where they are.
  const paraline::DesignLayout design = tutor_.kind().Design();
  const bool hint = tutor_.screen().messageIsHint;
  const paraline::DesignPlace& place = *paraline::FindNamed(design.places, row.name);
  const paraline::DesignPlace& mascot =
      design.places[static_cast<std::size_t>(paraline::FindRole(Table(), Role::Mascot))];
  const QRect wanted = hint ? QRect(mascot.x, mascot.y, mascot.width, mascot.height)
                            : QRect(place.x, place.y, place.width, place.height);
  if (bubble->geometry() != wanted) bubble->setGeometry(wanted);
  bubble->setAutoFillBackground(hint);
  bubble->setBackgroundRole(hint ? QPalette::Base : QPalette::Window);
  bubble->setFrameShape(hint ? QFrame::StyledPanel : QFrame::NoFrame);
  bubble->setMargin(hint ? 6 : 0);
}

void ExerciseWindow::RenderSolution(const ControlRow& row, QLabel* panel) {
  const paraline::WorkedSolution solution = paraline::SolutionOf(tutor_.screen());
  QString shown = "<h2>" + ToQString(solution.heading).toHtmlEscaped() + "</h2>";
  QString spoken;
  for (const paraline::SolutionLine& line : solution.lines) {
    shown += "<p>" + ToQString(line.shown).toHtmlEscaped() + "</p>";
    spoken += ToQString(line.spoken) + "\n";
  }
  if (panel->text() == shown) return;
  panel->setText(shown);
  // Read out whole as it is said, when the keyboard comes to it: fractions,
  // products and signs in words.
  panel->setAccessibleName(ToQString(solution.heading) + ".\n" + spoken.trimmed());
  const paraline::DesignPlace& place =
      *paraline::FindNamed(tutor_.kind().Design().places, row.name);
  panel->resize(place.width, panel->heightForWidth(place.width));
  // The design area grows to hold it, under everything else.
  constexpr int kMargin = 12;
  area_->setFixedHeight(
      std::max(tutor_.kind().Design().height, panel->geometry().bottom() + kMargin));
}

void ExerciseWindow::RenderControl(const ControlRow& row, QWidget* control) {
  const paraline::Screen& screen = tutor_.screen();
  const paraline::ControlView view = paraline::View(screen, row);
  const auto text = [&view] { return ToQString(view.text); };
  switch (row.widget) {
    case Widget::Picture: {
      auto* picture = static_cast<QLabel*>(control);
      if (view.shown) LoadPicture(picture, paraline::DrawingOf(row), Ink());
      if (row.role == Role::Figure) {
        picture->setAccessibleDescription(ToQString(paraline::FigureDescription(screen)));
      }
      break;
    }
    case Widget::Label:
    case Widget::FractionBar: {
      auto* label = static_cast<QLabel*>(control);
      if (!SameText(label->text(), view.text)) {
        label->setText(text());
        if (!label->wordWrap()) label->adjustSize();
      }
      break;
    }
    case Widget::Field: {
      auto* field = static_cast<QLineEdit*>(control);
      // Setting the text anew also forgets the field's undo history, so that
      // nothing of an earlier exercise comes back.
      if (!SameText(field->text(), view.text)) field->setText(text());
      field->setReadOnly(!view.enabled);
      break;
    }
    case Widget::List: {
      auto* box = static_cast<QComboBox*>(control);
      if (!SameText(box->currentText(), view.text)) {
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
    case Widget::Choice: {
      auto* choice = static_cast<QRadioButton*>(control);
      if (choice->isChecked() != view.checked) {
        // Radio buttons in a group refuse to be all unchecked unless let go of.
        choice->setAutoExclusive(false);
        choice->setChecked(view.checked);
        choice->setAutoExclusive(true);
      }
      break;
    }
    case Widget::Button:
      break;
    case Widget::Panel:
      if (view.shown) {
        RenderSolution(row, static_cast<QLabel*>(control));
      } else if (area_->height() != tutor_.kind().Design().height) {
        area_->setFixedHeight(tutor_.kind().Design().height);
      }
      break;
  }
  if (row.role == Role::Message) RenderMessage(row, static_cast<QLabel*>(control));
  control->setVisible(view.shown);
}
