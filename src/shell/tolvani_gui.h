#pragma once

#include "capter_commandes_tolvani.h"

#include <QMainWindow>

#include <functional>

class QTabWidget;
class Fabrique;
class FichierOuvrir;
class SelectionPolice;
class SelectionCouleur;
class Configuration_General;
class Visionnage;
class Retour_Commandes;
class Info;
class GestionExposition;
class MenuExposition;
class IndicateurTravail;

// How the program ends after "Quitter": the process exits at once. A test
// installs its own to see the end without it; nullptr puts the exit back.
void installer_fin_programme(std::function<void()> fin);

// The single top-level window: prepares the data directory, sizes itself for
// the screen and holds the eight tabs.
class TOLVANI_GUI final : public QMainWindow
{
    Q_OBJECT
public:
    TOLVANI_GUI();
    ~TOLVANI_GUI() override;

    void affichage_fenetre(int largeur, int hauteur);
    QTabWidget *onglets() const { return tab_widget; }
    GestionExposition *gestion_exposition() const { return gestion; }
    MenuExposition *menu_exposition() const { return menu_expo; }
    IndicateurTravail *indicateur_travail() const { return indicateur; }

public Q_SLOTS:
    // Asks whether to save unsaved changes first; ends the program unless cancelled.
    void quitter();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void exposition();
    // The wall's undo history in the menu, and its clean state as the unsaved mark.
    void relier_historique();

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
    QMenu *menu_quitter = nullptr;
    GestionExposition *gestion = nullptr;
    MenuExposition *menu_expo = nullptr;
    IndicateurTravail *indicateur = nullptr;
};
