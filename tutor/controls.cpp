#include "controls.h"

namespace paraline {

const std::array<ControlRow, 75> kControls{{
    {Kind::Picture, "Image1", U"", U"Figure", Shows::Figure1, 1, 0, Takes::Nothing},
    {Kind::Picture, "Image2", U"", U"Figure", Shows::Figure2, 2, 0, Takes::Nothing},
    {Kind::Label, "Noms1", U"", U"", Shows::Letter, 1, 0, Takes::Nothing},
    {Kind::Label, "Noms2", U"", U"", Shows::Letter, 2, 0, Takes::Nothing},
    {Kind::Label, "Noms3", U"", U"", Shows::Letter, 3, 0, Takes::Nothing},
    {Kind::Label, "Noms4", U"", U"", Shows::Letter, 4, 0, Takes::Nothing},
    {Kind::Label, "Noms5", U"", U"", Shows::Letter, 5, 0, Takes::Nothing},
    {Kind::Label, "Noms6", U"", U"", Shows::Letter, 6, 0, Takes::Nothing},
    {Kind::Label, "Noms7", U"", U"", Shows::Letter, 7, 0, Takes::Nothing},
    {Kind::Label, "consigne1", U"Dans la figure ci-dessus, on donne :", U"", Shows::WithExercise, 1,
     0, Takes::Nothing},
    {Kind::Label, "consigne2", U" ", U"", Shows::Always, 2, 0, Takes::Nothing},
    {Kind::Label, "consigne3", U"", U"", Shows::Always, 3, 0, Takes::Nothing},
    {Kind::Label, "consigne4", U"", U"", Shows::Always, 4, 0, Takes::Nothing},
    {Kind::Picture, "trigos", U"", U"Mascotte", Shows::Mascot, 0, 0, Takes::Nothing},
    {Kind::Label, "speech", U"", U"", Shows::Always, 0, 0, Takes::Nothing},
    {Kind::Button, "demarrer", U"Nouvelle consigne", U"", Shows::Always, 0, 0, Takes::Nothing},
    {Kind::Button, "quitter", U"Quitter", U"", Shows::Always, 0, 0, Takes::Nothing},
    // Step 1: the two triples of aligned points.
    {Kind::Field, "Edit1", U"", U"Étape 1, premier alignement : premier point", Shows::StepRow, 1,
     1, Takes::PointLetter},
    {Kind::Label, "Label1", U",", U"", Shows::StepRow, 1, 1, Takes::Nothing},
    {Kind::Field, "Edit2", U"", U"Étape 1, premier alignement : deuxième point", Shows::StepRow, 2,
     1, Takes::PointLetter},
    {Kind::Label, "Label2", U"et", U"", Shows::StepRow, 2, 1, Takes::Nothing},
    {Kind::Field, "Edit3", U"", U"Étape 1, premier alignement : troisième point", Shows::StepRow, 3,
     1, Takes::PointLetter},
    {Kind::Label, "Label3", U"sont alignés dans le même ordre que le sont", U"", Shows::StepRow, 3,
     1, Takes::Nothing},
    {Kind::Field, "Edit4", U"", U"Étape 1, second alignement : premier point", Shows::StepRow, 4, 1,
     Takes::PointLetter},
    {Kind::Label, "Label4", U",", U"", Shows::StepRow, 4, 1, Takes::Nothing},
    {Kind::Field, "Edit5", U"", U"Étape 1, second alignement : deuxième point", Shows::StepRow, 5,
     1, Takes::PointLetter},
    {Kind::Label, "Label5", U"et", U"", Shows::StepRow, 5, 1, Takes::Nothing},
    {Kind::Field, "Edit6", U"", U"Étape 1, second alignement : troisième point", Shows::StepRow, 6,
     1, Takes::PointLetter},
    {Kind::Button, "Button0", U"valider", U"Valider l'étape 1", Shows::StepButton, 1, 1,
     Takes::Nothing},
    // Step 2: the two ratios, each numerator over its denominator.
    {Kind::Label, "Label6", U"Comparons", U"", Shows::StepRow, 6, 2, Takes::Nothing},
    {Kind::Field, "Edit7", U"", U"Étape 2 : numérateur du premier rapport", Shows::StepRow, 7, 2,
     Takes::SegmentName},
    {Kind::FractionBar, "Label7", U"_____", U"barre de fraction", Shows::StepRow, 7, 2,
     Takes::Nothing},
    {Kind::Field, "Edit8", U"", U"Étape 2 : dénominateur du premier rapport", Shows::StepRow, 8, 2,
     Takes::SegmentName},
    {Kind::Label, "Label8", U"et", U"", Shows::StepRow, 8, 2, Takes::Nothing},
    {Kind::Field, "Edit9", U"", U"Étape 2 : numérateur du second rapport", Shows::StepRow, 9, 2,
     Takes::SegmentName},
    {Kind::FractionBar, "Label9", U"_____", U"barre de fraction", Shows::StepRow, 9, 2,
     Takes::Nothing},
    {Kind::Field, "Edit10", U"", U"Étape 2 : dénominateur du second rapport", Shows::StepRow, 10, 2,
     Takes::SegmentName},
    {Kind::Button, "Button1", U"valider", U"Valider l'étape 2", Shows::StepButton, 2, 2,
     Takes::Nothing},
    // Step 3: two rows of segment x segment = number x number = product.
    {Kind::Field, "Edit11", U"", U"Étape 3, premier produit : premier segment", Shows::StepRow, 11,
     3, Takes::SegmentName},
    {Kind::Label, "Label10", U"x", U"", Shows::StepRow, 10, 3, Takes::Nothing},
    {Kind::Field, "Edit12", U"", U"Étape 3, premier produit : second segment", Shows::StepRow, 12,
     3, Takes::SegmentName},
    {Kind::Label, "Label11", U"=", U"", Shows::StepRow, 11, 3, Takes::Nothing},
    {Kind::Field, "Edit13", U"", U"Étape 3, premier produit : première longueur", Shows::StepRow,
     13, 3, Takes::WholeNumber},
    {Kind::Label, "Label12", U"x", U"", Shows::StepRow, 12, 3, Takes::Nothing},
    {Kind::Field, "Edit14", U"", U"Étape 3, premier produit : seconde longueur", Shows::StepRow, 14,
     3, Takes::WholeNumber},
    {Kind::Label, "Label13", U"=", U"", Shows::StepRow, 13, 3, Takes::Nothing},
    {Kind::Field, "Edit15", U"", U"Étape 3, premier produit : résultat", Shows::StepRow, 15, 3,
     Takes::WholeNumber},
    {Kind::Field, "Edit16", U"", U"Étape 3, second produit : premier segment", Shows::StepRow, 16,
     3, Takes::SegmentName},
    {Kind::Label, "Label14", U"x", U"", Shows::StepRow, 14, 3, Takes::Nothing},
    {Kind::Field, "Edit17", U"", U"Étape 3, second produit : second segment", Shows::StepRow, 17, 3,
     Takes::SegmentName},
    {Kind::Label, "Label15", U"=", U"", Shows::StepRow, 15, 3, Takes::Nothing},
    {Kind::Field, "Edit18", U"", U"Étape 3, second produit : première longueur", Shows::StepRow, 18,
     3, Takes::WholeNumber},
    {Kind::Label, "Label16", U"x", U"", Shows::StepRow, 16, 3, Takes::Nothing},
    {Kind::Field, "Edit19", U"", U"Étape 3, second produit : seconde longueur", Shows::StepRow, 19,
     3, Takes::WholeNumber},
    {Kind::Label, "Label17", U"=", U"", Shows::StepRow, 17, 3, Takes::Nothing},
    {Kind::Field, "Edit20", U"", U"Étape 3, second produit : résultat", Shows::StepRow, 20, 3,
     Takes::WholeNumber},
    {Kind::Button, "Button2", U"valider", U"Valider l'étape 3", Shows::StepButton, 3, 3,
     Takes::Nothing},
    // Step 4: the two ratios again, with the sign between them.
    {Kind::Label, "Label18", U"Donc", U"", Shows::StepRow, 18, 4, Takes::Nothing},
    {Kind::Field, "Edit21", U"", U"Étape 4 : numérateur du premier quotient", Shows::StepRow, 21, 4,
     Takes::SegmentName},
    {Kind::FractionBar, "Label19", U"_____", U"barre de fraction", Shows::StepRow, 19, 4,
     Takes::Nothing},
    {Kind::Field, "Edit22", U"", U"Étape 4 : dénominateur du premier quotient", Shows::StepRow, 22,
     4, Takes::SegmentName},
    {Kind::Combo, "Box1", U"", U"Étape 4 : signe entre les deux quotients", Shows::StepRow, 1, 4,
     Takes::ListItem},
    {Kind::Field, "Edit23", U"", U"Étape 4 : numérateur du second quotient", Shows::StepRow, 23, 4,
     Takes::SegmentName},
    {Kind::FractionBar, "Label20", U"_____", U"barre de fraction", Shows::StepRow, 20, 4,
     Takes::Nothing},
    {Kind::Field, "Edit24", U"", U"Étape 4 : dénominateur du second quotient", Shows::StepRow, 24,
     4, Takes::SegmentName},
    {Kind::Button, "Button3", U"valider", U"Valider l'étape 4", Shows::StepButton, 4, 4,
     Takes::Nothing},
    // The choice about the converse, then step 5: the conclusion.
    {Kind::Radio, "RadioButton1", U"Je peux utiliser la réciproque du théorème de Thalès", U"",
     Shows::Choice, 1, 0, Takes::Nothing},
    {Kind::Radio, "RadioButton2", U"Je ne peux pas utiliser la réciproque du théorème de Thalès",
     U"", Shows::Choice, 2, 0, Takes::Nothing},
    {Kind::Label, "Label21", U"", U"", Shows::StepRow, 21, 5, Takes::Nothing},
    {Kind::Field, "Edit25", U"", U"Étape 5 : première droite", Shows::StepRow, 25, 5,
     Takes::LineName},
    {Kind::Label, "Label22", U"et", U"", Shows::StepRow, 22, 5, Takes::Nothing},
    {Kind::Field, "Edit26", U"", U"Étape 5 : seconde droite", Shows::StepRow, 26, 5,
     Takes::LineName},
    {Kind::Combo, "Box2", U"", U"Étape 5 : sont ou ne sont pas parallèles", Shows::StepRow, 2, 5,
     Takes::ListItem},
    {Kind::Label, "Label23", U"parallèles", U"", Shows::StepRow, 23, 5, Takes::Nothing},
    {Kind::Button, "Button4", U"valider", U"Valider l'étape 5", Shows::StepButton, 5, 5,
     Takes::Nothing},
}};

const std::array<std::string_view, 37> kFocusOrder{
    "demarrer",     "quitter",      "Edit7",   "Edit8",   "Edit9",  "Edit10", "Button1",
    "Edit11",       "Edit12",       "Edit13",  "Edit14",  "Edit15", "Edit16", "Edit17",
    "Edit18",       "Edit19",       "Edit20",  "Button2", "Edit21", "Edit22", "Edit23",
    "Edit24",       "Box1",         "Button3", "Edit25",  "Edit26", "Box2",   "Button4",
    "RadioButton1", "RadioButton2", "Edit1",   "Edit2",   "Edit3",  "Edit4",  "Edit5",
    "Edit6",        "Button0"};

std::string_view DrawingOf(const ControlRow& row) {
  if (row.kind != Kind::Picture) return {};
  switch (row.shows) {
    case Shows::Figure1:
      return "figure1";
    case Shows::Figure2:
      return "figure2";
    case Shows::Mascot:
      return "mascot";
    default:
      return {};
  }
}

const ControlRow* FindControl(std::string_view name) {
  return FindNamed(kControls, name);
}

}  // namespace paraline
