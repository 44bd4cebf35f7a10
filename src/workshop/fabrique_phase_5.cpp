#include "fabrique_tolvani_gui.h"
#include "traduction.h"

#include <QGridLayout>
#include <QGroupBox>

void Fabrique::reg_stack_5()
{
    // Rows 0 and 1 take the export type and its pages; the navigation row is row 2.
    auto *grille_page = new QGridLayout(menu_stack_5);
    grille_page->setRowStretch(1, 1);
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(3),
                                            {N_("Retour à la première page"),
                                             "icone_3_fleches_gauche_tolvani_256x256.png", false, 280, 0}),
                           2, 0);
}
