/*
 * Lets the user mix a red, green, blue and transparency colour with sliders and store it for one
 * of two targets, the panel or the font. Slider moves go through suivre_sliders(), which copies
 * the positions into the members that the preview, the journal and the stored value read. Ticking
 * a target stores that choice at once and brings in its saved colour, whereas this tab writes a
 * colour only when it is applied. The constructor restores the previous target and colour before
 * it connects anything.
 */
#include "selection_couleur.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"
#include "valeurs_donnees.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSlider>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Kept untranslated here and passed through traduire() at each use. The translated label is both
// the checkbox text and the value stored as the chosen target, so rewording one changes what the
// next start recognises.
const char cible_cartel[] = N_("Modifier la couleur du panneau/cartel");
const char cible_police[] = N_("Modifier la couleur de la police de caractère");
// Both journal templates number their places red, green, blue, transparency, the order in which
// journaliser_couleur() fills them.
const char entree_cartel[] =
    N_("(* Action) Réglage des couleurs pour le panneau/cartel : valeur de rouge %1, "
       "valeur de vert %2, valeur de bleu %3, valeur de transparence %4");
const char entree_police[] =
    N_("(* Action) Réglage des couleurs pour la police de caractère : valeur de rouge "
       "%1, valeur de vert %2, valeur de bleu %3, valeur de transparence %4");

QSlider *slider(const char *nom, int depart, const char *bulle)
{
    auto *s = new QSlider(Qt::Horizontal);
    s->setObjectName(QLatin1String(nom));
    // The range must come before the value: a new QSlider stops at 99, so a start of 255 would be
    // cut down to 99.
    s->setRange(0, 255);
    s->setSingleStep(1);
    s->setValue(depart);
    s->setToolTip(traduire(bulle));
    s->setAccessibleName(traduire(bulle));
    return s;
}

QGridLayout *grille(QGroupBox *boite)
{
    // Building the layout on the box installs it there, and the box then owns it.
    auto *g = new QGridLayout(boite);
    g->setSpacing(8);
    g->setContentsMargins(4, 4, 4, 4);
    return g;
}

} // namespace

SelectionCouleur::SelectionCouleur(QWidget *parent) : QWidget(parent)
{
    // 1. Controls at their start values.
    chemin_tempo_system_exploit = repertoire_donnees();
    texte_edit_vue_couleur = new QTextEdit;
    texte_edit_vue_couleur->setReadOnly(true);
    texte_edit_vue_couleur->setObjectName(QStringLiteral("texte_edit_vue_couleur"));
    texte_edit_vue_couleur->setAccessibleName(traduire("Aperçu de la couleur"));
    case_choix_cartel = new QCheckBox(traduire(cible_cartel));
    case_choix_cartel->setFixedHeight(32);
    // Ticked by default, so a missing or unrecognised stored target leaves the panel selected.
    case_choix_cartel->setChecked(true);
    case_choix_police = new QCheckBox(traduire(cible_police));
    case_choix_police->setFixedHeight(32);
    slider_couleur_rouge = slider("slider_couleur_rouge", 0, N_("Permet de régler la couleur rouge"));
    slider_couleur_vert = slider("slider_couleur_vert", 0, N_("Permet de régler la couleur verte"));
    slider_couleur_bleu = slider("slider_couleur_bleu", 0, N_("Permet de régler la couleur bleue"));
    slider_transparence =
        slider("slider_transparence", 255, N_("Permet de régler la transparence de la couleur générée"));
    const QIcon fleches(ressource_tolvani(QStringLiteral("icone_2_fleches_gauche_tolvani_256x256.png")));
    auto *bout_retour = new PushButtonIconeGauche(traduire("Retour aux réglages"), fleches, QSize(16, 16));
    bout_retour->setFixedWidth(250);
    auto *bout_appliquer = new PushButtonIconeGauche(traduire("Appliquer"), fleches, QSize(16, 16));
    bout_appliquer->setFixedWidth(250);
    bout_appliquer->setToolTip(traduire("Permet d'appliquer le choix des couleurs."));
    // Both flags must be set before step 3, where a colour marked absent is not loaded.
    couleur_cartel_presente = donnee_presente(QLatin1String(cle::couleur_panneau_cartel));
    couleur_police_presente = donnee_presente(QLatin1String(cle::couleur_police_de_caractere));
    // Paints the colour members as they stand, not the slider positions; this preview remains if
    // step 3 loads nothing.
    montrer_couleur();

    // 2. The target of the previous run.
    if (donnee_presente(QLatin1String(cle::choix_couleur_cartel_ou_police))) {
        const auto cible = lire_premiere_ligne(cle::choix_couleur_cartel_ou_police);
        if (!cible) {
            diagnostic(QStringLiteral("Cible de couleur illisible : panneau/cartel"));
            // The key exists but gave no line: the default is written back so that the stored
            // target agrees with the ticked box.
            ecrire_donnee(cle::choix_couleur_cartel_ou_police, traduire(cible_cartel));
        } else if (*cible == traduire(cible_police)) {
            diagnostic(QStringLiteral("Cible de couleur : police de caractère"));
            // Both boxes are set by hand because the handlers that untick the other one are not
            // connected yet.
            case_choix_cartel->setChecked(false);
            case_choix_police->setChecked(true);
            ecrire_donnee(cle::choix_couleur_cartel_ou_police, *cible);
        }
    }

    // 3. Its stored colour.
    maj_sliders_couleur_cartel();
    // Each of these two calls returns at once unless its own box is ticked, so at most one colour
    // is loaded.
    maj_sliders_couleur_police();

    // 4. Layout, then connections: nothing above triggered a handler.
    auto *boite_apercu = new QGroupBox;
    grille(boite_apercu)->addWidget(texte_edit_vue_couleur, 0, 0);
    auto *boite_cibles = new QGroupBox;
    auto *g_cibles = grille(boite_cibles);
    g_cibles->addWidget(case_choix_cartel, 0, 0);
    g_cibles->addWidget(case_choix_police, 0, 1);
    auto *boite_sliders = new QGroupBox;
    auto *g_sliders = grille(boite_sliders);
    const struct
    {
        const char *etiquette;
        QSlider *slider;
    } rangees[] = {{N_("Rouge :"), slider_couleur_rouge},
                   {N_("Vert :"), slider_couleur_vert},
                   {N_("Bleu :"), slider_couleur_bleu},
                   {N_("Transparence :"), slider_transparence}};
    int ligne = 0;
    for (const auto &r : rangees) {
        auto *etiquette = new QLabel(traduire(r.etiquette));
        etiquette->setBuddy(r.slider);
        g_sliders->addWidget(etiquette, ligne, 0);
        // The row advances only after the slider is placed, which keeps it beside its label: red
        // is on row 0, transparency on row 3.
        g_sliders->addWidget(r.slider, ligne++, 1);
    }
    auto *boite_boutons = new QGroupBox;
    auto *g_boutons = grille(boite_boutons);
    g_boutons->addWidget(bout_retour, 0, 0);
    g_boutons->addWidget(bout_appliquer, 0, 1);
    // The boxes and controls were created without a parent; adding the boxes to this layout makes
    // them children of the tab, which deletes them with itself.
    auto *colonne = new QVBoxLayout(this);
    for (QGroupBox *boite : {boite_apercu, boite_cibles, boite_sliders, boite_boutons})
        colonne->addWidget(boite);

    connect(case_choix_cartel, &QCheckBox::toggled, this, &SelectionCouleur::fonction_choix_cartel);
    connect(case_choix_police, &QCheckBox::toggled, this, &SelectionCouleur::fonction_choix_police);
    connect(slider_couleur_rouge, &QSlider::valueChanged, this, &SelectionCouleur::fonction_slider_rouge);
    connect(slider_couleur_vert, &QSlider::valueChanged, this, &SelectionCouleur::fonction_slider_vert);
    connect(slider_couleur_bleu, &QSlider::valueChanged, this, &SelectionCouleur::fonction_slider_bleu);
    connect(slider_transparence, &QSlider::valueChanged, this,
            &SelectionCouleur::fonction_slider_transparence);
    connect(bout_appliquer, &QPushButton::clicked, this, &SelectionCouleur::appliquer_choix_couleur);
    connect(bout_retour, &QPushButton::clicked, this,
            &SelectionCouleur::direction_onglet_conception_et_exportation);
}

void SelectionCouleur::suivre_sliders()
{
    rouge = slider_couleur_rouge->value();
    vert = slider_couleur_vert->value();
    bleu = slider_couleur_bleu->value();
    transparence = slider_transparence->value();
    montrer_couleur();
}

void SelectionCouleur::montrer_couleur()
{
    // All four numbers run from 0 to 255, alpha included: 200, 100, 50 and 255 give "rgba(200,
    // 100, 50, 255)", fully opaque.
    texte_edit_vue_couleur->setStyleSheet(QStringLiteral("background-color: rgba(%1, %2, %3, %4);")
                                              .arg(rouge)
                                              .arg(vert)
                                              .arg(bleu)
                                              .arg(transparence));
}

// The four slider slots do the same work: each rereads all the sliders, so the members never mix
// new and old channels.
void SelectionCouleur::fonction_slider_rouge()
{
    suivre_sliders();
}

void SelectionCouleur::fonction_slider_vert()
{
    suivre_sliders();
}

void SelectionCouleur::fonction_slider_bleu()
{
    suivre_sliders();
}

void SelectionCouleur::fonction_slider_transparence()
{
    suivre_sliders();
}

bool SelectionCouleur::charger_couleur(const char *cle)
{
    // A value this tab never writes (damaged file): the sliders stay as they are.
    const auto couleur = analyser_couleur(lire_premiere_ligne(QLatin1String(cle)).value_or(QString()));
    if (!couleur)
        return false;
    // Without the block, each setValue() would run a slot and paint a half-loaded colour: going
    // from 0, 0, 0 to 200, 100, 50 would first show 200, 0, 0.
    for (QSlider *s : {slider_couleur_rouge, slider_couleur_vert, slider_couleur_bleu, slider_transparence})
        s->blockSignals(true);
    slider_couleur_rouge->setValue(couleur->rouge);
    slider_couleur_vert->setValue(couleur->vert);
    slider_couleur_bleu->setValue(couleur->bleu);
    slider_transparence->setValue(couleur->alpha);
    for (QSlider *s : {slider_couleur_rouge, slider_couleur_vert, slider_couleur_bleu, slider_transparence})
        s->blockSignals(false);
    // The blocked signals updated nothing, so the members and preview are refreshed once here; the
    // callers' journal entry reads those members.
    suivre_sliders();
    return true;
}

void SelectionCouleur::maj_sliders_couleur_cartel()
{
    // The order of the tests matters: charger_couleur() moves the sliders, so it runs last, and
    // only for a ticked target with a stored colour. The journal entry follows a successful load
    // only.
    if (!case_choix_cartel->isChecked() || !couleur_cartel_presente ||
        !charger_couleur(cle::couleur_panneau_cartel))
        return;
    journaliser_couleur(entree_cartel);
}

void SelectionCouleur::maj_sliders_couleur_police()
{
    if (!case_choix_police->isChecked() || !couleur_police_presente ||
        !charger_couleur(cle::couleur_police_de_caractere))
        return;
    journaliser_couleur(entree_police);
}

void SelectionCouleur::fonction_choix_cartel(bool coche)
{
    // toggled() also fires on unticking, whether by the user or by the other handler; only ticking
    // chooses a target.
    if (!coche)
        return;
    // This calls fonction_choix_police(false), which returns at once, so the two handlers neither
    // loop nor overwrite the target stored next.
    case_choix_police->setChecked(false);
    ecrire_donnee(cle::choix_couleur_cartel_ou_police, traduire(cible_cartel));
    maj_sliders_couleur_cartel();
}

void SelectionCouleur::fonction_choix_police(bool coche)
{
    if (!coche)
        return;
    // Same exchange the other way round: the panel's handler receives false and stops there.
    case_choix_cartel->setChecked(false);
    ecrire_donnee(cle::choix_couleur_cartel_ou_police, traduire(cible_police));
    maj_sliders_couleur_police();
}

void SelectionCouleur::appliquer_choix_couleur()
{
    // Needed even though the slots follow each move: if no slider has moved and no colour was
    // loaded, the members still hold their own start values, not the sliders'.
    suivre_sliders();
    const QString valeur = former_couleur({rouge, vert, bleu, transparence});
    // The user can untick the ticked box, which leaves both empty; then neither test passes and no
    // colour is stored.
    if (case_choix_cartel->isChecked())
        ecrire_donnee(cle::couleur_panneau_cartel, valeur);
    if (case_choix_police->isChecked()) {
        ecrire_donnee(cle::couleur_police_de_caractere, valeur);
        journaliser_couleur(entree_police);
    }
}

void SelectionCouleur::journaliser_couleur(const char *modele)
{
    // Reads the members rather than the sliders, so suivre_sliders() must have run before.
    capter_commandes_tolvani.journaliser(traduire(modele).arg(rouge).arg(vert).arg(bleu).arg(transparence) +
                                         QLatin1Char('\n'));
}

void SelectionCouleur::direction_onglet_conception_et_exportation()
{
    // Stores nothing: slider moves not yet applied stay on screen but do not reach the data
    // folder.
    Q_EMIT customSignal_onglet_retour_reglages_choix_couleur(0);
}
