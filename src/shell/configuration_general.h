#pragma once

#include <QDialog>

class QTabWidget;
class Configuration_Repertoires_Chargement;
class Configuration_Resolution;
class Configuration_Mode_Affichage_Onglets;
class Configuration_Traitement_Intermediaire;
class Configuration_Hauteurs_Disposition;
class StylesInterface;
class Reinitialiser;

// The "Configuration" tab: a dialog used as a tab page, holding the
// configuration pages in a tab widget of its own.
class Configuration_General final : public QDialog
{
    Q_OBJECT
public:
    explicit Configuration_General(QWidget *parent = nullptr);

    QTabWidget *onglets() const { return tab_widget_configuration; }

protected:
    // A page of the main window never closes: Escape and Enter leave it where it is.
    void done(int resultat) override;

private:
    QTabWidget *tab_widget_configuration = nullptr;
    Configuration_Repertoires_Chargement *configuration_repertoires = nullptr;
    Configuration_Resolution *configuration_resolution = nullptr;
    Configuration_Mode_Affichage_Onglets *configuration_mode_affichage = nullptr;
    Configuration_Traitement_Intermediaire *configuration_traitement = nullptr;
    StylesInterface *styles_interface = nullptr;
    Configuration_Hauteurs_Disposition *configuration_hauteurs = nullptr;
    Reinitialiser *reinitialiser = nullptr;
};
