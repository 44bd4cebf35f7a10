/*
 * Sets one whole number, within the bounds of reglage::taille_intermediaire, through a slider and
 * a spin box kept at the same value. The constructor gives both the value that
 * taille_intermediaire_depart settles on, then connects them. A change in one is copied to the
 * other with its signals blocked and stored at once through enregistrer. The button stores the
 * value again and adds a log line.
 */
#include "configuration_traitement_intermediaire.h"

#include "acces_donnees.h"
#include "outils_configuration.h"
#include "reglages.h"
#include "reglages_configuration.h"
#include "signalement.h"

#include <QGridLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

namespace {

// Stores the size as decimal text, so 800 becomes "800". The bounds are not tested here: the
// ranges of the two controls already limit what the slots pass.
bool enregistrer(int valeur)
{
    return ecrire_donnee_signalee(reglage::taille_intermediaire.cle, QString::number(valeur));
}

} // namespace

Configuration_Traitement_Intermediaire::Configuration_Traitement_Intermediaire(QWidget *parent)
    : QWidget(parent)
{
    const ReglageEntier &taille = reglage::taille_intermediaire;
    const QString bulle =
        traduire("Permet de définir la taille des images pendant le traitement interne de "
                 "TolVani.") +
        QLatin1Char('\n') +
        traduire("Une valeur plus petite va accélérer le temps de traitement (au détriment "
                 "de la") +
        QLatin1Char('\n') +
        traduire("qualité du rendu). Une valeur trop grande va augmenter la qualité, mais en") +
        QLatin1Char('\n') + traduire("contrepartie le temps de rendu sera plus long.");

    slider_taille_img_inter = new QSlider(Qt::Horizontal, this);
    slider_taille_img_inter->setObjectName(QStringLiteral("slider_taille_img_inter"));
    slider_taille_img_inter->setFixedWidth(350);
    // The range comes before the value because setValue clamps to the current range: with Qt's
    // initial 0 to 99, a value of 800 would end up as 99. The spin box needs the same bounds, or a
    // copied value could be clamped and the two controls would differ.
    slider_taille_img_inter->setRange(taille.minimum, taille.maximum);
    slider_taille_img_inter->setSingleStep(1);
    slider_taille_img_inter->setValue(taille.depart);
    slider_taille_img_inter->setToolTip(bulle);

    spin_taille_img_inter = new QSpinBox(this);
    spin_taille_img_inter->setObjectName(QStringLiteral("spin_taille_img_inter"));
    spin_taille_img_inter->setFixedWidth(65);
    spin_taille_img_inter->setRange(taille.minimum, taille.maximum);
    spin_taille_img_inter->setSingleStep(1);
    spin_taille_img_inter->setValue(taille.depart);
    spin_taille_img_inter->setToolTip(bulle);

    auto *etiquette = etiquette_de(traduire("Taille de l'image (en pixels) :"), spin_taille_img_inter);
    // The only label goes with the spin box, so the slider borrows its accessible name, read once
    // etiquette_de has run.
    slider_taille_img_inter->setAccessibleName(spin_taille_img_inter->accessibleName());

    bouton_appliquer = bouton_configuration(traduire("Appliquer"), N_("Appliquer les modifications"), 200);
    bouton_appliquer->setObjectName(QStringLiteral("appliquer"));

    // The key's presence is passed along with the value, because an absent key and a key that
    // gives no number both arrive without a value and could not be told apart otherwise.
    const bool present = donnee_presente(QLatin1String(taille.cle));
    const TailleIntermediaireDepart depart =
        taille_intermediaire_depart(present, present ? taille.lire() : std::nullopt);
    slider_taille_img_inter->setValue(depart.valeur);
    spin_taille_img_inter->setValue(depart.valeur);
    // The setValue calls above store nothing, as no signal is connected yet, so a value that has
    // to be kept is written here.
    if (depart.a_enregistrer)
        enregistrer(depart.valeur);

    auto *grille = new QGridLayout(this);
    grille->setSpacing(10);
    // Together in the middle of the page, not spread over a wide window.
    grille->setAlignment(Qt::AlignCenter);
    grille->addWidget(etiquette, 0, 0, Qt::AlignCenter);
    grille->addWidget(slider_taille_img_inter, 0, 1, Qt::AlignCenter);
    grille->addWidget(spin_taille_img_inter, 0, 2, Qt::AlignCenter);
    grille->addWidget(bouton_appliquer, 0, 3, Qt::AlignCenter);

    connect(spin_taille_img_inter, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Configuration_Traitement_Intermediaire::fonction_spin_changement_taille_img_inter);
    connect(slider_taille_img_inter, &QSlider::valueChanged, this,
            &Configuration_Traitement_Intermediaire::fonction_slider_changement_taille_img_inter);
    connect(bouton_appliquer, &QPushButton::clicked, this,
            &Configuration_Traitement_Intermediaire::fonction_appliquer_taille_img_inter);
}

// With Qt's default keyboard tracking this runs for each valid number met while typing, not only
// for the final one, and each is stored.
void Configuration_Traitement_Intermediaire::fonction_spin_changement_taille_img_inter()
{
    // The other control follows without storing the value a second time.
    const QSignalBlocker bloque(slider_taille_img_inter);
    slider_taille_img_inter->setValue(spin_taille_img_inter->value());
    enregistrer(spin_taille_img_inter->value());
}

// A drag emits the signal at each step by default, so moving from 600 to 610 can store several
// sizes on the way; the last one stays.
void Configuration_Traitement_Intermediaire::fonction_slider_changement_taille_img_inter()
{
    const QSignalBlocker bloque(spin_taille_img_inter);
    spin_taille_img_inter->setValue(slider_taille_img_inter->value());
    enregistrer(slider_taille_img_inter->value());
}

// The size is normally stored already by the change itself. What the button adds is the log line,
// written only here so that a drag does not fill the log with its intermediate sizes.
void Configuration_Traitement_Intermediaire::fonction_appliquer_taille_img_inter()
{
    const int valeur = spin_taille_img_inter->value();
    enregistrer(valeur);
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Changement de la taille de l'image intermédiaire (traitement interne du "
                 "logiciel) : %1")
            .arg(valeur) +
        QLatin1Char('\n'));
}
