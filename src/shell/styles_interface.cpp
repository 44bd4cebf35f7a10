/*
 * Offers the interface style and the grey palette, and applies the stored pair to the whole
 * application while the page is being built. The constructor reads the two data files, lets
 * interface_grise_depart() and style_depart() decide, sets the controls and writes back the values
 * they ask to store. After that, affichage_styles() and fonction_case_interface_grise() only store
 * new choices, and the button restarts the program. The signals are connected last, so setting the
 * controls at start does not trigger those writes.
 */
#include "styles_interface.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "outils_configuration.h"
#include "redemarrage_suite_modifs.h"
#include "reglages_configuration.h"
#include "signalement.h"
#include "style_bleu.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QStyle>
#include <QStyleFactory>

StylesInterface::StylesInterface(QWidget *parent) : QWidget(parent)
{
    // The same list fills the combo box and goes to style_depart(), so the style it picks can be
    // found in the box.
    const QStringList styles = styles_offerts(QStyleFactory::keys());

    combo_styles = new QComboBox(this);
    combo_styles->setObjectName(QStringLiteral("combo_styles"));
    combo_styles->setFixedWidth(350);
    combo_styles->setMinimumHeight(36);
    combo_styles->setStyleSheet(style_degrade_bleu(3));
    combo_styles->addItems(styles);
    auto *etiquette = etiquette_de(traduire("Style de l'interface :"), combo_styles);

    case_interface_grise = new QCheckBox(traduire("Interface grise"), this);
    case_interface_grise->setObjectName(QStringLiteral("case_interface_grise"));

    bouton_appliquer =
        bouton_configuration(traduire("Appliquer les changements"), N_("Appliquer les modifications"), 300);
    bouton_appliquer->setObjectName(QStringLiteral("appliquer"));

    // The checkbox is settled before the style because style_depart() takes its state. A file that
    // is present but gives nullopt could not be read.
    const bool grise_presente = donnee_presente(QLatin1String(cle::interface_grise));
    const InterfaceGriseDepart grise = interface_grise_depart(
        grise_presente, grise_presente ? lire_premiere_ligne(cle::interface_grise) : std::nullopt);
    case_interface_grise->setChecked(grise.cochee);
    if (grise.a_enregistrer_zero)
        ecrire_donnee_signalee(cle::interface_grise, QStringLiteral("0"));

    const bool style_present = donnee_presente(QLatin1String(cle::style_interface_choisi));
    const StyleDepart style =
        style_depart(styles, plateforme_courante(), style_present,
                     style_present ? lire_premiere_ligne(cle::style_interface_choisi) : std::nullopt,
                     case_interface_grise->isChecked());
    if (!style.style.isEmpty()) {
        // A window built again in the same run (a test) keeps the style object it has.
        if (QApplication::style()->objectName().compare(style.style, Qt::CaseInsensitive) != 0)
            QApplication::setStyle(style.style);
        // MatchFixedString ignores case, like the comparison above: "fusion" would select
        // "Fusion".
        combo_styles->setCurrentIndex(combo_styles->findText(style.style, Qt::MatchFixedString));
        diagnostic(QStringLiteral("Style de l'interface : ") + style.style);
    }
    if (style.a_enregistrer)
        ecrire_donnee_signalee(cle::style_interface_choisi, style.style);
    // Comes after setStyle(), since a change of application style can put the palette back to its
    // default colours.
    if (style.palette_grise)
        interface_grise();

    auto *grille = new QGridLayout(this);
    grille->setSpacing(8);
    grille->setContentsMargins(4, 4, 4, 4);
    grille->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(combo_styles, 0, 1);
    grille->addWidget(case_interface_grise, 0, 2);
    grille->addWidget(bouton_appliquer, 0, 3);

    connect(combo_styles, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &StylesInterface::affichage_styles);
    connect(case_interface_grise, &QCheckBox::toggled, this,
            [this] { fonction_case_interface_grise(case_interface_grise); });
    connect(bouton_appliquer, &QPushButton::clicked, this, &redemarrer);
}

void StylesInterface::interface_grise()
{
    QApplication::setPalette(palette_grise());
}

void StylesInterface::affichage_styles()
{
    // An index of -1 means that nothing is selected; the stored style then stays as it is.
    if (combo_styles->currentIndex() >= 0)
        ecrire_donnee_signalee(cle::style_interface_choisi, combo_styles->currentText());
}

void StylesInterface::fonction_case_interface_grise(QCheckBox *c)
{
    ecrire_donnee_signalee(cle::interface_grise, c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
}
