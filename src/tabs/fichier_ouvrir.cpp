#include "fichier_ouvrir.h"

FichierOuvrir::FichierOuvrir(QWidget *parent) : QWidget(parent) {}
