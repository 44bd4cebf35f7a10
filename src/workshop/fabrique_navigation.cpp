/*
 * Builds the row of two buttons that leads from one workshop page to another. A BoutonNavigation
 * describes a button by its untranslated text, icon, icon side, least width and target index.
 * ligne_navigation has bouton_navigation turn two such descriptions into widgets, and a click does
 * nothing but set the current index of liste_menu.
 */
#include "chemin_data_ressources.h"
#include "fabrique_tolvani_gui.h"
#include "push_button_icone_droite.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>

Fabrique::BoutonNavigation Fabrique::bouton_retour_page_precedente(int index)
{
    return {N_("Retour page précédente"), "icone_2_fleches_gauche_tolvani_256x256.png", false, 250, index};
}

Fabrique::BoutonNavigation Fabrique::bouton_page_suivante(int index)
{
    return {N_("Page suivante"), "icone_2_fleches_droite_tolvani_256x256.png", true, 180, index};
}

QPushButton *Fabrique::bouton_navigation(const BoutonNavigation &bouton)
{
    const QString texte = traduire(bouton.texte);
    const QIcon icone(ressource_tolvani(QLatin1String(bouton.icone)));
    QPushButton *poussoir = nullptr;
    if (bouton.icone_a_droite)
        poussoir = new PushButtonIconeDroite(texte, icone, QSize(16, 16));
    else
        poussoir = new PushButtonIconeGauche(texte, icone, QSize(16, 16));
    // Wider than asked only when the text would run under the icon.
    poussoir->setFixedWidth(qMax(bouton.largeur, poussoir->sizeHint().width() + 2 * (16 + 5)));
    // Copied for the lambda: bouton refers to a description that is often a temporary, gone long
    // before the user clicks.
    const int index = bouton.index;
    connect(poussoir, &QPushButton::clicked, this, [this, index] { liste_menu->setCurrentIndex(index); });
    return poussoir;
}

QGroupBox *Fabrique::ligne_navigation(const BoutonNavigation &gauche, const BoutonNavigation &droite,
                                      int espacement)
{
    auto *boite = new QGroupBox;
    auto *grille = new QGridLayout(boite);
    grille->setSpacing(espacement);
    grille->setContentsMargins(4, 4, 4, 4);
    grille->addWidget(bouton_navigation(gauche), 0, 0);
    grille->addWidget(bouton_navigation(droite), 0, 1);
    return boite;
}
