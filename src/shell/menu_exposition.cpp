/*
 * Builds the exhibition menu and passes its entries on to GestionExposition, which does the work
 * and reports back by signals. Those signals drive the state of the menu: a job that starts or
 * ends switches the file entries, and a change of the recent list rebuilds its submenu. The
 * "Disposer" submenu is added by a separate call, because it needs the wall view, and its entries
 * act on that view's selection.
 */
#include "menu_exposition.h"

#include "dialogues.h"
#include "disposition.h"
#include "exposition.h"
#include "geometrie_mur.h"
#include "gestion_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "traduction.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <cmath>
#include <functional>

// The bar is the Qt parent of both this object and the menu, so it destroys them; gestion is only
// pointed to. With a null avant the menu goes to the end of the bar.
MenuExposition::MenuExposition(GestionExposition *gestion, QMenuBar *barre, QAction *avant)
    : QObject(barre), m_gestion(gestion)
{
    m_menu = new QMenu(traduire("&Exposition"), barre);
    m_menu->setObjectName(QStringLiteral("menu_exposition"));
    if (avant)
        barre->insertMenu(avant, m_menu);
    else
        barre->addMenu(m_menu);

    // A null raccourci leaves the entry without a shortcut.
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
    // The list is rebuilt from the manager at each change rather than edited in place.
    connect(m_gestion, &GestionExposition::recentes_changees, this, &MenuExposition::remplir_recentes);
    // One job at a time: the file entries wait for the running one.
    connect(m_gestion, &GestionExposition::travail_commence, this, [this] { activer_fichier(false); });
    connect(m_gestion, &GestionExposition::travail_termine, this, [this] { activer_fichier(true); });
    // The signal announces later changes only, so the first filling is done by hand. It comes last
    // because it needs m_recentes.
    remplir_recentes();
}

// Switches the file entries around a job. The recent submenu has a second condition: when the job
// ends it comes back only if it has entries, so an empty list stays greyed.
void MenuExposition::activer_fichier(bool actif)
{
    for (QAction *a : {m_nouvelle, m_ouvrir, m_enregistrer, m_enregistrer_sous})
        a->setEnabled(actif);
    m_recentes->setEnabled(actif && !m_recentes->actions().isEmpty());
}

void MenuExposition::remplir_recentes()
{
    // clear() also deletes the actions the submenu owns, and their connections go with them, so
    // repeated fillings do not pile up.
    m_recentes->clear();
    const QStringList recentes = m_gestion->recentes();
    for (const QString &chemin : recentes) {
        // The native form is for display; the lambda keeps the path as the manager gave it. On
        // Windows "C:/expos/a" is shown as "C:\expos\a" but opened as "C:/expos/a".
        auto *a = m_recentes->addAction(QDir::toNativeSeparators(chemin));
        connect(a, &QAction::triggered, m_gestion,
                [this, chemin] { m_gestion->demander_ouverture_recente(chemin); });
    }
    // The list can change while a job runs; testing travail() here keeps this refill from enabling
    // the submenu too early. activer_fichier(true) enables it when the job ends.
    m_recentes->setEnabled(!recentes.isEmpty() && !m_gestion->travail());
}

// The entries capture vue as a bare pointer, so the view must live as long as the submenu can be
// used. Each call adds another submenu, so one call per menu is expected.
QMenu *MenuExposition::ajouter_disposer(MonGraphiqueVueMur *vue)
{
    QMenu *disposer = m_menu->addMenu(traduire("&Disposer"));
    disposer->setObjectName(QStringLiteral("menu_disposer"));
    const auto entree = [disposer](const char *nom, const QString &texte, const QString &aide,
                                   const std::function<void()> &faire) {
        QAction *a = disposer->addAction(texte);
        // The object name is fixed and untranslated, so an entry can be found whatever the
        // language.
        a->setObjectName(QLatin1String(nom));
        a->setStatusTip(aide);
        // The submenu is the context of the connection, which therefore ends with it.
        connect(a, &QAction::triggered, disposer, faire);
    };
    entree("action_centrer_ligne_des_yeux", traduire("Centrer sur la ligne des yeux"),
           traduire("Mettre le centre des éléments sélectionnés à la hauteur de la ligne des yeux."),
           [vue] { vue->centrer_sur_ligne_des_yeux(); });
    entree("action_aligner_hauts", traduire("Aligner les hauts"),
           traduire("Aligner le haut des éléments sélectionnés sur le plus haut d'entre eux."),
           [vue] { vue->aligner_selection(Alignement::hauts); });
    entree("action_aligner_bas", traduire("Aligner les bas"),
           traduire("Aligner le bas des éléments sélectionnés sur le plus bas d'entre eux."),
           [vue] { vue->aligner_selection(Alignement::bas); });
    entree("action_aligner_centres", traduire("Aligner les centres"),
           traduire("Aligner le centre des éléments sélectionnés sur le milieu de la sélection."),
           [vue] { vue->aligner_selection(Alignement::centres); });
    disposer->addSeparator();
    entree(
        "action_repartir_egalement", traduire("Répartir également"),
        traduire("Espacer également les éléments sélectionnés entre le plus à gauche et le plus à droite."),
        [vue] { vue->repartir_egalement(); });
    entree("action_repartir_avec_ecart", traduire("Répartir avec un écart…"),
           traduire("Aligner les éléments sélectionnés côte à côte, à l'écart choisi, au milieu du mur."),
           [this, vue] {
               // The spin box stops at the wall's width; the model refuses beyond it anyway.
               const double largeur =
                   std::floor(GeometrieMur(vue->exposition().mur_courant().mesures).largeur_cm());
               // The gap last confirmed is offered first; new artworks keep it too.
               const double propose =
                   reglage::ecart_entre_oeuvres.lire().value_or(reglage::ecart_entre_oeuvres.depart);
               // The remembered gap may come from a wider wall, so it is capped at this wall's
               // width, itself rounded down to a whole centimetre. On a wall of 642.7 cm the limit
               // is 642, and a remembered gap of 700 is offered as 642.
               const auto ecart = Dialogues::courant().nombre_decimal(
                   m_menu->window(), traduire("Répartir avec un écart"),
                   traduire("Écart entre les éléments (en cm) :"), std::min(propose, largeur), 0, largeur, 1);
               // Cancelling leaves both the arrangement and the remembered gap as they were.
               if (!ecart)
                   return;
               // Whole centimetres are kept; a gap past what the setting holds is used, not kept.
               const int garde = qRound(*ecart);
               // The rounded value is tested against the setting's own range before it is written.
               // With 12.4 entered, 12 is the value to keep; one outside the range leaves the
               // earlier setting untouched.
               if (garde >= reglage::ecart_entre_oeuvres.minimum &&
                   garde <= reglage::ecart_entre_oeuvres.maximum)
                   reglage::ecart_entre_oeuvres.ecrire(garde);
               // The view receives the gap as entered, not the rounded one: 12.4 in the same
               // example.
               vue->repartir_avec_ecart(*ecart);
           });
    return disposer;
}
