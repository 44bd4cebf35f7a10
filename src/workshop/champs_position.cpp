/*
 * Edits the place and size of the one selected item through four fields that share a validation
 * path. Signals from the model and the scene lead to a refresh, which reads the item's measures
 * and rewrites the fields, the proportions box and the refusal reason. A confirmed field goes the
 * other way: its text is parsed, turned into a command or a refusal, and a command is handed to
 * the view. The fields are not rewritten after that hand-over, since the model's signals do it.
 */
#include "champs_position.h"

#include "exposition.h"
#include "mon_graphique_vue_mur.h"
#include "traduction.h"

#include <QCheckBox>
#include <QGraphicsScene>
#include <QGraphicsItem>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>

#include <cmath>

namespace {

// The program's colour for a refused value: dark enough on the light pages.
constexpr char style_raison[] = "QLabel { color: #b00020; }";

// The three tables, the champs array and the values listed in rafraichir share one index, which is
// also the numeric value of Cote. A change of order must be made in all of them.
constexpr const char *noms_champs[] = {N_("Gauche"), N_("Hauteur du centre"), N_("Largeur"), N_("Hauteur")};
constexpr const char *objets_champs[] = {"champ_gauche", "champ_hauteur_centre", "champ_largeur",
                                         "champ_hauteur"};
constexpr const char *bulles_champs[] = {
    N_("Distance du bord gauche de l'élément au bord gauche du mur, en centimètres"),
    N_("Hauteur du centre de l'élément au-dessus du sol, en centimètres"),
    N_("Largeur de l'élément, en centimètres"),
    N_("Hauteur de l'élément, en centimètres"),
};

// "12,5" as well as "12.5", whatever the language: no group separators.
std::optional<double> lire_nombre(QString texte)
{
    texte = texte.trimmed();
    // "12,5 cm" loses its unit, then the space before it in the second trim, and is read as 12.5.
    if (texte.endsWith(QLatin1String("cm")))
        texte.chop(2);
    texte = texte.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double valeur = c.toDouble(texte, &ok);
    // The parser accepts words such as "inf" and "nan" as numbers; they are no measure and are
    // turned away here.
    if (!ok || !std::isfinite(valeur))
        return std::nullopt;
    return valeur;
}

QString ecrire_nombre(double valeur)
{
    // Never "-0,0".
    if (std::abs(valeur) < 0.05)
        valeur = 0;
    // The decimal sign is that of the user's language; lire_nombre takes a comma or a point.
    return QLocale().toString(valeur, 'f', 1);
}

} // namespace

ChampsPosition::ChampsPosition(MonGraphiqueVueMur *vue, QWidget *parent) : QWidget(parent), vue(vue)
{
    setObjectName(QStringLiteral("champs_position"));
    auto *ligne = new QHBoxLayout(this);
    ligne->setContentsMargins(0, 0, 0, 0);
    auto *titre = new QLabel(traduire("Élément sélectionné (cm) :"), this);
    ligne->addWidget(titre);
    QWidget *precedent = nullptr;
    for (int i = 0; i < 4; ++i) {
        auto *champ = new QLineEdit(this);
        champ->setObjectName(QLatin1String(objets_champs[i]));
        champ->setFixedWidth(72);
        champ->setAlignment(Qt::AlignRight);
        champ->setAccessibleName(traduire(noms_champs[i]));
        champ->setToolTip(traduire(bulles_champs[i]));
        auto *etiquette = new QLabel(traduire(noms_champs[i]), this);
        etiquette->setBuddy(champ);
        ligne->addWidget(etiquette);
        ligne->addWidget(champ);
        champs[i] = champ;
        const Cote cote = Cote(i);
        // The side is captured by value, so each field keeps its own after the loop has moved on.
        connect(champ, &QLineEdit::editingFinished, this, [this, cote] { valider(cote); });
        if (precedent)
            setTabOrder(precedent, champ);
        precedent = champ;
    }
    case_proportions = new QCheckBox(traduire("Garder les proportions"), this);
    case_proportions->setObjectName(QStringLiteral("garder_proportions"));
    case_proportions->setAccessibleName(case_proportions->text());
    case_proportions->setChecked(true);
    ligne->addWidget(case_proportions);
    setTabOrder(precedent, case_proportions);
    // The box is also ticked and unticked by rafraichir. Only a change made while verrou_libre is
    // true counts as the user's choice.
    connect(case_proportions, &QCheckBox::toggled, this, [this](bool coche) {
        if (verrou_libre)
            proportions_voulues = coche;
    });
    etiquette_raison = new QLabel(this);
    etiquette_raison->setObjectName(QStringLiteral("raison_champs_position"));
    etiquette_raison->setStyleSheet(QLatin1String(style_raison));
    etiquette_raison->setAccessibleName(traduire("Raison du refus de la valeur"));
    // The stretch gives the reason all the width the fields leave free.
    ligne->addWidget(etiquette_raison, 1);

    Exposition &modele = vue->exposition();
    connect(&modele, &Exposition::element_modifie, this, &ChampsPosition::rafraichir);
    connect(&modele, &Exposition::element_ajoute, this, &ChampsPosition::rafraichir);
    connect(&modele, &Exposition::element_retire, this, &ChampsPosition::rafraichir);
    connect(&modele, &Exposition::mur_modifie, this, &ChampsPosition::rafraichir);
    connect(&modele, &Exposition::reinitialisee, this, &ChampsPosition::rafraichir);
    connect(vue->scene(), &QGraphicsScene::selectionChanged, this, &ChampsPosition::rafraichir);
    rafraichir();
}

void ChampsPosition::detacher()
{
    if (!vue)
        return;
    disconnect(&vue->exposition(), nullptr, this, nullptr);
    if (vue->scene())
        disconnect(vue->scene(), nullptr, this, nullptr);
    // Without a view identite_selectionnee returns an empty identity, so a later rafraichir just
    // empties the fields, and valider does nothing.
    vue = nullptr;
}

QString ChampsPosition::identite_selectionnee() const
{
    if (!vue || !vue->scene())
        return {};
    const QList<QGraphicsItem *> selection = vue->scene()->selectedItems();
    // The measures belong to one item, so a multiple selection counts as none.
    if (selection.size() != 1)
        return {};
    return vue->identite_item(selection.first());
}

void ChampsPosition::rafraichir()
{
    // Any refresh ends the last refusal, since the fields are about to show the model's values
    // again.
    etiquette_raison->clear();
    const QString identite = identite_selectionnee();
    const std::optional<CotesElement> cotes =
        identite.isEmpty() ? std::nullopt : cotes_element(vue->exposition(), identite);
    for (QLineEdit *champ : champs)
        champ->setEnabled(cotes.has_value());
    if (!cotes) {
        for (QLineEdit *champ : champs)
            champ->clear();
        // Lowered before setChecked, which emits toggled when the state changes and would
        // otherwise overwrite the user's choice.
        verrou_libre = false;
        case_proportions->setEnabled(false);
        case_proportions->setChecked(proportions_voulues);
        case_proportions->setToolTip(QString());
        return;
    }
    const double valeurs[] = {cotes->gauche, cotes->hauteur_centre, cotes->largeur, cotes->hauteur};
    for (int i = 0; i < 4; ++i) {
        champs[i]->setText(ecrire_nombre(valeurs[i]));
        // The text now comes from the model; valider must not take it for something typed.
        champs[i]->setModified(false);
    }
    // Suppose the user has unticked the box for a panel and then selects an artwork. The box shows
    // ticked and greyed, but proportions_voulues stays false, so the next panel finds it unticked
    // again.
    verrou_libre = false;
    case_proportions->setEnabled(cotes->proportions_libres);
    case_proportions->setChecked(cotes->proportions_libres ? proportions_voulues : true);
    case_proportions->setToolTip(
        cotes->proportions_libres
            ? traduire("Ouvert, la largeur et la hauteur du panneau changent l'une sans l'autre")
            : traduire("Une oeuvre, un texte ou une décoration garde toujours ses proportions : seul "
                       "un panneau peut changer de forme"));
    // Raised only once the box is in its final state, and only for an item whose proportions may
    // change.
    verrou_libre = cotes->proportions_libres;
}

void ChampsPosition::valider(Cote cote)
{
    QLineEdit *champ = champs[int(cote)];
    // Leaving a field nobody typed in applies nothing; nor does the focus
    // leaving after Enter already did.
    if (!vue || !champ->isModified())
        return;
    // Cleared before the checks, so a refused value is judged and logged once: leaving the field
    // after Enter does not refuse it again. The typed text stays for correction.
    champ->setModified(false);
    const QString identite = identite_selectionnee();
    if (identite.isEmpty())
        return;
    // Here an empty field has no default to stand for, so it is refused with a reason of its own.
    if (champ->text().trimmed().isEmpty()) {
        refuser(cote, traduire("Aucune valeur saisie"));
        return;
    }
    const std::optional<double> valeur = lire_nombre(champ->text());
    if (!valeur) {
        refuser(cote, traduire("« %1 » n'est pas un nombre").arg(champ->text().trimmed()));
        return;
    }
    EditionCote edition =
        edition_cote(vue->exposition(), identite, cote, *valeur, case_proportions->isChecked());
    if (!edition.refus.isEmpty()) {
        refuser(cote, edition.refus);
        return;
    }
    // Nothing changes in the model, so no signal will come: the refresh is called here to replace
    // the typed text and clear an earlier reason.
    if (!edition.commande || edition.commande->vide()) {
        rafraichir();
        return;
    }
    // The log always writes the value with a decimal point, unlike the fields.
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) %1 de l'item %2 : %3 cm\n")
            .arg(traduire(noms_champs[int(cote)]), identite, QString::number(*valeur)));
    vue->appliquer_changement(std::move(edition.commande));
}

void ChampsPosition::refuser(Cote cote, const QString &raison)
{
    etiquette_raison->setText(raison);
    capter_commandes_tolvani.journaliser(
        traduire("(* Info) Valeur refusée (%1) : %2\n").arg(traduire(noms_champs[int(cote)]), raison));
}
