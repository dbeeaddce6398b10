#include "exercise_window.h"

#include <QApplication>
#include <QCloseEvent>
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
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <cmath>
#include <optional>

#include "kinds/kinds.h"
#include "tutor/texts.h"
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

// The height of each line of a list's drop-down, at the design's size: the
// design's list of signs has shorter lines than its list of words.
int ItemHeight(const paraline::DesignPlace& place) {
  return place.height < 30 ? 20 : 23;
}

// The design is drawn smaller on a narrow screen, but its text never below
// this many device pixels: narrower than that, it scrolls.
constexpr double kReadablePixels = 12;

// The keys the session has a say in.
std::optional<paraline::What> KeyOf(const QKeyEvent& key) {
  using paraline::What;
  if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return What::Return;
    case Qt::Key_Down:
      return What::Down;
    case Qt::Key_Up:
      return What::Up;
    case Qt::Key_PageDown:
      return What::PageDown;
    case Qt::Key_PageUp:
      return What::PageUp;
    case Qt::Key_Left:
      return What::Left;
    case Qt::Key_Right:
      return What::Right;
    default:
      return std::nullopt;
  }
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
      // The wheel scrolls past a list: it never takes the keyboard, nor
      // changes the answer (see eventFilter).
      box->setFocusPolicy(Qt::StrongFocus);
      for (const paraline::Text& item : kind.ItemsOf(row)) box->addItem(ToQString(item));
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
  area_->setFont(font);
  const paraline::DesignLayout design = tutor_.kind().Design();
  area_->setFixedSize(design.width, design.height);
  scroll->setWidget(area_);
  setCentralWidget(scroll);
  scroll->installEventFilter(this);  // its size sets the design's scale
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

int ExerciseWindow::Scaled(int designPixels) const {
  return static_cast<int>(std::lround(designPixels * scale_));
}

QRect ExerciseWindow::Scaled(const paraline::DesignPlace& place) const {
  return {Scaled(place.x), Scaled(place.y), Scaled(place.width), Scaled(place.height)};
}

void ExerciseWindow::Place(const ControlRow& row, QWidget* control) {
  const paraline::DesignPlace& place =
      *paraline::FindNamed(tutor_.kind().Design().places, row.name);
  if (place.fontPixels != 0) {
    QFont own = area_->font();
    own.setPixelSize(std::max(1, Scaled(place.fontPixels)));
    control->setFont(own);
  }
  if (row.widget == Widget::FractionBar) {
    static_cast<QLabel*>(control)->setContentsMargins(0, Scaled(kFractionBarDrop), 0, 0);
  }
  if (row.widget == Widget::List) {
    auto* box = static_cast<QComboBox*>(control);
    for (int item = 0; item < box->count(); ++item) {
      box->setItemData(item, QSize(0, Scaled(ItemHeight(place))), Qt::SizeHintRole);
    }
  }
  control->move(Scaled(place.x), Scaled(place.y));
  if (place.width != 0) {
    control->resize(Scaled(place.width), Scaled(place.height));
  } else {
    control->adjustSize();
  }
}

void ExerciseWindow::FitToWidth() {
  const paraline::DesignLayout design = tutor_.kind().Design();
  const double floor =
      std::min(1.0, kReadablePixels / (paraline::kFontPixels * devicePixelRatioF()));
  // The design's height as it stands, the solution under it included.
  const double height = std::max<double>(design.height, area_->height() / scale_);
  double fit = std::min(1.0, static_cast<double>(scroll_->width()) / design.width);
  if (height * fit > scroll_->height()) {
    // The vertical scroll bar takes its share of the width.
    const int bar = scroll_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll_);
    fit = std::min(1.0, static_cast<double>(scroll_->width() - bar) / design.width);
  }
  const double scale = std::max(floor, fit);
  if (std::abs(scale - scale_) < 1e-3) return;
  scale_ = scale;
  QFont font = area_->font();
  font.setPixelSize(std::max(1, Scaled(paraline::kFontPixels)));
  area_->setFont(font);
  area_->setFixedSize(Scaled(design.width), Scaled(design.height));
  for (const ControlRow& row : Table()) {
    QWidget* control = controls_[paraline::IndexOf(Table(), row)];
    if (control == nullptr) continue;
    Place(row, control);
    auto* picture = qobject_cast<QLabel*>(control);
    if (row.widget == Widget::Picture && !picture->pixmap().isNull()) {
      LoadPicture(picture, paraline::DrawingOf(row), Ink(), true);
    }
  }
  // The message's place and the solution's height follow.
  for (const Role role : {Role::Message, Role::Solution}) {
    const int index = paraline::FindRole(Table(), role);
    auto* label = qobject_cast<QLabel*>(Control(role));
    if (label == nullptr) continue;
    const ControlRow& row = Table()[static_cast<std::size_t>(index)];
    if (role == Role::Message) {
      RenderMessage(row, label);
    } else if (paraline::View(tutor_.screen(), row).shown) {
      RenderSolution(row, label);
    }
  }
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
    Place(row, control);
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
      control->installEventFilter(this);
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
  if (watched == scroll_) {
    if (event->type() == QEvent::Resize) FitToWidth();
    return QMainWindow::eventFilter(watched, event);
  }
  const int index = IndexOfControl(watched);
  if (index < 0) return QMainWindow::eventFilter(watched, event);
  const Widget widget = Table()[static_cast<std::size_t>(index)].widget;
  switch (event->type()) {
    case QEvent::MouseButtonDblClick:
      // A double click on a button is one press of it: two hints at once,
      // or the correction under a finger, are never what the pupil meant.
      if (widget == Widget::Button) return true;
      break;
    case QEvent::KeyPress:
      // The keys of the session's table do what it says of them; the others
      // are Qt's.
      if (const std::optional<What> which = KeyOf(*static_cast<QKeyEvent*>(event))) {
        Do(paraline::Event{index, *which});
        if (tutor_.screen().keyTaken) return true;
      }
      break;
    case QEvent::MouseButtonPress:
      Do(paraline::Event{index, What::Click});
      break;
    case QEvent::Wheel:
      // Over a list the wheel scrolls the window, as anywhere else: it never
      // changes an answer.
      if (widget == Widget::List) {
        QApplication::sendEvent(scroll_->viewport(), event);
        return true;
      }
      break;
    case QEvent::FocusIn: {
      // Reached by Tab, an answer is not selected, so that the next key does
      // not overwrite it: the cursor stands at its end.
      const auto reason = static_cast<QFocusEvent*>(event)->reason();
      auto* edit = qobject_cast<QLineEdit*>(watched);
      if (auto* box = qobject_cast<QComboBox*>(watched)) edit = box->lineEdit();
      if (edit == nullptr || (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason)) {
        break;
      }
      watched->event(event);
      edit->deselect();
      edit->end(false);
      return true;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void ExerciseWindow::closeEvent(QCloseEvent* event) {
  if (!leaving_)
    Do(paraline::Event{paraline::FindRole(Table(), Role::Quit), paraline::What::Press});
  if (leaving_) {
    event->accept();
  } else {
    event->ignore();
  }
}

void ExerciseWindow::RenderQuestion() {
  using paraline::What;
  const auto asked = paraline::QuestionOf(tutor_.screen());
  if (question_ != nullptr && (!asked || asked->control != questionAsker_)) {
    question_->disconnect(this);
    question_->close();
    question_ = nullptr;
  }
  if (!asked || question_ != nullptr) return;
  question_ = new QMessageBox(QMessageBox::Question, windowTitle(), ToQString(asked->text),
                              QMessageBox::NoButton, this);
  question_->setObjectName(QStringLiteral("abandon"));
  question_->setAttribute(Qt::WA_DeleteOnClose);
  QPushButton* yes = question_->addButton(ToQString(asked->yes), QMessageBox::DestructiveRole);
  QPushButton* keep = question_->addButton(ToQString(asked->no), QMessageBox::RejectRole);
  // What a pupil does without reading keeps things as they are.
  question_->setDefaultButton(keep);
  question_->setEscapeButton(keep);
  const int asker = asked->control;
  questionAsker_ = asker;
  QMessageBox* box = question_;
  connect(box, &QMessageBox::finished, this, [this, box, yes, asker] {
    question_ = nullptr;  // answered: it closes, and deletes itself
    Do(paraline::Event{asker, box->clickedButton() == yes ? What::Confirm : What::Dismiss});
  });
  question_->open();
}

// The note beside an answer refused only for its typing, under the field,
// and read with it.
void ExerciseWindow::RenderNote(const ControlRow& row, QWidget* field) {
  const int index = static_cast<int>(paraline::IndexOf(Table(), row));
  const auto& notes = tutor_.screen().typingNotes;
  const QString note = static_cast<std::size_t>(index) < notes.size()
                           ? ToQString(notes[static_cast<std::size_t>(index)])
                           : QString();
  auto found = notes_.find(index);
  if (note.isEmpty() && found == notes_.end()) return;
  if (found == notes_.end()) {
    auto* label = new QLabel(field->parentWidget());
    label->setObjectName(
        QString::fromLatin1(row.name.data(), static_cast<qsizetype>(row.name.size())) + "-note");
    label->setAutoFillBackground(true);
    label->setBackgroundRole(QPalette::ToolTipBase);
    label->setForegroundRole(QPalette::ToolTipText);
    label->setMargin(2);
    found = notes_.emplace(index, label).first;
  }
  QLabel* label = found->second;
  if (label->text() != note) label->setText(note);
  label->adjustSize();
  label->move(field->x(), field->y() + field->height() + 2);
  label->raise();
  label->setVisible(!note.isEmpty() && field->isVisible());
  if (!paraline::CarriesStatement(Table(), row)) field->setAccessibleDescription(note);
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

void ExerciseWindow::OfferHelp(bool offered) {
  tutor_.OfferHelp(offered);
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
    leaving_ = true;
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
    if (row.widget == paraline::Widget::Field) RenderNote(row, control);
    if (paraline::CarriesStatement(Table(), row)) {
      const auto& notes = screen.typingNotes;
      const std::size_t at = paraline::IndexOf(Table(), row);
      const QString typing = at < notes.size() ? ToQString(notes[at]) : QString();
      const QString statement = ToQString(paraline::StatementDescription(screen));
      control->setAccessibleDescription(typing.isEmpty() ? statement : typing + "\n" + statement);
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
  RenderQuestion();
}

void ExerciseWindow::RenderMessage(const ControlRow& row, QLabel* bubble) {
  // A hint is longer than the bubble holds: it gets the mascot's whole place,
  // on a ground of its own, and the design's other controls stay where they are.
  const paraline::DesignLayout design = tutor_.kind().Design();
  const bool hint = tutor_.screen().messageIsHint;
  const paraline::DesignPlace& place = *paraline::FindNamed(design.places, row.name);
  const paraline::DesignPlace& mascot =
      design.places[static_cast<std::size_t>(paraline::FindRole(Table(), Role::Mascot))];
  const QRect wanted = Scaled(hint ? mascot : place);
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
  if (panel->text() != shown) {
    panel->setText(shown);
    // Read out whole as it is said, when the keyboard comes to it: fractions,
    // products and signs in words.
    panel->setAccessibleName(ToQString(solution.heading) + ".\n" + spoken.trimmed());
  }
  const paraline::DesignPlace& place =
      *paraline::FindNamed(tutor_.kind().Design().places, row.name);
  const int width = Scaled(place.width);
  if (panel->width() == width && panel->height() == panel->heightForWidth(width)) return;
  panel->resize(width, panel->heightForWidth(width));
  // The design area grows to hold it, under everything else.
  constexpr int kMargin = 12;
  area_->setFixedHeight(std::max(Scaled(tutor_.kind().Design().height),
                                 panel->geometry().bottom() + Scaled(kMargin)));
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
    case Widget::Button: {
      // A button may say what a second press does ("Masquer la correction").
      auto* button = static_cast<QPushButton*>(control);
      if (button->text() != text()) button->setText(text());
      break;
    }
    case Widget::Panel:
      if (view.shown) {
        RenderSolution(row, static_cast<QLabel*>(control));
      } else if (area_->height() != Scaled(tutor_.kind().Design().height)) {
        area_->setFixedHeight(Scaled(tutor_.kind().Design().height));
      }
      break;
  }
  if (row.role == Role::Message) RenderMessage(row, static_cast<QLabel*>(control));
  control->setVisible(view.shown);
}
