#include "retour_commandes.h"

Retour_Commandes::Retour_Commandes(QWidget *parent) : QWidget(parent)
{
}
