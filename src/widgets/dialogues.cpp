/*
 * Wraps Qt's modal dialogs behind virtual methods and holds the instance that answers them.
 * Callers go through courant, which returns the installed object or, failing that, the standard
 * one defined here. Each question blocks until the user answers, and a cancelled one comes back as
 * an empty string, an empty optional or the cancelling choice.
 */
#include "dialogues.h"

#include "dialogue_taille_oeuvre.h"
#include "traduction.h"

#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

// Only a name is returned, empty when cancelled: no file is created or written here.
QString Dialogues::nom_fichier_sauvegarde(QWidget *parent, const QString &titre, const QString &dossier,
                                          const QString &filtre)
{
    return QFileDialog::getSaveFileName(parent, titre, dossier, filtre);
}

QString Dialogues::nom_fichier_ouverture(QWidget *parent, const QString &titre, const QString &dossier,
                                         const QString &filtre)
{
    return QFileDialog::getOpenFileName(parent, titre, dossier, filtre);
}

QString Dialogues::nom_repertoire(QWidget *parent, const QString &titre, const QString &dossier)
{
    return QFileDialog::getExistingDirectory(parent, titre, dossier, QFileDialog::ShowDirsOnly);
}

void Dialogues::avertir(QWidget *parent, const QString &titre, const QString &texte)
{
    QMessageBox::warning(parent, titre, texte);
}

// Closing the box or pressing Escape counts as No, so only an explicit Yes gives true.
bool Dialogues::question_oui_non(QWidget *parent, const QString &titre, const QString &texte)
{
    return QMessageBox::question(parent, titre, texte, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

ChoixEnregistrement Dialogues::question_enregistrer(QWidget *parent, const QString &titre,
                                                    const QString &texte)
{
    // Created without standard buttons: the three added below carry their own texts and are
    // recognised afterwards by pointer.
    QMessageBox boite(QMessageBox::Question, titre, texte, QMessageBox::NoButton, parent);
    QPushButton *enregistrer = boite.addButton(traduire("Enregistrer"), QMessageBox::AcceptRole);
    QPushButton *abandonner = boite.addButton(traduire("Ne pas enregistrer"), QMessageBox::DestructiveRole);
    QPushButton *annuler = boite.addButton(traduire("Annuler"), QMessageBox::RejectRole);
    boite.setDefaultButton(enregistrer);
    // Makes Escape and the window's close button act as "Annuler", which the final return covers.
    boite.setEscapeButton(annuler);
    boite.exec();
    if (boite.clickedButton() == enregistrer)
        return ChoixEnregistrement::enregistrer;
    if (boite.clickedButton() == abandonner)
        return ChoixEnregistrement::ne_pas_enregistrer;
    return ChoixEnregistrement::annuler;
}

std::optional<double> Dialogues::nombre_decimal(QWidget *parent, const QString &titre, const QString &texte,
                                                double valeur, double minimum, double maximum, int decimales)
{
    QInputDialog dialogue(parent);
    dialogue.setWindowTitle(titre);
    dialogue.setLabelText(texte);
    dialogue.setInputMode(QInputDialog::DoubleInput);
    // Range and decimals come before the value, because the spin box clamps and rounds what it is
    // given: with its default of two decimals, 1.234 would become 1.23.
    dialogue.setDoubleRange(minimum, maximum);
    dialogue.setDoubleDecimals(decimales);
    dialogue.setDoubleValue(valeur);
    // Searched for after the settings above, which create the spin box. A label such as "Zoom :"
    // gives it the accessible name "Zoom".
    if (auto *champ = dialogue.findChild<QDoubleSpinBox *>())
        champ->setAccessibleName(QString(texte).remove(QLatin1Char(':')).trimmed());
    if (dialogue.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialogue.doubleValue();
}

std::optional<QSizeF> Dialogues::taille_oeuvre(QWidget *parent, const QString &titre, const QString &texte,
                                               const QSizeF &proposee, double rapport)
{
    DialogueTailleOeuvre dialogue(parent, titre, texte, proposee, rapport);
    // The sides are checked again after the dialog closes, so the caller receives a size only if
    // both are accepted.
    if (dialogue.exec() != QDialog::Accepted || !dialogue.acceptable())
        return std::nullopt;
    return dialogue.taille();
}

int Dialogues::executer(QDialog *dialogue)
{
    return dialogue->exec();
}

namespace {
Dialogues standard;
// Not owned: the installed object must stay alive until another one, or nullptr, replaces it.
Dialogues *installe = nullptr;
} // namespace

Dialogues &Dialogues::courant()
{
    // Looked up at each call, so an installation takes effect from the next question; a reference
    // kept from before would still lead to the old object.
    return installe ? *installe : standard;
}

void Dialogues::installer(Dialogues *dialogues)
{
    installe = dialogues;
}
