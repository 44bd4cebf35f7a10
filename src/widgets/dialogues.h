#pragma once

#include <QSizeF>
#include <QString>

#include <optional>

class QDialog;
class QWidget;

// The answers to the question asked before unsaved work would be lost.
enum class ChoixEnregistrement {
    enregistrer,
    ne_pas_enregistrer,
    annuler,
};

// Every modal question the program asks goes through here, so a test can
// answer it by installing its own Dialogues.
class Dialogues
{
public:
    virtual ~Dialogues() = default;

    virtual QString nom_fichier_sauvegarde(QWidget *parent, const QString &titre, const QString &dossier,
                                           const QString &filtre);
    virtual QString nom_fichier_ouverture(QWidget *parent, const QString &titre, const QString &dossier,
                                          const QString &filtre);
    // A folder chooser showing folders only; empty when cancelled.
    virtual QString nom_repertoire(QWidget *parent, const QString &titre, const QString &dossier);
    // A message the user acknowledges with "OK".
    virtual void avertir(QWidget *parent, const QString &titre, const QString &texte);
    // A yes/no question; true for yes.
    virtual bool question_oui_non(QWidget *parent, const QString &titre, const QString &texte);
    // "Enregistrer" / "Ne pas enregistrer" / "Annuler"; closing the box is "Annuler".
    virtual ChoixEnregistrement question_enregistrer(QWidget *parent, const QString &titre,
                                                     const QString &texte);
    // A number between minimum and maximum, valeur offered first; nothing when cancelled.
    virtual std::optional<double> nombre_decimal(QWidget *parent, const QString &titre, const QString &texte,
                                                 double valeur, double minimum, double maximum,
                                                 int decimales);
    // An artwork's real size in centimetres (width x height of the picture
    // without frame), proposee offered first, each side following the other
    // in the ratio rapport (width over height); nothing when cancelled.
    virtual std::optional<QSizeF> taille_oeuvre(QWidget *parent, const QString &titre, const QString &texte,
                                                const QSizeF &proposee, double rapport);
    // Runs a modal dialog (a worker dialog, for instance) and returns its result.
    virtual int executer(QDialog *dialogue);

    static Dialogues &courant();
    // Installs another implementation; nullptr puts the standard one back.
    // The caller keeps ownership.
    static void installer(Dialogues *dialogues);
};
