#pragma once

// A wall large enough for a job on it to last, a button of the main window
// whose click changes nothing, and the clicks that show the window answers
// while the job runs.

#include "fabrique_tolvani_gui.h"
#include "gestion_exposition.h"
#include "mur_compose.h"
#include "tolvani_gui.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace fenetre_reactive {

// A real button of the window whose click changes nothing of the wall:
// phase 1's "Page suivante", which shows phase 2.
inline QPushButton *bouton_page_suivante(TOLVANI_GUI &fenetre)
{
    for (QPushButton *bouton : fenetre.findChild<Fabrique *>()->findChildren<QPushButton *>())
        if (bouton->text() == QLatin1String("Page suivante"))
            return bouton;
    return nullptr;
}

// 150 items with pictures of their own: 10 artworks hung from their sources
// and 140 decorations, each picture different, so that a save encodes them all.
inline void composer_grand_mur(MonGraphiqueVueMur &vue, const QString &dossier)
{
    vue.changer_de_mur();
    for (int i = 0; i < 10; ++i) {
        auto *oeuvre = mur_compose::accrocher(
            vue, mur_compose::ecrire_oeuvre(dossier, QStringLiteral("oeuvre_%1.png").arg(i), {640, 480},
                                            QColor::fromHsv(i * 36, 180, 200)));
        oeuvre->setPos(40 + 230 * i, 80);
        oeuvre->setScale(0.3);
    }
    for (int i = 0; i < 140; ++i) {
        QImage image(240, 240, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter peintre(&image);
        QLinearGradient degrade(0, 0, 240, 240);
        degrade.setColorAt(0, QColor::fromHsv((i * 17) % 360, 200, 220));
        degrade.setColorAt(1, QColor::fromHsv((i * 17 + 150) % 360, 160, 90, 200));
        peintre.setBrush(degrade);
        peintre.setPen(Qt::NoPen);
        peintre.drawEllipse(QRect(8 + i % 20, 8, 220 - i % 20, 224));
        peintre.end();
        image.save(chemin_donnees(QLatin1String(fichier_travail::image_ajout_perso)));
        vue.fonction_ajout_image_alpha_map();
        vue.dernier_item()->setPos(20 + (i % 20) * 120, 300 + (i / 20) * 50);
    }
}

// Clicks posted to a button every few milliseconds while a job runs, and
// those handled when the job's end is handled.
class Cliqueur final
{
public:
    explicit Cliqueur(QPushButton *bouton) : m_bouton(bouton), m_clics(bouton, &QPushButton::clicked)
    {
        m_minuterie.setInterval(3);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] { poster(); });
    }
    // One click posted before the job starts: handled before its end in any case.
    void commencer()
    {
        poster();
        m_minuterie.start();
    }
    void arreter_au(GestionExposition *gestion)
    {
        QObject::connect(gestion, &GestionExposition::travail_termine, &m_minuterie, [this] {
            m_minuterie.stop();
            postes_a_la_fin = m_postes;
            traites_a_la_fin = m_clics.size();
        });
    }
    int postes_a_la_fin = -1;
    int traites_a_la_fin = -1;

private:
    void poster()
    {
        ++m_postes;
        QMetaObject::invokeMethod(m_bouton, "click", Qt::QueuedConnection);
    }
    QPushButton *m_bouton;
    QSignalSpy m_clics;
    QTimer m_minuterie;
    int m_postes = 0;
};

} // namespace fenetre_reactive
