#include "fabrique_tolvani_gui.h"

#include <QGridLayout>
#include <QGroupBox>

void Fabrique::reg_stack_3()
{
    // Row 0 takes the page's controls; the navigation row stays at the bottom.
    auto *grille_page = new QGridLayout(menu_stack_3);
    grille_page->setRowStretch(0, 1);
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(1), bouton_page_suivante(3)), 1, 0);
}
