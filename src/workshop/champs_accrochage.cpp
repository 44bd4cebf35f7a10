/*
 * Lets the user edit how one selected artwork hangs, with the exhibition model as the only holder
 * of the values. A selection or model signal settles which work is shown, and the fields are then
 * refilled from the model. In the other direction, a field's handler takes a copy of the work's
 * hanging, changes one part of it, checks typed numbers against the work's size and pushes a
 * command on the history. The fields are refilled after that, so they show what the model holds
 * rather than what was typed.
 */
#include "champs_accrochage.h"

#include "capter_commandes_tolvani.h"
#include "commande_accrochage.h"
#include "exposition.h"
#include "ma_scene.h"
#include "mon_graphique_vue_mur.h"
#include "pose_element.h"
#include "signalement.h"
#include "traduction.h"

#include <QComboBox>
#include <QGraphicsItem>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// A number as a French user types it: a comma or a point; nothing for anything else.
std::optional<double> lire_nombre(const QString &texte)
{
    bool lu = false;
    const double valeur = QString(texte.trimmed()).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&lu);
    return lu ? std::optional<double>(valeur) : std::nullopt;
}

} // namespace

ChampsAccrochage::ChampsAccrochage(MonGraphiqueVueMur *vue, QWidget *parent) : QWidget(parent), vue(vue)
{
    type = new QComboBox;
    type->setObjectName(QStringLiteral("type_accrochage"));
    type->addItem(libelle_type_accrochage(TypeAccrochage::un_crochet));
    type->addItem(libelle_type_accrochage(TypeAccrochage::deux_crochets));
    type->setAccessibleName(traduire("Type d'accrochage"));

    chute = new QLineEdit;
    chute->setObjectName(QStringLiteral("chute_accrochage"));
    chute->setAccessibleName(traduire("Chute (cm)"));
    chute->setToolTip(traduire("Du haut du cadre jusqu'au point d'accrochage, en centimètres"));

    ecart = new QLineEdit;
    ecart->setObjectName(QStringLiteral("ecart_crochets"));
    ecart->setAccessibleName(traduire("Écart des crochets (cm)"));
    ecart->setToolTip(traduire("Laissé vide : les deux tiers de la largeur du cadre"));

    refus_chute_etiquette = new QLabel;
    refus_chute_etiquette->setObjectName(QStringLiteral("refus_chute"));
    refus_ecart_etiquette = new QLabel;
    refus_ecart_etiquette->setObjectName(QStringLiteral("refus_ecart"));
    for (QLabel *refus : {refus_chute_etiquette, refus_ecart_etiquette}) {
        refus->setStyleSheet(QStringLiteral("color: rgb(170, 0, 0);"));
        refus->setWordWrap(true);
    }

    auto *grille = new QGridLayout(this);
    grille->setContentsMargins(0, 0, 0, 0);
    // The buddy links a label to its field, so a shortcut in the label's text would move the focus
    // there.
    const auto etiquette = [](const QString &texte, QWidget *champ) {
        auto *e = new QLabel(texte);
        e->setBuddy(champ);
        return e;
    };
    grille->addWidget(etiquette(traduire("Accrochage :"), type), 0, 0);
    grille->addWidget(type, 0, 1);
    grille->addWidget(etiquette(traduire("Chute (cm) :"), chute), 1, 0);
    grille->addWidget(chute, 1, 1);
    grille->addWidget(refus_chute_etiquette, 1, 2);
    grille->addWidget(etiquette(traduire("Écart des crochets (cm) :"), ecart), 2, 0);
    grille->addWidget(ecart, 2, 1);
    grille->addWidget(refus_ecart_etiquette, 2, 2);
    // The spare width goes to the refusal column, where the messages can wrap.
    grille->setColumnStretch(2, 1);

    // Only what the user does: showing a value changes nothing.
    connect(type, QOverload<int>::of(&QComboBox::activated), this, &ChampsAccrochage::type_choisi);
    connect(chute, &QLineEdit::editingFinished, this, &ChampsAccrochage::chute_saisie);
    connect(ecart, &QLineEdit::editingFinished, this, &ChampsAccrochage::ecart_saisi);

    connect(vue->scene_mur(), &QGraphicsScene::selectionChanged, this, &ChampsAccrochage::suivre_selection);
    Exposition &exposition = vue->exposition();
    // The signal comes for elements of the whole exhibition; only a change of the work shown needs
    // the fields refilled.
    connect(&exposition, &Exposition::element_modifie, this, [this](const QString &autre) {
        if (autre == identite)
            montrer();
    });
    // The removed work can no longer be shown, so the selection is read again to find another or
    // to empty the fields.
    connect(&exposition, &Exposition::element_retire, this, [this](const QString &autre) {
        if (autre == identite)
            suivre_selection();
    });
    connect(&exposition, &Exposition::reinitialisee, this, &ChampsAccrochage::suivre_selection);
    // No signal comes for a selection made before this widget existed, so the first state is read
    // directly.
    suivre_selection();
}

void ChampsAccrochage::detacher()
{
    if (!vue)
        return;
    // This also drops the lambdas above, since they were connected with this object as their
    // context.
    disconnect(&vue->exposition(), nullptr, this, nullptr);
    if (vue->scene_mur())
        disconnect(vue->scene_mur(), nullptr, this, nullptr);
    // From here on suivre_selection and a second call of this method return at once.
    vue = nullptr;
}

void ChampsAccrochage::suivre_selection()
{
    if (!vue)
        return;
    QString choisie;
    // Texts, panels and decorations in the selection are passed over. With several artworks
    // selected, the first one met is shown, and selectedItems promises no particular order.
    for (QGraphicsItem *item : vue->scene_mur()->selectedItems()) {
        const QString candidate = vue->identite_item(item);
        const ElementExposition *e = vue->exposition().element(candidate);
        if (e && e->details.genre == GenreElement::oeuvre) {
            choisie = candidate;
            break;
        }
    }
    // A refusal concerns the work it was typed for: it goes when another work is shown and stays
    // when the same one is found again.
    if (choisie != identite) {
        refus_chute_etiquette->clear();
        refus_ecart_etiquette->clear();
    }
    identite = choisie;
    montrer();
}

std::optional<AccrochageOeuvre> ChampsAccrochage::accrochage_actuel() const
{
    const ElementExposition *e = identite.isEmpty() ? nullptr : vue->exposition().element(identite);
    if (!e)
        return std::nullopt;
    // The caller gets a copy to modify; the model itself changes only through the command built in
    // appliquer.
    return e->details.accrochage;
}

std::optional<QSizeF> ChampsAccrochage::taille_oeuvre() const
{
    const auto place = vue->exposition().place(identite);
    if (identite.isEmpty() || !place)
        return std::nullopt;
    // place gives two indexes, the wall within the exhibition and then the element within that
    // wall. Both are needed, as the wall's own measures turn the pose and the picture's size into
    // centimetres.
    const MurExposition &mur = vue->exposition().murs()[size_t(place->first)];
    const ElementExposition &e = mur.elements[place->second];
    return taille_en_cm(mur.mesures, e.pose, e.image.size());
}

void ChampsAccrochage::montrer()
{
    const auto accrochage = accrochage_actuel();
    const auto taille = taille_oeuvre();
    for (QWidget *champ : {static_cast<QWidget *>(type), static_cast<QWidget *>(chute)})
        champ->setEnabled(accrochage.has_value());
    // Without a work the fields are emptied as well as greyed, so no value of the previous work
    // remains in view.
    if (!accrochage || !taille) {
        type->setCurrentIndex(0);
        chute->clear();
        ecart->clear();
        ecart->setPlaceholderText(QString());
        ecart->setEnabled(false);
        return;
    }
    // The indexes 0 and 1 follow the order in which the constructor adds the two types;
    // type_choisi relies on the same order.
    type->setCurrentIndex(accrochage->type == TypeAccrochage::deux_crochets ? 1 : 0);
    chute->setText(texte_cm(accrochage->chute_cm));
    const bool deux = accrochage->type == TypeAccrochage::deux_crochets;
    ecart->setEnabled(deux);
    // Only a spacing the user set appears as text. Otherwise the field stays empty and the
    // placeholder gives the spacing in effect: two thirds of the width, so 40 cm for a work 60 cm
    // wide.
    ecart->setText(deux && accrochage->ecart_cm ? texte_cm(*accrochage->ecart_cm) : QString());
    ecart->setPlaceholderText(
        traduire("par défaut : %1").arg(texte_cm(ecart_effectif(*accrochage, taille->width()))));
}

void ChampsAccrochage::refuser(QLabel *etiquette, const QString &raison)
{
    // The refused text stays in its field, where it can be corrected, and the model is left as it
    // was.
    etiquette->setText(raison);
    signaler_echec(traduire("Accrochage refusé : %1").arg(raison));
}

void ChampsAccrochage::appliquer(const AccrochageOeuvre &accrochage)
{
    auto commande = commande_accrochage(vue->exposition(), identite, accrochage);
    // Leaving a field without typing also ends in this method. An empty command must then add no
    // history step, no log line and no mark of unsaved changes.
    if (commande->vide())
        return;
    CapterCommandesTolVani().journaliser(ligne_journal_accrochage(accrochage));
    vue->exposition().pile().push(std::move(commande));
    // As the view's own changes do: the exhibition now has unsaved changes.
    Q_EMIT vue->mur_modifie();
}

void ChampsAccrochage::type_choisi(int index)
{
    auto accrochage = accrochage_actuel();
    if (!accrochage)
        return;
    // Only the type changes: a spacing set earlier stays in the copy that is handed over.
    accrochage->type = index == 1 ? TypeAccrochage::deux_crochets : TypeAccrochage::un_crochet;
    appliquer(*accrochage);
    montrer();
}

void ChampsAccrochage::chute_saisie()
{
    auto accrochage = accrochage_actuel();
    const auto taille = taille_oeuvre();
    if (!accrochage || !taille)
        return;
    const QString texte = chute->text().trimmed();
    // An emptied field asks for the default drop. That value goes through the same check against
    // the work's size as a typed one.
    const auto valeur =
        texte.isEmpty() ? std::optional<double>(chute_accrochage_par_defaut) : lire_nombre(texte);
    if (!valeur) {
        refuser(refus_chute_etiquette, traduire("« %1 » n'est pas un nombre de centimètres").arg(texte));
        return;
    }
    if (const QString refus = refus_chute(*valeur, *taille); !refus.isEmpty()) {
        refuser(refus_chute_etiquette, refus);
        return;
    }
    refus_chute_etiquette->clear();
    accrochage->chute_cm = *valeur;
    appliquer(*accrochage);
    // Called even when the command was empty, so that the typed text takes the fields' usual form.
    montrer();
}

void ChampsAccrochage::ecart_saisi()
{
    auto accrochage = accrochage_actuel();
    const auto taille = taille_oeuvre();
    // With one hook there is no spacing to set, so whatever the field holds is ignored.
    if (!accrochage || !taille || accrochage->type != TypeAccrochage::deux_crochets)
        return;
    const QString texte = ecart->text().trimmed();
    if (texte.isEmpty()) {
        refus_ecart_etiquette->clear();
        // The spacing is stored as absent, not as a computed number, so the default keeps
        // following the width if the work is resized.
        accrochage->ecart_cm.reset();
        appliquer(*accrochage);
        montrer();
        return;
    }
    const auto valeur = lire_nombre(texte);
    if (!valeur) {
        refuser(refus_ecart_etiquette, traduire("« %1 » n'est pas un nombre de centimètres").arg(texte));
        return;
    }
    if (const QString refus = refus_ecart(*valeur, *taille); !refus.isEmpty()) {
        refuser(refus_ecart_etiquette, refus);
        return;
    }
    refus_ecart_etiquette->clear();
    accrochage->ecart_cm = *valeur;
    appliquer(*accrochage);
    montrer();
}
