#pragma once

#include "capter_commandes_tolvani.h"

#include <QMainWindow>

class QTabWidget;
class Fabrique;
class FichierOuvrir;
class SelectionPolice;
class SelectionCouleur;
class Configuration_General;
class Visionnage;
class Retour_Commandes;
class Info;

// The single top-level window: prepares the data directory, sizes itself for
// the screen and holds the eight tabs.
class TOLVANI_GUI final : public QMainWindow
{
    Q_OBJECT
public:
    TOLVANI_GUI();

    void affichage_fenetre(int largeur, int hauteur);
    QTabWidget *onglets() const { return tab_widget; }

public Q_SLOTS:
    void quitter();

private:
    void nettoyage_demarrage();
    void mesure_ecran();
    void choix_taille_fenetre();
    void menus();
    void creation_onglets();

    CapterCommandesTolVani capter_commandes_tolvani;
    QString chemin_tempo_system_exploit;
    QTabWidget *tab_widget = nullptr;
    Fabrique *win_widget_1 = nullptr;
    FichierOuvrir *win_widget_2 = nullptr;
    SelectionPolice *win_widget_3 = nullptr;
    SelectionCouleur *win_widget_4 = nullptr;
    Configuration_General *win_widget_5 = nullptr;
    Visionnage *win_widget_6 = nullptr;
    Retour_Commandes *win_widget_7 = nullptr;
    Info *win_widget_8 = nullptr;
};
