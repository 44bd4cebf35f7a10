#include "fichier_ouvrir.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "signalement.h"
#include "tempo_chemin_plateforme.h"
#include "tempo_lecture.h"
#include "traduction.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

FichierOuvrir::FichierOuvrir(QWidget *parent) : QFileDialog(parent)
{
    // A page of the tab widget, not a window of its own.
    setWindowFlags(Qt::Widget);
    setSizeGripEnabled(false);

    chemin_tempo_system_exploit = repertoire_donnees();

    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFiles);
    setNameFilter(traduire("Images (*.png *.xpm *.jpg *.jpeg *.JPG *.JPEG *.gif *.tga)"));
    // The filter names both cases of the JPEG extensions: the others are meant in lower case only.
    setFilter(filter() | QDir::CaseSensitive);

    const auto dossier = repertoire_chemin_configuration(
        QLatin1String(cle::chem_charg_rep_images), seconde_forme(QLatin1String(cle::chem_charg_rep_images)));
    if (dossier && QFileInfo(*dossier).isDir())
        setDirectory(*dossier);

    if (auto *boutons = findChild<QDialogButtonBox *>(QStringLiteral("buttonBox")))
        ouvertureBouton = boutons->button(QDialogButtonBox::Open);
    if (!ouvertureBouton)
        ouvertureBouton = findChild<QPushButton *>();
    if (ouvertureBouton) {
        disconnect(ouvertureBouton, &QPushButton::clicked, nullptr, nullptr);
        connect(ouvertureBouton, &QPushButton::clicked, this, &FichierOuvrir::openClicked);
        // The dialog disables its button without a file selection; here it
        // also leads back to the workshop, so it stays usable.
        ouvertureBouton->installEventFilter(this);
        ouvertureBouton->setEnabled(true);
    }

    tree = findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!tree)
        tree = findChild<QTreeView *>();
    if (auto *liste = findChild<QListView *>(QStringLiteral("listView")))
        liste->setSelectionMode(QAbstractItemView::SingleSelection);
    if (tree) {
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        connect(tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &FichierOuvrir::selection_activee);
    }
}

std::optional<QString> FichierOuvrir::repertoire_chemin_configuration(const QString &chem_tempo_1,
                                                                      const QString &chem_tempo_2) const
{
    // The second form names the same key in the fallback directory: the reader derives it.
    Q_UNUSED(chem_tempo_2)
    return lire_premiere_ligne_non_vide(chem_tempo_1);
}

void FichierOuvrir::selection_activee()
{
    capture_fichier();
}

void FichierOuvrir::openClicked()
{
    capture_fichier();
    Q_EMIT customSignal_choix_oeuvre(0);
}

void FichierOuvrir::capture_fichier()
{
    if (!tree || !tree->selectionModel())
        return;
    QString chemin;
    const QString dossier = directory().absolutePath();
    for (const QModelIndex &index : tree->selectionModel()->selectedIndexes())
        if (index.column() == 0)
            chemin += QDir(dossier).filePath(index.data().toString());
    fichier_selectionne = chemin;
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.exists() || !info.isFile())
        return;
    const QString chemin_natif = QDir::toNativeSeparators(chemin);
    ecrire_donnee_signalee(cle::chemin_image_oeuvre, chemin_natif);
    diagnostic(chemin_natif);
    capter_commandes_tolvani.journaliser(traduire("(* Action) Image sélectionnée dans la boîte de chargement "
                                                  "de l'onglet Chargement des images : %1")
                                             .arg(chemin_natif) +
                                         QLatin1Char('\n'));
}

void FichierOuvrir::done(int resultat)
{
    setResult(resultat);
    if (resultat == QDialog::Accepted)
        openClicked();
    else
        Q_EMIT customSignal_choix_oeuvre(0);
}

bool FichierOuvrir::eventFilter(QObject *objet, QEvent *evenement)
{
    if (objet == ouvertureBouton && evenement->type() == QEvent::EnabledChange &&
        !ouvertureBouton->isEnabled())
        ouvertureBouton->setEnabled(true);
    return QFileDialog::eventFilter(objet, evenement);
}
