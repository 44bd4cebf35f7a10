/*
 * Lets the user set two heights in centimetres, the eye line and the centre of the cartels, each
 * stored as decimal text under its setting's key. Both boxes come from case_reglage, which loads
 * the stored value or a start value and then writes each later change at once. The button's
 * appliquer writes both values again and logs them once both writes succeed.
 */
#include "configuration_hauteurs_disposition.h"

#include "acces_donnees.h"
#include "outils_configuration.h"
#include "reglages.h"
#include "reglages_configuration.h"
#include "signalement.h"

#include <QGridLayout>
#include <QSpinBox>

Configuration_Hauteurs_Disposition::Configuration_Hauteurs_Disposition(QWidget *parent) : QWidget(parent)
{
    spin_ligne_des_yeux = case_reglage(
        reglage::hauteur_ligne_des_yeux, "spin_ligne_des_yeux",
        traduire(
            "Hauteur au-dessus du sol où « Centrer sur la ligne des yeux » place le centre des oeuvres"));
    spin_centre_cartel = case_reglage(reglage::hauteur_centre_cartel, "spin_centre_cartel",
                                      traduire("Hauteur au-dessus du sol où se place le centre des cartels"));
    auto *etiquette_yeux = etiquette_de(traduire("Hauteur de la ligne des yeux (cm)"), spin_ligne_des_yeux);
    auto *etiquette_cartel = etiquette_de(traduire("Hauteur du centre des cartels (cm)"), spin_centre_cartel);

    bouton_appliquer = bouton_configuration(traduire("Appliquer"), N_("Appliquer les modifications"), 200);
    bouton_appliquer->setObjectName(QStringLiteral("appliquer"));

    auto *grille = new QGridLayout(this);
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignCenter);
    grille->addWidget(etiquette_yeux, 0, 0, Qt::AlignLeft);
    grille->addWidget(spin_ligne_des_yeux, 0, 1, Qt::AlignLeft);
    grille->addWidget(etiquette_cartel, 1, 0, Qt::AlignLeft);
    grille->addWidget(spin_centre_cartel, 1, 1, Qt::AlignLeft);
    grille->addWidget(bouton_appliquer, 2, 0, 1, 2, Qt::AlignCenter);
    // The calls chain: the second starts from the box that ended the first, giving eye line,
    // cartel, button.
    setTabOrder(spin_ligne_des_yeux, spin_centre_cartel);
    setTabOrder(spin_centre_cartel, bouton_appliquer);

    connect(bouton_appliquer, &QPushButton::clicked, this, &Configuration_Hauteurs_Disposition::appliquer);
}

QSpinBox *Configuration_Hauteurs_Disposition::case_reglage(const ReglageEntier &reglage, const char *nom,
                                                           const QString &bulle)
{
    auto *spin = new QSpinBox(this);
    spin->setObjectName(QLatin1String(nom));
    // The range must precede setValue(): a new QSpinBox stops at 99, so a height of 150 would be
    // cut to 99.
    spin->setRange(reglage.minimum, reglage.maximum);
    spin->setSingleStep(1);
    spin->setFixedWidth(80);
    spin->setToolTip(bulle);
    // A value no reader accepts is replaced by the start value, stored, so
    // the box shows the height in effect.
    const bool present = donnee_presente(QLatin1String(reglage.cle));
    // lire() runs only when the key exists. A missing key and an unreadable value both arrive as
    // nullopt, and present tells them apart.
    const ReglageDepart depart =
        reglage_depart(reglage.depart, present, present ? reglage.lire() : std::nullopt);
    // Set before the connection below, so loading a value does not itself trigger a write.
    spin->setValue(depart.valeur);
    if (depart.a_enregistrer)
        ecrire_donnee_signalee(reglage.cle, QString::number(depart.valeur));
    // The box refuses what is out of range by itself: whatever it holds may be stored.
    const char *cle = reglage.cle;
    // The lambda copies the key pointer, not the reglage reference, so the key's text must outlive
    // the box. With Qt's default keyboard tracking, in-range values met while typing are stored
    // too.
    connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this,
            [cle](int valeur) { ecrire_donnee_signalee(cle, QString::number(valeur)); });
    return spin;
}

void Configuration_Hauteurs_Disposition::appliquer()
{
    const int yeux = spin_ligne_des_yeux->value();
    const int cartel = spin_centre_cartel->value();
    // The first failure stops the chain: if the eye line cannot be written, the cartel height is
    // not tried. If only the second fails, the first stays stored, and nothing is logged either
    // way.
    if (!ecrire_donnee_signalee(reglage::hauteur_ligne_des_yeux.cle, QString::number(yeux)) ||
        !ecrire_donnee_signalee(reglage::hauteur_centre_cartel.cle, QString::number(cartel)))
        return;
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) Hauteur de la ligne des yeux : %1 cm, hauteur du centre des cartels : %2 cm\n")
            .arg(yeux)
            .arg(cartel));
}
