/*
 * Shows a running job after a delay: commencer arms a single-shot timer whose end shows the
 * widget, and terminer disarms it and hides the widget. The stop button only emits arret_demande;
 * the widget stays up until terminer is called.
 */
#include "indicateur_travail.h"

#include "traduction.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

IndicateurTravail::IndicateurTravail(QWidget *parent)
    : QWidget(parent), m_texte(new QLabel(this)), m_barre(new QProgressBar(this)),
      m_arreter(new QPushButton(traduire("Arrêter"), this))
{
    setObjectName(QStringLiteral("indicateur_travail"));
    auto *disposition = new QHBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(m_texte);
    disposition->addWidget(m_barre);
    disposition->addWidget(m_arreter);
    // Busy: how far a read or an encode has gone is not known.
    m_barre->setRange(0, 0);
    m_barre->setMaximumWidth(160);
    m_barre->setTextVisible(false);
    m_arreter->setAccessibleName(traduire("Arrêter le travail en cours"));
    m_arreter->setFocusPolicy(Qt::StrongFocus);
    connect(m_arreter, &QPushButton::clicked, this, [this] {
        // One request per job: the button stays disabled until the next commencer.
        m_arreter->setEnabled(false);
        Q_EMIT arret_demande();
    });
    m_delai.setSingleShot(true);
    m_delai.setInterval(delai_ms);
    connect(&m_delai, &QTimer::timeout, this, [this] {
        if (m_en_cours)
            show();
    });
    // Hidden explicitly, so that showing the parent does not show it too.
    hide();
}

void IndicateurTravail::commencer(const QString &texte)
{
    m_en_cours = true;
    m_texte->setText(texte);
    m_barre->setAccessibleName(texte);
    m_arreter->setEnabled(true);
    // Starting a timer that is already running restarts it, so a new job gets the full delay.
    m_delai.start();
}

void IndicateurTravail::terminer()
{
    m_en_cours = false;
    m_delai.stop();
    hide();
}
