#include "lancer.h"

#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QtGlobal>
#include <algorithm>
#include <iterator>
#include <limits>
#include <vector>

#include "text.h"

using paraline::AnswerTexts;
using paraline::FeedbackCode;

namespace {

// The window is laid out on a fixed design area, scrolled when the screen is
// smaller; it is a little larger than the controls' extent so that none is cut.
constexpr QSize kDesignArea(920, 620);
const QStringList kFontFamilies{QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue")};
constexpr int kFontPixels = 16;
// Qt cuts a line edit's text at 32767 characters unless told otherwise; an
// answer is kept whole, however long.
constexpr int kNoLengthLimit = std::numeric_limits<int>::max();

enum class Kind { Picture, Label, FractionBar, Field, Button, Combo, Radio };

// The fields stand over the fraction bars, so only the strip of underscores
// between numerator and denominator shows; Comic Neue draws its underscore
// higher than the design font, so the bar is pushed down into that strip.
constexpr int kFractionBarDrop = 5;

// One control of the window. A label with no size takes the size of its text;
// fontPixels 0 keeps the window's font. The accessible name tells a screen
// reader what an empty field is for; a control without one is read by its text.
struct ControlRow {
  Kind kind;
  const char* name;
  int x, y, width, height;
  const char* text;
  int fontPixels;
  bool startsVisible;
  const char* accessibleName;
};

// In stacking order: a later control is drawn over an earlier one.
constexpr ControlRow kControls[] = {
    {Kind::Picture, "Image1", 56, 40, 241, 217, "", 0, false, "Figure"},
    {Kind::Picture, "Image2", 56, 37, 241, 220, "", 0, false, "Figure"},
    {Kind::Label, "Noms1", 52, 48, 0, 0, "", 13, true, ""},
    {Kind::Label, "Noms2", 182, 105, 0, 0, "", 13, true, ""},
    {Kind::Label, "Noms3", 55, 160, 0, 0, "", 13, true, ""},
    {Kind::Label, "Noms4", 275, 180, 0, 0, "", 13, true, ""},
    {Kind::Label, "Noms5", 55, 240, 0, 0, "", 13, true, ""},
    {Kind::Label, "Noms6", 135, 40, 0, 0, "", 13, true, ""},
    {Kind::Label, "Noms7", 100, 89, 0, 0, "", 13, true, ""},
    {Kind::Label, "consigne1", 56, 283, 0, 0, "Dans la figure ci-dessus, on donne :", 0, false, ""},
    {Kind::Label, "consigne2", 56, 315, 0, 0, " ", 0, true, ""},
    {Kind::Label, "consigne3", 56, 347, 0, 0, "", 0, true, ""},
    {Kind::Label, "consigne4", 56, 379, 0, 0, "", 0, true, ""},
    {Kind::Picture, "trigos", 48, 416, 265, 201, "", 0, false, "Mascotte"},
    {Kind::Label, "speech", 69, 432, 147, 101, "", 0, true, ""},
    {Kind::Button, "demarrer", 344, 40, 145, 33, "Nouvelle consigne", 0, true, ""},
    {Kind::Button, "quitter", 616, 40, 145, 33, "Quitter", 0, true, ""},
    // Step 1: the two triples of aligned points.
    {Kind::Field, "Edit1", 344, 88, 25, 31, "", 0, false,
     "Étape 1, premier alignement : premier point"},
    {Kind::Label, "Label1", 376, 96, 0, 0, ",", 21, false, ""},
    {Kind::Field, "Edit2", 384, 88, 25, 31, "", 0, false,
     "Étape 1, premier alignement : deuxième point"},
    {Kind::Label, "Label2", 416, 96, 0, 0, "et", 0, false, ""},
    {Kind::Field, "Edit3", 440, 88, 25, 31, "", 0, false,
     "Étape 1, premier alignement : troisième point"},
    {Kind::Label, "Label3", 472, 96, 0, 0, "sont alignés dans le même ordre que le sont", 0, false,
     ""},
    {Kind::Field, "Edit4", 792, 88, 25, 31, "", 0, false,
     "Étape 1, second alignement : premier point"},
    {Kind::Label, "Label4", 824, 96, 0, 0, ",", 21, false, ""},
    {Kind::Field, "Edit5", 832, 88, 25, 31, "", 0, false,
     "Étape 1, second alignement : deuxième point"},
    {Kind::Label, "Label5", 864, 96, 0, 0, "et", 0, false, ""},
    {Kind::Field, "Edit6", 888, 88, 25, 31, "", 0, false,
     "Étape 1, second alignement : troisième point"},
    {Kind::Button, "Button0", 784, 144, 81, 25, "valider", 0, false, "Valider l'étape 1"},
    // Step 2: the two ratios, each numerator over its denominator.
    {Kind::Label, "Label6", 336, 192, 0, 0, "Comparons", 0, false, ""},
    {Kind::Field, "Edit7", 426, 168, 41, 31, "", 0, false,
     "Étape 2 : numérateur du premier rapport"},
    {Kind::FractionBar, "Label7", 422, 184, 0, 0, "_____", 0, false, "barre de fraction"},
    {Kind::Field, "Edit8", 426, 208, 41, 31, "", 0, false,
     "Étape 2 : dénominateur du premier rapport"},
    {Kind::Label, "Label8", 480, 192, 0, 0, "et", 0, false, ""},
    {Kind::Field, "Edit9", 506, 168, 41, 31, "", 0, false,
     "Étape 2 : numérateur du second rapport"},
    {Kind::FractionBar, "Label9", 502, 184, 0, 0, "_____", 0, false, "barre de fraction"},
    {Kind::Field, "Edit10", 506, 208, 41, 31, "", 0, false,
     "Étape 2 : dénominateur du second rapport"},
    {Kind::Button, "Button1", 784, 192, 81, 25, "valider", 0, false, "Valider l'étape 2"},
    // Step 3: two rows of segment x segment = number x number = product.
    {Kind::Field, "Edit11", 338, 248, 41, 31, "", 0, false,
     "Étape 3, premier produit : premier segment"},
    {Kind::Label, "Label10", 386, 254, 0, 0, "x", 0, false, ""},
    {Kind::Field, "Edit12", 402, 248, 41, 31, "", 0, false,
     "Étape 3, premier produit : second segment"},
    {Kind::Label, "Label11", 450, 256, 0, 0, "=", 0, false, ""},
    {Kind::Field, "Edit13", 464, 248, 56, 31, "", 0, false,
     "Étape 3, premier produit : première longueur"},
    {Kind::Label, "Label12", 524, 254, 0, 0, "x", 0, false, ""},
    {Kind::Field, "Edit14", 536, 248, 56, 31, "", 0, false,
     "Étape 3, premier produit : seconde longueur"},
    {Kind::Label, "Label13", 602, 256, 0, 0, "=", 0, false, ""},
    {Kind::Field, "Edit15", 618, 248, 70, 31, "", 0, false, "Étape 3, premier produit : résultat"},
    {Kind::Field, "Edit16", 338, 304, 41, 31, "", 0, false,
     "Étape 3, second produit : premier segment"},
    {Kind::Label, "Label14", 386, 308, 0, 0, "x", 0, false, ""},
    {Kind::Field, "Edit17", 402, 304, 41, 31, "", 0, false,
     "Étape 3, second produit : second segment"},
    {Kind::Label, "Label15", 450, 312, 0, 0, "=", 0, false, ""},
    {Kind::Field, "Edit18", 464, 304, 56, 31, "", 0, false,
     "Étape 3, second produit : première longueur"},
    {Kind::Label, "Label16", 525, 310, 0, 0, "x", 0, false, ""},
    {Kind::Field, "Edit19", 536, 304, 56, 31, "", 0, false,
     "Étape 3, second produit : seconde longueur"},
    {Kind::Label, "Label17", 602, 312, 0, 0, "=", 0, false, ""},
    {Kind::Field, "Edit20", 618, 304, 70, 31, "", 0, false, "Étape 3, second produit : résultat"},
    {Kind::Button, "Button2", 784, 304, 81, 25, "valider", 0, false, "Valider l'étape 3"},
    // Step 4: the two ratios again, with the sign between them.
    {Kind::Label, "Label18", 338, 376, 0, 0, "Donc", 0, false, ""},
    {Kind::Field, "Edit21", 394, 352, 41, 31, "", 0, false,
     "Étape 4 : numérateur du premier quotient"},
    {Kind::FractionBar, "Label19", 390, 368, 0, 0, "_____", 0, false, "barre de fraction"},
    {Kind::Field, "Edit22", 394, 392, 41, 31, "", 0, false,
     "Étape 4 : dénominateur du premier quotient"},
    {Kind::Combo, "Box1", 442, 371, 39, 28, "", 0, false,
     "Étape 4 : signe entre les deux quotients"},
    {Kind::Field, "Edit23", 490, 352, 41, 31, "", 0, false,
     "Étape 4 : numérateur du second quotient"},
    {Kind::FractionBar, "Label20", 486, 368, 0, 0, "_____", 0, false, "barre de fraction"},
    {Kind::Field, "Edit24", 490, 392, 41, 31, "", 0, false,
     "Étape 4 : dénominateur du second quotient"},
    {Kind::Button, "Button3", 784, 376, 81, 25, "valider", 0, false, "Valider l'étape 4"},
    // The choice about the converse, then step 5: the conclusion.
    {Kind::Radio, "RadioButton1", 338, 531, 471, 33,
     "Je peux utiliser la réciproque du théorème de Thalès", 0, false, ""},
    {Kind::Radio, "RadioButton2", 338, 571, 471, 33,
     "Je ne peux pas utiliser la réciproque du théorème de Thalès", 0, false, ""},
    {Kind::Label, "Label21", 354, 440, 0, 0, "", 0, false, ""},
    {Kind::Field, "Edit25", 362, 480, 51, 31, "", 0, false, "Étape 5 : première droite"},
    {Kind::Label, "Label22", 416, 488, 0, 0, "et", 0, false, ""},
    {Kind::Field, "Edit26", 435, 480, 51, 31, "", 0, false, "Étape 5 : seconde droite"},
    {Kind::Combo, "Box2", 490, 480, 105, 31, "", 0, false,
     "Étape 5 : sont ou ne sont pas parallèles"},
    {Kind::Label, "Label23", 602, 488, 0, 0, "parallèles", 0, false, ""},
    {Kind::Button, "Button4", 784, 480, 81, 25, "valider", 0, false, "Valider l'étape 5"},
};

// The answer rows that show and hide together, by index into the control
// tables. Step 3 has two rows of fields; the other steps one.
struct FieldRun {
  std::uint8_t firstField, lastField, firstLabel, lastLabel;
};
struct StepGroup {
  FieldRun run;
  FieldRun secondRun;  // all zero when the step has one row
};
constexpr std::array<StepGroup, 5> kStepGroups{{
    {{1, 6, 1, 5}, {}},
    {{7, 10, 6, 9}, {}},
    {{11, 15, 10, 13}, {16, 20, 14, 17}},
    {{21, 24, 18, 20}, {}},
    {{25, 26, 21, 23}, {}},
}};

// Which point-letter label stands beside each point P0 to P4, by figure.
constexpr int kLetterLabels[2][5] = {{1, 2, 3, 4, 5}, {7, 1, 6, 4, 5}};

// Tab moves through the visible controls in this order.
constexpr const char* kFocusOrder[] = {
    "demarrer",     "quitter",      "Edit7",   "Edit8",   "Edit9",  "Edit10", "Button1",
    "Edit11",       "Edit12",       "Edit13",  "Edit14",  "Edit15", "Edit16", "Edit17",
    "Edit18",       "Edit19",       "Edit20",  "Button2", "Edit21", "Edit22", "Edit23",
    "Edit24",       "Box1",         "Button3", "Edit25",  "Edit26", "Box2",   "Button4",
    "RadioButton1", "RadioButton2", "Edit1",   "Edit2",   "Edit3",  "Edit4",  "Edit5",
    "Edit6",        "Button0"};

// The answer fields of a step, by index into AnswerFields.
std::vector<std::size_t> FieldsOf(int step) {
  std::vector<std::size_t> fields;
  const StepGroup& group = kStepGroups[static_cast<std::size_t>(step - 1)];
  for (const FieldRun& run : {group.run, group.secondRun}) {
    for (std::size_t i = run.firstField; i != 0 && i <= run.lastField; ++i) fields.push_back(i);
  }
  return fields;
}

QString ToQString(std::u32string_view text) {
  return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

void SetCaption(QLabel* label, const QString& text) {
  label->setText(text);
  label->adjustSize();
}

// Pictures are 1-bit black-on-white drawings: white shows the window through,
// and the drawing is scaled down into its control, top-left, keeping its shape.
// Loaded when first shown, to keep start-up light.
void ShowPicture(QLabel* picture, const QString& resource) {
  if (picture->pixmap().isNull()) {
    QImage image(resource);
    for (int i = 0; i < image.colorCount(); ++i) {
      if (image.color(i) == qRgb(255, 255, 255)) image.setColor(i, qRgba(0, 0, 0, 0));
    }
    const qreal ratio = picture->devicePixelRatioF();
    QPixmap pixmap = QPixmap::fromImage(
        image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .scaled(picture->size() * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(ratio);
    picture->setPixmap(pixmap);
  }
  picture->show();
}

// The item of the list that the box shows, whether picked or typed to the
// letter; -1 when its text is no item.
int SelectedItemIndex(const QComboBox& box) {
  for (int i = 0; i < box.count(); ++i) {
    if (box.itemText(i) == box.currentText()) return i;
  }
  return -1;
}

// The height of each line of a list's drop-down.
constexpr int kBox1ItemHeight = 20;
constexpr int kBox2ItemHeight = 23;
void SetItemHeight(QComboBox& box, int height) {
  for (int i = 0; i < box.count(); ++i) box.setItemData(i, QSize(0, height), Qt::SizeHintRole);
}

template <typename Control>
Control* Named(const QWidget* parent, const QString& name) {
  auto* control = parent->findChild<Control*>(name);
  Q_ASSERT(control != nullptr);
  return control;
}

}  // namespace

Tfm::Tfm(paraline::Draw draw, QWidget* parent) : QMainWindow(parent), draw_(std::move(draw)) {
  setObjectName(QStringLiteral("fm"));
  SetUpWindow();
  CreateControls(true);
  for (int i = 1; i < static_cast<int>(Noms.size()); ++i) {
    Noms[static_cast<std::size_t>(i)] = Named<QLabel>(area_, QStringLiteral("Noms%1").arg(i));
  }
  consigne2 = Named<QLabel>(area_, QStringLiteral("consigne2"));
  consigne3 = Named<QLabel>(area_, QStringLiteral("consigne3"));
  consigne4 = Named<QLabel>(area_, QStringLiteral("consigne4"));
  speech = Named<QLabel>(area_, QStringLiteral("speech"));
  speech->setWordWrap(true);
  demarrer = Named<QPushButton>(area_, QStringLiteral("demarrer"));
  quitter = Named<QPushButton>(area_, QStringLiteral("quitter"));
  connect(demarrer, &QPushButton::clicked, this, &Tfm::demarrerClick);
  connect(quitter, &QPushButton::clicked, this, &Tfm::quitterClick);
  // A keyboard user starts where every exercise starts.
  demarrer->setFocus();
}

void Tfm::SetUpWindow() {
  setWindowTitle(QStringLiteral("PARALINE"));
  // Reading the icon starts Qt's image readers: done once the window is up.
  QTimer::singleShot(0, this,
                     [this] { setWindowIcon(QIcon(QStringLiteral(":/assets/icon.png"))); });
  QFont font;
  font.setFamilies(kFontFamilies);
  font.setPixelSize(kFontPixels);
  setFont(font);
  if (!kFontFamilies.contains(QFontInfo(font).family())) {
    qWarning(
        "PARALINE: neither Comic Sans MS nor Comic Neue is installed, so the text is shown "
        "in another font; install fonts-comic-neue.");
  }
  move(200, 172);
  resize(633, 418);

  auto* scroll = new QScrollArea(this);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes from control to control
  area_ = new QWidget;
  area_->setFixedSize(kDesignArea);
  scroll->setWidget(area_);
  setCentralWidget(scroll);
}

void Tfm::CreateControls(bool visibleAtStart) {
  for (const ControlRow& row : kControls) {
    if (row.startsVisible != visibleAtStart) continue;
    const QString text = QString::fromUtf8(row.text);
    QWidget* control = nullptr;
    switch (row.kind) {
      case Kind::Picture:
      case Kind::Label:
      case Kind::FractionBar: {
        auto* label = new QLabel(text, area_);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        if (row.kind == Kind::FractionBar) label->setContentsMargins(0, kFractionBarDrop, 0, 0);
        control = label;
        break;
      }
      case Kind::Field: {
        auto* field = new QLineEdit(area_);
        field->setMaxLength(kNoLengthLimit);
        control = field;
        break;
      }
      case Kind::Button:
        control = new QPushButton(text, area_);
        break;
      case Kind::Combo: {
        auto* box = new QComboBox(area_);
        box->setEditable(true);
        // Typed text is an answer, never a new item of the list.
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(kNoLengthLimit);
        control = box;
        break;
      }
      case Kind::Radio:
        control = new QRadioButton(text, area_);
        break;
    }
    control->setObjectName(QString::fromLatin1(row.name));
    control->setAccessibleName(QString::fromUtf8(row.accessibleName));
    if (row.fontPixels != 0) {
      QFont own = font();
      own.setPixelSize(row.fontPixels);
      control->setFont(own);
    }
    control->move(row.x, row.y);
    if (row.width != 0) {
      control->resize(row.width, row.height);
    } else {
      control->adjustSize();
    }
    control->setVisible(row.startsVisible);
  }
}

void Tfm::CreateExerciseControls() {
  CreateControls(false);
  // Made after the others, they are restacked in the table's order; then the
  // fields go over the fraction bars.
  for (const ControlRow& row : kControls) {
    Named<QWidget>(area_, QString::fromLatin1(row.name))->raise();
  }
  for (QLineEdit* field : area_->findChildren<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly)) {
    field->raise();
  }
  Image1 = Named<QLabel>(area_, QStringLiteral("Image1"));
  Image2 = Named<QLabel>(area_, QStringLiteral("Image2"));
  consigne1 = Named<QLabel>(area_, QStringLiteral("consigne1"));
  trigos = Named<QLabel>(area_, QStringLiteral("trigos"));
  Box1 = Named<QComboBox>(area_, QStringLiteral("Box1"));
  Box2 = Named<QComboBox>(area_, QStringLiteral("Box2"));
  for (const paraline::Text& word : paraline::kConclusionWords) Box2->addItem(ToQString(word));
  SetItemHeight(*Box2, kBox2ItemHeight);
  Box2->setCurrentIndex(-1);
  RadioButton1 = Named<QRadioButton>(area_, QStringLiteral("RadioButton1"));
  RadioButton2 = Named<QRadioButton>(area_, QStringLiteral("RadioButton2"));
  FormCreate();
  ConnectHandlers();
}

void Tfm::FormCreate() {
  // The generator was seeded when draw_ was made, once for the run.
  for (const paraline::Text& sign : paraline::kComparisonSigns) Box1->addItem(ToQString(sign));
  SetItemHeight(*Box1, kBox1ItemHeight);
  Box1->setCurrentIndex(-1);
  for (int i = 1; i < static_cast<int>(AnswerFields.size()); ++i) {
    AnswerFields[static_cast<std::size_t>(i)] =
        Named<QLineEdit>(this, QStringLiteral("Edit%1").arg(i));
  }
  for (int i = 1; i < static_cast<int>(StepLabels.size()); ++i) {
    StepLabels[static_cast<std::size_t>(i)] = Named<QLabel>(this, QStringLiteral("Label%1").arg(i));
  }
  for (int i = 1; i < static_cast<int>(ValidateButtons.size()); ++i) {
    ValidateButtons[static_cast<std::size_t>(i)] =
        Named<QPushButton>(this, QStringLiteral("Button%1").arg(i - 1));
  }
}

void Tfm::ConnectHandlers() {
  const std::array<void (Tfm::*)(), 6> buttonHandlers{nullptr,
                                                      &Tfm::Button0Click,
                                                      &Tfm::Button1Click,
                                                      &Tfm::Button2Click,
                                                      &Tfm::Button3Click,
                                                      &Tfm::Button4Click};
  for (std::size_t i = 1; i < ValidateButtons.size(); ++i) {
    connect(ValidateButtons[i], &QPushButton::clicked, this, buttonHandlers[i]);
  }
  // A choice's handler runs when it becomes selected, never when the program
  // clears it.
  connect(RadioButton1, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RadioButton1Click();
  });
  connect(RadioButton2, &QRadioButton::toggled, this, [this](bool checked) {
    if (checked) RadioButton2Click();
  });
  for (std::size_t i = 1; i < AnswerFields.size(); ++i) {
    connect(AnswerFields[i], &QLineEdit::textChanged, this, &Tfm::Edit9Change);
    AnswerFields[i]->installEventFilter(this);
  }

  // Return or Enter in a step's field or list presses that step's button. A
  // push button outside a dialog has no default behaviour, so it is wired here.
  for (int step = 1; step <= 5; ++step) {
    const auto press = [this, step] { PressValidate(step); };
    for (std::size_t field : FieldsOf(step)) {
      connect(AnswerFields[field], &QLineEdit::returnPressed, this, press);
    }
    if (QComboBox* list = ListOf(step)) {
      connect(list->lineEdit(), &QLineEdit::returnPressed, this, press);
    }
  }
  QWidget* previous = nullptr;
  for (const char* name : kFocusOrder) {
    auto* control = findChild<QWidget*>(QString::fromLatin1(name));
    if (previous != nullptr) setTabOrder(previous, control);
    previous = control;
  }
}

void Tfm::PressValidate(int step) {
  QPushButton* button = ValidateButtons[static_cast<std::size_t>(step)];
  if (button->isVisible()) button->click();
}

bool Tfm::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) Edit9Change();
  return QMainWindow::eventFilter(watched, event);
}

void Tfm::demarrerClick() {
  if (AnswerFields[1] == nullptr) CreateExerciseControls();
  ResetExercise();
  NewExercise();
}

void Tfm::quitterClick() {
  close();
}

void Tfm::ResetExercise() {
  for (std::size_t i = 1; i < AnswerFields.size(); ++i) AnswerFields[i]->clear();
  for (QComboBox* box : {Box1, Box2}) {
    box->setCurrentIndex(-1);
    box->clearEditText();
  }
  for (int step = 1; step <= 5; ++step) ShowStep(step, false);
  ShowChoice(false);
  // Radio buttons in a group refuse to be all unchecked unless let go of first.
  for (QRadioButton* choice : {RadioButton1, RadioButton2}) {
    choice->setAutoExclusive(false);
    choice->setChecked(false);
    choice->setAutoExclusive(true);
  }
}

void Tfm::NewExercise() {
  const paraline::Exercise exercise = paraline::DrawExercise(draw_);
  ExerciseState_ = exercise.state;
  ShowFigure(paraline::FigureOf(ExerciseState_));
  consigne1->show();
  SetCaption(consigne2, ToQString(exercise.statement.consigne2));
  SetCaption(consigne3, ToQString(exercise.statement.consigne3));
  SetCaption(consigne4, ToQString(exercise.statement.consigne4));
  ShowStep(1, true);
  AnswerFields[1]->setFocus();
}

void Tfm::ShowFigure(int figure) {
  QLabel* picture = figure == 1 ? Image1 : Image2;
  ShowPicture(picture, figure == 1 ? QStringLiteral(":/assets/figure1.png")
                                   : QStringLiteral(":/assets/figure2.png"));
  (figure == 1 ? Image2 : Image1)->hide();
  // What the drawing shows, for a pupil who cannot see it: the order of the
  // points on each line is what step 1 asks about.
  const auto letter = [this](std::size_t point) {
    return ToQString(std::u32string_view(&ExerciseState_.PointLetters[point], 1));
  };
  const std::size_t middle = figure == 1 ? 1 : 0;  // P0 is the vertex or lies between
  const std::size_t start = figure == 1 ? 0 : 1;
  picture->setAccessibleDescription(
      QStringLiteral("Deux droites sécantes en %1. Sur l'une, les points %2, %3 et %4 dans cet "
                     "ordre ; sur l'autre, les points %5, %6 et %7 dans cet ordre. Les segments "
                     "[%8%9] et [%10%11] sont tracés.")
          .arg(letter(0), letter(start), letter(middle), letter(3), letter(start == 0 ? 0 : 2),
               letter(start == 0 ? 2 : 0), letter(4), letter(1), letter(2))
          .arg(letter(3), letter(4)));
  const auto& labels = kLetterLabels[figure - 1];
  for (int label = 1; label < static_cast<int>(Noms.size()); ++label) {
    const auto* used = std::find(std::begin(labels), std::end(labels), label);
    QLabel* noms = Noms[static_cast<std::size_t>(label)];
    if (used == std::end(labels)) {
      noms->hide();
    } else {
      const auto point = static_cast<std::size_t>(used - std::begin(labels));
      SetCaption(noms, ToQString(std::u32string_view(&ExerciseState_.PointLetters[point], 1)));
      noms->show();
    }
  }
}

void Tfm::ShowButton(int index, bool visible) {
  ValidateButtons[static_cast<std::size_t>(index)]->setVisible(visible);
}

void Tfm::ShowRange(std::uint8_t firstField, std::uint8_t lastField, std::uint8_t firstLabel,
                    std::uint8_t lastLabel, bool visible) {
  for (int i = firstField; i <= lastField; ++i) {
    AnswerFields[static_cast<std::size_t>(i)]->setVisible(visible);
  }
  for (int i = firstLabel; i <= lastLabel; ++i) {
    StepLabels[static_cast<std::size_t>(i)]->setVisible(visible);
  }
}

void Tfm::ShowStep(int step, bool visible) {
  const StepGroup& group = kStepGroups[static_cast<std::size_t>(step - 1)];
  for (const FieldRun& run : {group.run, group.secondRun}) {
    if (run.firstField != 0) {
      ShowRange(run.firstField, run.lastField, run.firstLabel, run.lastLabel, visible);
    }
  }
  ShowButton(step, visible);
  if (QComboBox* list = ListOf(step)) list->setVisible(visible);
}

QComboBox* Tfm::ListOf(int step) const {
  return step == 4 ? Box1 : step == 5 ? Box2 : nullptr;
}

void Tfm::ShowChoice(bool visible) {
  RadioButton1->setVisible(visible);
  RadioButton2->setVisible(visible);
}

void Tfm::ShowFeedback(FeedbackCode code) {
  const paraline::Feedback& feedback = paraline::FeedbackFor(code);
  ShowPicture(trigos, QStringLiteral(":/assets/mascot.png"));
  if (!feedback.leadIn.empty()) SetCaption(StepLabels[21], ToQString(feedback.leadIn));
  if (feedback.shownStep != 0) ShowStep(feedback.shownStep, true);
  if (feedback.showsChoice) ShowChoice(true);
  if (feedback.hiddenButton != 0) ShowButton(feedback.hiddenButton, false);
  if (feedback.hidesChoice) ShowChoice(false);
  speech->setText(ToQString(feedback.message));
  // The keyboard follows the exercise to what has just been revealed.
  if (feedback.shownStep != 0) {
    AnswerFields[FieldsOf(feedback.shownStep).front()]->setFocus();
  } else if (feedback.showsChoice) {
    RadioButton1->setFocus();
  }
}

void Tfm::Edit9Change() {
  trigos->hide();
  speech->clear();
}

AnswerTexts Tfm::ReadAnswers(int step) const {
  AnswerTexts texts;
  for (std::size_t i : FieldsOf(step)) texts[i] = paraline::ToText(AnswerFields[i]->text());
  return texts;
}

void Tfm::Button0Click() {
  ShowFeedback(paraline::Step1Verdict(ReadAnswers(1), ExerciseState_));
}

void Tfm::Button1Click() {
  ShowFeedback(paraline::Step2Verdict(ReadAnswers(2), ExerciseState_));
}

void Tfm::Button2Click() {
  ShowFeedback(paraline::Step3Verdict(ReadAnswers(3), ExerciseState_));
}

void Tfm::Button3Click() {
  ShowFeedback(paraline::Step4Verdict(ReadAnswers(4), paraline::ToText(Box1->currentText()),
                                      ExerciseState_));
}

void Tfm::RadioButton1Click() {
  ShowFeedback(paraline::CanUseConverseVerdict(ExerciseState_));
}

void Tfm::RadioButton2Click() {
  ShowFeedback(paraline::CannotUseConverseVerdict(ExerciseState_));
}

void Tfm::Button4Click() {
  ShowFeedback(paraline::Step5Verdict(ReadAnswers(5), SelectedItemIndex(*Box2), ExerciseState_));
}
