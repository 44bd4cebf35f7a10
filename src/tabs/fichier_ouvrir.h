#pragma once

#include "capter_commandes_tolvani.h"

#include <QFileDialog>
#include <QString>

#include <optional>

class QPushButton;
class QTreeView;

// The "Chargement des images" tab: Qt's own file dialog living inside the tab
// widget. Selecting an image file stores its path at once; "Open" stores it
// again and asks for the first tab.
class FichierOuvrir final : public QFileDialog
{
    Q_OBJECT
public:
    explicit FichierOuvrir(QWidget *parent = nullptr);

    // The image folder setting's first line, when its file exists and the line is not empty.
    std::optional<QString> repertoire_chemin_configuration(const QString &chem_tempo_1,
                                                           const QString &chem_tempo_2) const;

public Q_SLOTS:
    void selection_activee();
    void openClicked();
    // Stores the selected file's path; a folder or an empty selection stores nothing.
    void capture_fichier();

Q_SIGNALS:
    void customSignal_choix_oeuvre(int index);

protected:
    // The page must stay in its tab: accepting (double click, Enter) acts as
    // "Open" and cancelling goes back to the first tab, neither hides it.
    void done(int resultat) override;
    bool eventFilter(QObject *objet, QEvent *evenement) override;

private:
    CapterCommandesTolVani capter_commandes_tolvani;
    QString chemin_tempo_system_exploit;
    QPushButton *ouvertureBouton = nullptr;
    QTreeView *tree = nullptr;
    QString fichier_selectionne;
};
