#include "selection_couleur.h"

SelectionCouleur::SelectionCouleur(QWidget *parent) : QWidget(parent)
{
}
