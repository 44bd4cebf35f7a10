/*
 * Draws the icon in a child label laid out over the button, and keeps the accessible name in step
 * with the text or, without text, with the tooltip.
 */
#include "push_button_icone_droite.h"

#include "style_bleu.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

PushButtonIconeDroite::PushButtonIconeDroite(const QString &texte, const QIcon &icone,
                                             const QSize &taille_icone, QWidget *parent)
    : QPushButton(texte, parent), m_etiquette(new QLabel(this))
{
    setStyleSheet(style_bouton_degrade_bleu());
    // The button's own icon stays empty, so the picture appears only in the label.
    setIcon(QIcon());
    m_etiquette->setPixmap(icone.pixmap(taille_icone));
    auto *disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(-5, 0, -5, 0);
    disposition->addWidget(m_etiquette, 0, Qt::AlignRight);
    // The mnemonic mark is dropped: "&Suivant" is announced as "Suivant".
    if (!texte.isEmpty())
        setAccessibleName(QString(texte).remove(QLatin1Char('&')));
}

bool PushButtonIconeDroite::event(QEvent *evenement)
{
    if (evenement->type() == QEvent::ToolTipChange && text().isEmpty())
        setAccessibleName(toolTip());
    return QPushButton::event(evenement);
}
