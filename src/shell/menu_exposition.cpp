#include "menu_exposition.h"

#include "gestion_exposition.h"
#include "traduction.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

MenuExposition::MenuExposition(GestionExposition *gestion, QMenuBar *barre, QAction *avant)
    : QObject(barre), m_gestion(gestion)
{
    m_menu = new QMenu(traduire("&Exposition"), barre);
    m_menu->setObjectName(QStringLiteral("menu_exposition"));
    if (avant)
        barre->insertMenu(avant, m_menu);
    else
        barre->addMenu(m_menu);

    const auto action = [this](const QString &texte, const char *raccourci, const QString &aide) {
        auto *a = m_menu->addAction(texte);
        if (raccourci)
            a->setShortcut(QKeySequence(QLatin1String(raccourci)));
        a->setStatusTip(aide);
        return a;
    };
    m_nouvelle = action(traduire("Nouvelle exposition"), "Ctrl+N",
                        traduire("Vider le mur pour commencer une nouvelle exposition."));
    m_ouvrir = action(traduire("Ouvrir…"), "Ctrl+O", traduire("Ouvrir une exposition enregistrée."));
    m_recentes = m_menu->addMenu(traduire("Ouvrir une exposition récente"));
    m_enregistrer = action(traduire("Enregistrer"), "Ctrl+S", traduire("Enregistrer l'exposition."));
    m_enregistrer_sous = action(traduire("Enregistrer sous…"), "Ctrl+Shift+S",
                                traduire("Enregistrer l'exposition sous un autre nom."));

    // Opening and saving run beside the interface: the entries return at once.
    connect(m_nouvelle, &QAction::triggered, m_gestion, [this] { m_gestion->nouvelle_exposition(); });
    connect(m_ouvrir, &QAction::triggered, m_gestion, [this] { m_gestion->demander_ouverture(); });
    connect(m_enregistrer, &QAction::triggered, m_gestion, [this] { m_gestion->demander_enregistrement(); });
    connect(m_enregistrer_sous, &QAction::triggered, m_gestion,
            [this] { m_gestion->demander_enregistrement_sous(); });
    connect(m_gestion, &GestionExposition::recentes_changees, this, &MenuExposition::remplir_recentes);
    // One job at a time: the file entries wait for the running one.
    connect(m_gestion, &GestionExposition::travail_commence, this, [this] { activer_fichier(false); });
    connect(m_gestion, &GestionExposition::travail_termine, this, [this] { activer_fichier(true); });
    remplir_recentes();
}

void MenuExposition::activer_fichier(bool actif)
{
    for (QAction *a : {m_nouvelle, m_ouvrir, m_enregistrer, m_enregistrer_sous})
        a->setEnabled(actif);
    m_recentes->setEnabled(actif && !m_recentes->actions().isEmpty());
}

void MenuExposition::remplir_recentes()
{
    m_recentes->clear();
    const QStringList recentes = m_gestion->recentes();
    for (const QString &chemin : recentes) {
        auto *a = m_recentes->addAction(QDir::toNativeSeparators(chemin));
        connect(a, &QAction::triggered, m_gestion,
                [this, chemin] { m_gestion->demander_ouverture_recente(chemin); });
    }
    m_recentes->setEnabled(!recentes.isEmpty() && !m_gestion->travail());
}
