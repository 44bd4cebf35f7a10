/*
 * Offers two check boxes that work as a pair, with a size list shown only for the second, and
 * mirrors them in two stored keys: the label of the mode, and the size, which is emptied in
 * programmed mode. The constructor restores this state before any signal is connected, so it
 * writes the keys itself. Later, checking a box runs its slot, which unchecks the other box,
 * updates both keys and shows or hides the list. The button only restarts the program.
 */
#include "configuration_resolution.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "demarrage.h"
#include "diagnostics.h"
#include "outils_configuration.h"
#include "redemarrage_suite_modifs.h"
#include "reglages.h"
#include "resolutions_offertes.h"
#include "signalement.h"
#include "style_bleu.h"
#include "valeurs_donnees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>

Configuration_Resolution::Configuration_Resolution(QWidget *parent) : QWidget(parent)
{
    case_resolution_programmee = new QCheckBox(traduire(libelle::resolution_programmee), this);
    case_resolution_programmee->setObjectName(QStringLiteral("case_resolution_programmee"));
    case_resolution_programmee->setFixedHeight(32);
    case_resolution_programmee->setChecked(true);
    case_resolution_au_choix = new QCheckBox(traduire(libelle::resolution_au_choix), this);
    case_resolution_au_choix->setObjectName(QStringLiteral("case_resolution_au_choix"));
    case_resolution_au_choix->setFixedHeight(32);

    combo_resolution = new QComboBox(this);
    combo_resolution->setObjectName(QStringLiteral("combo_resolution"));
    combo_resolution->setAccessibleName(traduire("Résolution de la fenêtre"));
    combo_resolution->setFixedSize(150, 32);
    combo_resolution->setStyleSheet(style_degrade_bleu(3));
    for (const QSize &taille : resolutions_offertes())
        combo_resolution->addItem(former_resolution_choisie(taille));
    combo_resolution->setVisible(false);

    bouton_appliquer = bouton_configuration(traduire("Appliquer les changements"),
                                            N_("Appliquer le changement de résolution"), 250);
    bouton_appliquer->setObjectName(QStringLiteral("appliquer"));

    // The programmed mode is stored first and replaced below when a usable size is found. The
    // stored size alone decides which mode the page shows; the mode key is written here but not
    // read.
    ecrire_donnee_signalee(cle::type_de_resolution_fenetre_principale, case_resolution_programmee->text());
    if (donnee_presente(QLatin1String(cle::resolution_choisie_fenetre_principale))) {
        const QString ligne =
            lire_premiere_ligne(cle::resolution_choisie_fenetre_principale).value_or(QString());
        // Only a size the window would really take: the page then shows the size in effect.
        const auto taille = resolution_choisie(ligne);
        if (taille) {
            // The size is formatted again by the function that filled the list, so the search does
            // not depend on how the stored line was written.
            combo_resolution->setCurrentIndex(
                combo_resolution->findText(former_resolution_choisie(*taille), Qt::MatchFixedString));
            case_resolution_au_choix->setChecked(true);
            case_resolution_programmee->setChecked(false);
            combo_resolution->setVisible(true);
            ecrire_donnee_signalee(cle::type_de_resolution_fenetre_principale,
                                   case_resolution_au_choix->text());
        } else {
            mode_programme_au_depart();
        }
    }
    diagnostic(QStringLiteral("Mode de résolution : ") + (case_resolution_au_choix->isChecked()
                                                              ? case_resolution_au_choix->text()
                                                              : case_resolution_programmee->text()));

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->setContentsMargins(4, 4, 4, 4);
    grille->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    grille->addWidget(case_resolution_programmee, 0, 0);
    grille->addWidget(case_resolution_au_choix, 0, 1);
    grille->addWidget(combo_resolution, 0, 2);
    grille->addWidget(bouton_appliquer, 0, 3);

    // The toggled signal comes from setChecked as well as from clicks. Connecting it before the
    // restore above would run the slots in the middle of it and write the keys in another order.
    connect(case_resolution_programmee, &QCheckBox::toggled, this,
            [this] { fonction_resolution_programmee(case_resolution_programmee); });
    connect(case_resolution_au_choix, &QCheckBox::toggled, this,
            [this] { fonction_resolution_choisie(case_resolution_au_choix); });
    connect(combo_resolution, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Configuration_Resolution::fonction_choix_resolution);
    connect(bouton_appliquer, &QPushButton::clicked, this, &redemarrer);
}

// Drops a stored size that resolution_choisie refused, so the same text is not met again when the
// page is next built. No signal is connected yet when the constructor calls this, hence both keys
// are written by hand.
void Configuration_Resolution::mode_programme_au_depart()
{
    ecrire_donnee_signalee(cle::type_de_resolution_fenetre_principale, case_resolution_programmee->text());
    ecrire_donnee_signalee(cle::resolution_choisie_fenetre_principale, QString());
    case_resolution_programmee->setChecked(true);
    case_resolution_au_choix->setChecked(false);
    combo_resolution->setVisible(false);
}

void Configuration_Resolution::fonction_resolution_programmee(QCheckBox *c)
{
    // Unchecking a box by clicking it changes nothing stored.
    if (!c->isChecked())
        return;
    // This fires the other box's toggled signal, but its slot returns at once because that box is
    // now unchecked. Without that test it would uncheck this box in turn and store its own mode.
    case_resolution_au_choix->setChecked(false);
    ecrire_donnee_signalee(cle::type_de_resolution_fenetre_principale, c->text());
    combo_resolution->setVisible(false);
    // A usable size left under this key would bring the other mode back the next time the page is
    // built.
    ecrire_donnee_signalee(cle::resolution_choisie_fenetre_principale, QString());
}

void Configuration_Resolution::fonction_resolution_choisie(QCheckBox *c)
{
    if (!c->isChecked())
        return;
    case_resolution_programmee->setChecked(false);
    ecrire_donnee_signalee(cle::type_de_resolution_fenetre_principale, c->text());
    combo_resolution->setVisible(true);
    // Checking the box is enough to store a size: the entry the list already shows is taken,
    // without waiting for the user to pick one.
    ecrire_donnee_signalee(cle::resolution_choisie_fenetre_principale, combo_resolution->currentText());
}

// The mode key needs no update here, since the list is visible only while the chosen size mode is
// in effect.
void Configuration_Resolution::fonction_choix_resolution()
{
    ecrire_donnee_signalee(cle::resolution_choisie_fenetre_principale, combo_resolution->currentText());
}
