#pragma once

#include "chemin_data_ressources.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"

#include <QLabel>

// Small builders shared by the configuration pages.

// The icon of every configuration tab and of the buttons that apply a change.
inline QIcon icone_configuration()
{
    return QIcon(ressource_tolvani(QStringLiteral("icone_changements_de_configuration_256x256.png")));
}

// A button of a configuration page: the configuration icon at the left, 32
// pixels high, the tooltip translated, a fixed width when largeur > 0 (wider
// when the text would run under the icon in the font in use).
inline PushButtonIconeGauche *bouton_configuration(const QString &texte, const char *bulle, int largeur = 0)
{
    auto *b = new PushButtonIconeGauche(texte, icone_configuration(), QSize(16, 16));
    b->setToolTip(traduire(bulle));
    b->setFixedHeight(32);
    if (largeur > 0)
        b->setFixedWidth(qMax(largeur, b->sizeHint().width() + 2 * (16 + 5)));
    return b;
}

// The label of a control, which also names the control for assistive tools.
inline QLabel *etiquette_de(const QString &texte, QWidget *compagnon)
{
    auto *e = new QLabel(texte);
    e->setBuddy(compagnon);
    compagnon->setAccessibleName(QString(texte).remove(QLatin1Char(':')).trimmed());
    return e;
}
