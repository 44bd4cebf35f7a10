#pragma once

#include "chemin_data_ressources.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"

#include <QHBoxLayout>
#include <QLabel>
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
    if (largeur > 0)
        b->setFixedWidth(largeur);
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
