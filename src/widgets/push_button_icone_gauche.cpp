/*
 * Shows a push button's picture in a child label at the left edge rather than as the button's own
 * icon, and takes the accessible name from the text or, without text, from the tooltip.
 */
#include "push_button_icone_gauche.h"

#include "style_bleu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

PushButtonIconeGauche::PushButtonIconeGauche(const QString &texte, const QIcon &icone,
                                             const QSize &taille_icone, QWidget *parent)
    : QPushButton(texte, parent), m_etiquette(new QLabel(this))
{
    setStyleSheet(style_bouton_degrade_bleu());
    setIcon(QIcon());
    m_etiquette->setPixmap(icone.pixmap(taille_icone));
    m_etiquette->setAttribute(Qt::WA_TranslucentBackground);
    // Clicks that land on the picture go to the button itself.
    m_etiquette->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(5, 0, 5, 0);
    disposition->addWidget(m_etiquette, 0, Qt::AlignLeft);
    // The shortcut marker is dropped: "&Ouvrir" is announced as "Ouvrir".
    if (!texte.isEmpty())
        setAccessibleName(QString(texte).remove(QLatin1Char('&')));
}

bool PushButtonIconeGauche::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::ToolTipChange && text().isEmpty())
        setAccessibleName(toolTip());
    return QPushButton::event(evenement);
}
