#include "fabrique_tolvani_gui.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QTextEdit>
#include <QVBoxLayout>

void Fabrique::reg_stack_2()
{
    // Column 0: the artwork column, with the preview pane of the loading tab's choice.
    auto *boite_oeuvre = new QGroupBox;
    auto *colonne_oeuvre = new QVBoxLayout(boite_oeuvre);
    colonne_oeuvre->addWidget(widgetEditAffOeuvre, 0, Qt::AlignHCenter);

    auto *grille_page = new QGridLayout(menu_stack_2);
    grille_page->addWidget(boite_oeuvre, 0, 0);
    grille_page->setColumnStretch(3, 1);
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(0), bouton_page_suivante(2), 2), 1,
                           0, 1, 4);
}
