#pragma once

#include "capter_commandes_tolvani.h"

#include <QFileDialog>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

class JetonAnnulation;
class QLabel;
class QPushButton;
class QTreeView;

// A preview decoded off the interface thread: the picture, or why there is none.
struct ApercuDecode
{
    QImage image;
    QString raison;
};

// The "Chargement des images" tab: Qt's own file dialog living inside the tab
// widget. Selecting an image file stores its path at once; "Open" stores it
// again and asks for the first tab.
class FichierOuvrir final : public QFileDialog
{
    Q_OBJECT
public:
    explicit FichierOuvrir(QWidget *parent = nullptr);
    // Stops the preview still being decoded, and waits for it.
    ~FichierOuvrir() override;

    // The picture preview beside the list.
    QLabel *apercu() const { return m_apercu; }
    static constexpr int cote_apercu = 220;

    // The image folder setting's first line, when its file exists and the line is not empty.
    std::optional<QString> repertoire_chemin_configuration(const QString &chem_tempo_1,
                                                           const QString &chem_tempo_2) const;

public Q_SLOTS:
    void selection_activee();
    // Stores the name typed in "Nom de fichier" (when the user typed one) or
    // else the selected file, and asks for the first tab. A typed folder is
    // opened in the page; a typed name that is no readable picture keeps the
    // page, with the reason in the status bar.
    void openClicked();
    // Stores the selected file's path; a folder or an empty selection stores nothing.
    void capture_fichier();

Q_SIGNALS:
    void customSignal_choix_oeuvre(int index);

protected:
    // Enter and a double click on a file accept the dialog: as "Open", and
    // without the dialog's own message box for a name that does not exist.
    void accept() override;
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

    // Stores this file as the chosen artwork, as a click on its row does.
    bool retenir_fichier(const QString &chemin);
    // The text of "Nom de fichier" when the user typed it (not when the
    // dialog wrote the selected row's name there); nothing when empty.
    std::optional<QString> nom_saisi() const;
    // Stores the typed name's file; false when the page stays (a folder, or why not in the status bar).
    bool retenir_nom_saisi(const QString &nom);

    // The preview is decoded at its shown size on a thread of its own pool,
    // so a large file never stalls the interface; only the latest request is shown.
    void demander_apercu(const QString &chemin);
    void montrer_apercu(const QString &chemin, const ApercuDecode &apercu);
    QLabel *m_apercu = nullptr;
    QString m_chemin_apercu;
    QThreadPool m_ouvriers_apercu;
    std::shared_ptr<JetonAnnulation> m_jeton_apercu;
};
