/*
 * Lays out the page that saves the hanging plan, and runs the save from its button. enregistrer()
 * copies the walls, turns down a wall set with nothing to plan, asks for a destination, then hands
 * the copy and the options to FenetrePlanAccrochage, whose outcome ends up in the label under the
 * button. The exhibition's path, obtained through source_chemin, supplies the proposed folder and
 * file name as well as the name given to the plan.
 */
#include "page_plan_accrochage.h"

#include "chemin_une_ligne.h"
#include "dialogues.h"
#include "exposition.h"
#include "fenetre_plan_accrochage.h"
#include "gestion_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "outils_pages.h"
#include "reglages.h"
#include "signalement.h"
#include "style_bleu.h"
#include "traduction.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

PagePlanAccrochage::PagePlanAccrochage(MonGraphiqueVueMur *vue, QWidget *parent) : QWidget(parent), vue(vue)
{
    // The window's exhibition management, when there is one, knows the file.
    source_chemin = [this] {
        // Looked up at each call rather than once here, so the answer follows the window the page
        // is in at that moment and the file it then holds.
        const auto *gestion = window() ? window()->findChild<GestionExposition *>() : nullptr;
        return gestion ? gestion->chemin() : QString();
    };

    // The widgets are created without a parent: the layouts below give them to boite, and
    // disposition gives boite to this page, which then owns them.
    choix_format = new QComboBox;
    choix_format->setObjectName(QStringLiteral("format_plan"));
    choix_format->addItem(traduire("A4 paysage"));
    choix_format->addItem(traduire("A3 paysage"));
    choix_format->setMinimumHeight(36);
    choix_format->setStyleSheet(style_degrade_bleu());

    bouton = bouton_page(traduire("Enregistrer le plan d'accrochage"),
                         "icone_enregistrer_image_tolvani_256x256.png",
                         N_("Enregistre le plan d'accrochage en PDF, et son tableau en CSV à côté"), 300);
    bouton->setObjectName(QStringLiteral("bout_enregistrer_plan"));

    etat = new QLabel;
    etat->setObjectName(QStringLiteral("etat_plan_accrochage"));
    etat->setWordWrap(true);
    etat->setAlignment(Qt::AlignCenter);

    auto *boite = new QGroupBox;
    auto *grille = new QGridLayout(boite);
    grille->setSpacing(8);
    grille->setContentsMargins(4, 4, 4, 4);
    auto *ligne = new QHBoxLayout;
    ligne->setAlignment(Qt::AlignCenter);
    ligne->addWidget(etiquette(N_("Format du papier :"), choix_format));
    // After the label, which names its companion after itself.
    choix_format->setAccessibleName(traduire("Format du papier"));
    ligne->addWidget(choix_format);
    ligne->addWidget(bouton);
    grille->addLayout(ligne, 0, 0, Qt::AlignCenter);
    grille->addWidget(etat, 1, 0);
    auto *disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(boite);

    connect(bouton, &QPushButton::clicked, this, &PagePlanAccrochage::enregistrer);
}

FormatPlan PagePlanAccrochage::format() const
{
    // Relies on the order in which the constructor adds the entries: index 1 is A3, and anything
    // else, including no selection (-1), gives A4.
    return choix_format->currentIndex() == 1 ? FormatPlan::a3 : FormatPlan::a4;
}

void PagePlanAccrochage::enregistrer()
{
    // The copy the plan is made from: what the wall holds now.
    std::vector<MurExposition> murs = vue->exposition().murs();
    // Checked before the dialog, so that no destination is asked for a plan that would be empty.
    if (murs_du_plan(murs).isEmpty()) {
        const QString raison = traduire("Aucune oeuvre n'est accrochée : il n'y a pas de plan d'accrochage à "
                                        "enregistrer.");
        etat->setText(raison);
        signaler_echec(raison);
        return;
    }
    // definir_source_chemin() may have stored an empty function, and calling one would throw.
    const QString exposition = source_chemin ? source_chemin() : QString();
    // The folder of the last destination comes first, then that of the exhibition file, then the
    // home directory.
    const QString dossier = !dernier_chemin.isEmpty() ? QFileInfo(dernier_chemin).absolutePath()
                            : !exposition.isEmpty()   ? QFileInfo(exposition).absolutePath()
                                                      : QDir::homePath();
    // For an exhibition file printemps.xyz the untranslated proposal is
    // printemps_plan_d_accrochage.pdf; without an exhibition it is plan_d_accrochage.pdf.
    const QString propose = QDir(dossier).filePath(
        (exposition.isEmpty() ? traduire("plan_d_accrochage")
                              : QFileInfo(exposition).completeBaseName() + traduire("_plan_d_accrochage")) +
        QStringLiteral(".pdf"));
    QString chemin = Dialogues::courant().nom_fichier_sauvegarde(
        this, traduire("Enregistrer le plan d'accrochage"), propose, traduire("Document PDF (*.pdf)"));
    // An empty name means no destination was chosen: the label and dernier_chemin stay as they
    // were.
    if (chemin.isEmpty())
        return;
    if (const auto refus = raison_chemin_refuse(chemin)) {
        etat->setText(*refus);
        signaler_echec(*refus);
        return;
    }
    // The test ignores case: plan.PDF is kept, while plan becomes plan.pdf and plan.v2 becomes
    // plan.v2.pdf.
    if (!chemin.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        chemin += QStringLiteral(".pdf");
    // Kept before the outcome is known, so the next proposal starts in this folder even if the
    // write fails.
    dernier_chemin = chemin;

    OptionsPlan options;
    options.format = format();
    options.nom_exposition = exposition.isEmpty() ? QString() : QFileInfo(exposition).completeBaseName();
    options.date = QDate::currentDate();
    options.hauteur_yeux_cm =
        reglage::hauteur_ligne_des_yeux.lire().value_or(reglage::hauteur_ligne_des_yeux.depart);
    // murs is moved from here and must not be read afterwards.
    const FenetrePlanAccrochage fenetre(std::move(murs), chemin, options, this);
    // Closed while it ran: the run was asked to stop.
    etat->setText(fenetre.issue() == FenetrePlanAccrochage::Issue::en_cours
                      ? traduire("Enregistrement arrêté : aucun fichier n'a été écrit.")
                      : fenetre.message());
}
