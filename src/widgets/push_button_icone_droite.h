#pragma once

#include <QPushButton>

class QLabel;

// A push button whose icon is drawn by a label at its right edge; used by the
// buttons that lead forward.
class PushButtonIconeDroite final : public QPushButton
{
    Q_OBJECT
public:
    PushButtonIconeDroite(const QString &texte, const QIcon &icone, const QSize &taille_icone,
                          QWidget *parent = nullptr);
    QLabel *etiquette_icone() const { return m_etiquette; }

protected:
    // An icon-only button is named by its tooltip.
    bool event(QEvent *evenement) override;

private:
    QLabel *m_etiquette;
};
