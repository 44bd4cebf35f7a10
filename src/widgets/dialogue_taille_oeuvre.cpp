/*
 * Lets the user edit two linked lengths and accepts them only when raison_cote_refuse objects to
 * neither. A change in one field recomputes the other through the ratio, then verifier refreshes
 * the reasons and the OK button from both fields. The fields are the only store of the size:
 * taille and acceptable read them directly, so there is no copy to keep in step.
 */
#include "dialogue_taille_oeuvre.h"

#include "tailles_oeuvres.h"
#include "traduction.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Wider than what is accepted, so that a wrong value can be typed and its
// reason shown instead of being silently clamped.
constexpr double borne_saisie = 99999.9;

// One decimal is kept, so a computed side of 66.67 is stored and read back as 66.7.
QDoubleSpinBox *champ_cm(QWidget *parent, const QString &nom, const QString &nom_accessible)
{
    auto *champ = new QDoubleSpinBox(parent);
    champ->setObjectName(nom);
    champ->setAccessibleName(nom_accessible);
    champ->setDecimals(1);
    champ->setRange(-borne_saisie, borne_saisie);
    champ->setSingleStep(1);
    champ->setSuffix(QStringLiteral(" cm"));
    champ->setAlignment(Qt::AlignRight);
    return champ;
}

QLabel *etiquette_raison(QWidget *parent, const QString &nom)
{
    auto *raison = new QLabel(parent);
    raison->setObjectName(nom);
    raison->setStyleSheet(QStringLiteral("color: #b00000;"));
    return raison;
}

} // namespace

// A ratio that is infinite, not a number, zero or negative is stored as 0, the one value the
// change handlers read as "sides independent". They can then divide by it without a further check.
DialogueTailleOeuvre::DialogueTailleOeuvre(QWidget *parent, const QString &titre, const QString &texte,
                                           const QSizeF &proposee, double rapport)
    : QDialog(parent), rapport_image(std::isfinite(rapport) && rapport > 0 ? rapport : 0)
{
    setObjectName(QStringLiteral("dialogue_taille_oeuvre"));
    setWindowTitle(titre);
    auto *texte_explication = new QLabel(texte, this);
    texte_explication->setWordWrap(true);

    champ_largeur = champ_cm(this, QStringLiteral("champ_largeur"), traduire("Largeur en cm"));
    champ_hauteur = champ_cm(this, QStringLiteral("champ_hauteur"), traduire("Hauteur en cm"));
    raison_largeur = etiquette_raison(this, QStringLiteral("raison_largeur"));
    raison_hauteur = etiquette_raison(this, QStringLiteral("raison_hauteur"));
    auto *etiquette_largeur = new QLabel(traduire("&Largeur :"), this);
    auto *etiquette_hauteur = new QLabel(traduire("&Hauteur :"), this);
    etiquette_largeur->setBuddy(champ_largeur);
    etiquette_hauteur->setBuddy(champ_hauteur);

    auto *grille = new QGridLayout;
    grille->addWidget(etiquette_largeur, 0, 0);
    grille->addWidget(champ_largeur, 0, 1);
    grille->addWidget(raison_largeur, 0, 2);
    grille->addWidget(etiquette_hauteur, 1, 0);
    grille->addWidget(champ_hauteur, 1, 1);
    grille->addWidget(raison_hauteur, 1, 2);
    grille->setColumnStretch(2, 1);
    // Room for the longest reason, so that the dialog does not jump when one shows.
    int place = 0;
    // Sample sides of zero, half a centimetre and one centimetre past the maximum. The widest
    // reason they give sets the width of both labels; a sample that gives none counts as an empty
    // text.
    for (const double exemple : {0.0, 0.5, taille_oeuvre_maximum_cm + 1})
        place = std::max(place, raison_largeur->fontMetrics().horizontalAdvance(
                                    raison_cote_refuse(exemple).value_or(QString())));
    raison_largeur->setMinimumWidth(place);
    raison_hauteur->setMinimumWidth(place);

    boutons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    boutons->button(QDialogButtonBox::Ok)->setText(traduire("OK"));
    boutons->button(QDialogButtonBox::Cancel)->setText(traduire("Annuler"));
    boutons->button(QDialogButtonBox::Ok)->setDefault(true);
    // The sides are tested again at the moment of acceptance, so the dialog does not rely on the
    // button's state alone.
    connect(boutons, &QDialogButtonBox::accepted, this, [this] {
        if (acceptable())
            accept();
    });
    connect(boutons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(texte_explication);
    disposition->addLayout(grille);
    disposition->addWidget(boutons);

    // Filled before the signals are connected, so the proposed pair shows as given even when it
    // does not match the ratio. Connected earlier, setting the width would already compute a
    // height.
    champ_largeur->setValue(proposee.width());
    champ_hauteur->setValue(proposee.height());
    const auto changement = QOverload<double>::of(&QDoubleSpinBox::valueChanged);
    connect(champ_largeur, changement, this, &DialogueTailleOeuvre::largeur_changee);
    connect(champ_hauteur, changement, this, &DialogueTailleOeuvre::hauteur_changee);
    // Needed here because the values set above triggered no handler: without it the reasons and
    // the OK button would not reflect the proposed size.
    verifier();
    champ_largeur->setFocus();
    champ_largeur->selectAll();
}

QSizeF DialogueTailleOeuvre::taille() const
{
    return QSizeF(champ_largeur->value(), champ_hauteur->value());
}

bool DialogueTailleOeuvre::acceptable() const
{
    return !raison_cote_refuse(champ_largeur->value()) && !raison_cote_refuse(champ_hauteur->value());
}

void DialogueTailleOeuvre::largeur_changee(double valeur)
{
    // Only a usable side drives the other: 0 or a negative one is just refused.
    if (rapport_image > 0 && valeur > 0) {
        // Without the blocker the other field would answer and overwrite what is being typed: with
        // a ratio of 3, a width of 100 gives a height of 33.3, which would turn the width into
        // 99.9.
        const QSignalBlocker bloque(champ_hauteur);
        champ_hauteur->setValue(valeur / rapport_image);
    }
    verifier();
}

void DialogueTailleOeuvre::hauteur_changee(double valeur)
{
    // The inverse of largeur_changee: with a ratio of 1.5, a height of 40 gives a width of 60.
    if (rapport_image > 0 && valeur > 0) {
        const QSignalBlocker bloque(champ_largeur);
        champ_largeur->setValue(valeur * rapport_image);
    }
    verifier();
}

// Checks both sides whichever one changed, since the linked side was altered with its signals
// blocked and has no handler call of its own.
void DialogueTailleOeuvre::verifier()
{
    // The reason goes to the label for the eye and to the field's description for a screen reader.
    // An accepted side gives an empty text, which clears an earlier reason from all three places.
    const auto montrer = [](QLabel *etiquette, QDoubleSpinBox *champ) {
        const auto raison = raison_cote_refuse(champ->value());
        etiquette->setText(raison.value_or(QString()));
        etiquette->setAccessibleName(raison.value_or(QString()));
        champ->setAccessibleDescription(raison.value_or(QString()));
    };
    montrer(raison_largeur, champ_largeur);
    montrer(raison_hauteur, champ_hauteur);
    boutons->button(QDialogButtonBox::Ok)->setEnabled(acceptable());
}
