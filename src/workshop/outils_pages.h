#pragma once

#include "chemin_data_ressources.h"
#include "echelle_selection.h"
#include "mon_graphique_vue_mur.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QWidget>

#include <initializer_list>

// Small builders shared by the phase pages.

// An icon button of a page: 16 x 16 icon at the left, the tooltip translated,
// a fixed width when largeur > 0.
inline PushButtonIconeGauche *bouton_page(const QString &texte, const char *icone, const char *bulle,
                                          int largeur = 0)
{
    auto *b = new PushButtonIconeGauche(texte, QIcon(ressource_tolvani(QLatin1String(icone))), QSize(16, 16));
    b->setToolTip(traduire(bulle));
    // The text is centred over the whole button: widen it when the text
    // would run under the icon in the font in use. An icon alone needs no
    // such room, and is named by its tooltip.
    if (texte.isEmpty())
        b->setAccessibleName(b->toolTip());
    if (largeur > 0)
        b->setFixedWidth(qMax(largeur, b->sizeHint().width() + (texte.isEmpty() ? 0 : 2 * (16 + 5))));
    return b;
}

// The operations every page that arranges items offers, each built and
// connected to the wall view in one place.
inline PushButtonIconeGauche *bouton_relever(MonGraphiqueVueMur *vue)
{
    auto *b = bouton_page(traduire("Relever"), "icone_relever_256x256_tolvani.png",
                          N_("Releve la sélection au dessus des autres"));
    QObject::connect(b, &QPushButton::clicked, vue, &MonGraphiqueVueMur::relever_item);
    return b;
}

inline PushButtonIconeGauche *bouton_abaisser(MonGraphiqueVueMur *vue)
{
    auto *b = bouton_page(traduire("Abaisser"), "icone_abaisser_256x256_tolvani.png",
                          N_("Abaisse la sélection en dessous des autres"));
    QObject::connect(b, &QPushButton::clicked, vue, &MonGraphiqueVueMur::rabaisser_item);
    return b;
}

inline PushButtonIconeGauche *bouton_supprimer(MonGraphiqueVueMur *vue)
{
    auto *b = bouton_page(traduire("Supprimer"), "icone_moins_tolvani_256x256.png",
                          N_("Supprime la sélection du mur d'exposition"));
    QObject::connect(b, &QPushButton::clicked, vue, &MonGraphiqueVueMur::supprimer_image_oeuvre);
    return b;
}

// A row of widgets, aligned as a whole when an alignment is given.
inline QHBoxLayout *rangee(std::initializer_list<QWidget *> widgets, Qt::Alignment alignement = {})
{
    auto *r = new QHBoxLayout;
    if (alignement)
        r->setAlignment(alignement);
    for (QWidget *w : widgets)
        r->addWidget(w);
    return r;
}

// The label of a control, which also names the control for assistive tools.
inline QLabel *etiquette(const char *texte, QWidget *compagnon)
{
    auto *e = new QLabel(traduire(texte));
    e->setBuddy(compagnon);
    compagnon->setAccessibleName(e->text());
    return e;
}

// The read-out beside a resize slider: the scale it gives, in percent. Its
// width is fixed, so the row does not move as the figure changes.
inline QLabel *lecture_echelle(QSlider *curseur, const char *nom)
{
    auto *lecture = new QLabel(texte_pourcentage_echelle(curseur->value() / 1000.0));
    lecture->setObjectName(QLatin1String(nom));
    lecture->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lecture->setFixedWidth(lecture->fontMetrics().horizontalAdvance(texte_pourcentage_echelle(8.888)) + 4);
    QObject::connect(curseur, &QSlider::valueChanged, lecture,
                     [lecture](int valeur) { lecture->setText(texte_pourcentage_echelle(valeur / 1000.0)); });
    return lecture;
}
