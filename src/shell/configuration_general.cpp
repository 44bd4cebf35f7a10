/*
 * Builds the seven configuration pages and gathers them as tabs of one inner tab widget. The
 * constructor does nearly all the work: it creates the pages, lists them with their labels in a
 * local table, then walks that table to add the tabs. No data passes between the pages here. On
 * Windows the reset page is built but gets no tab.
 */
#include "configuration_general.h"

#include "configuration_hauteurs_disposition.h"
#include "configuration_mode_affichage_onglets.h"
#include "configuration_repertoires_chargement.h"
#include "configuration_resolution.h"
#include "configuration_traitement_intermediaire.h"
#include "outils_configuration.h"
#include "reinitialiser.h"
#include "styles_interface.h"
#include "tempo_chemin_plateforme.h"
#include "traduction.h"

#include <QTabWidget>
#include <QVBoxLayout>

Configuration_General::Configuration_General(QWidget *parent) : QDialog(parent)
{
    // A page of the tab widget, not a window of its own.
    setWindowFlags(Qt::Widget);
    setSizeGripEnabled(false);

    // Each page starts as a child of this dialog, so Qt deletes it and these pointers own nothing;
    // addTab() later moves the page under the tab widget.
    configuration_repertoires = new Configuration_Repertoires_Chargement(this);
    configuration_resolution = new Configuration_Resolution(this);
    configuration_mode_affichage = new Configuration_Mode_Affichage_Onglets(this);
    configuration_traitement = new Configuration_Traitement_Intermediaire(this);
    styles_interface = new StylesInterface(this);
    configuration_hauteurs = new Configuration_Hauteurs_Disposition(this);
    reinitialiser = new Reinitialiser(this);

    tab_widget_configuration = new QTabWidget(this);
    tab_widget_configuration->setObjectName(QStringLiteral("onglets_configuration"));
    tab_widget_configuration->setAccessibleName(traduire("Pages de configuration"));
    tab_widget_configuration->setIconSize(QSize(16, 16));
    tab_widget_configuration->setStyleSheet(QStringLiteral("QTabWidget::tab-bar {alignment: center;}"));
    const QIcon icone = icone_configuration();
    // Row order is tab order, and each label serves twice, as tab text and as accessible name. The
    // pages must exist before this table copies their pointers.
    const struct
    {
        QWidget *page;
        QString etiquette;
    } pages[] = {
        {configuration_repertoires, traduire("Chemins (chargement et sauvegarde)")},
        {configuration_resolution, traduire("Résolution")},
        {configuration_mode_affichage, traduire("Mode d'affichage des onglets")},
        {configuration_traitement, traduire("Traitement intermédiaire")},
        {styles_interface, traduire("Style/Apparence")},
        {configuration_hauteurs, traduire("Disposition sur le mur")},
        {reinitialiser, traduire("Réinitialisation")},
    };
    for (const auto &page : pages) {
        // The data directory of Windows is the shared temporary folder: never emptied.
        if (page.page == reinitialiser && plateforme_courante() == Plateforme::Windows) {
            // Still a child of the dialog but in no layout, the page would otherwise be drawn over
            // the tabs when the dialog is shown.
            reinitialiser->hide();
            continue;
        }
        tab_widget_configuration->addTab(page.page, icone, page.etiquette);
        page.page->setAccessibleName(page.etiquette);
    }

    auto *disposition = new QVBoxLayout(this);
    disposition->addWidget(tab_widget_configuration);
}

// QDialog's accept() and reject() both end here, so the empty body keeps the page visible and
// emits no finished signal.
void Configuration_General::done(int)
{
}
