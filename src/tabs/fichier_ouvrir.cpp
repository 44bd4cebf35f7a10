#include "fichier_ouvrir.h"

#include "acces_donnees.h"
#include "apercu_image.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "signalement.h"
#include "tempo_chemin_plateforme.h"
#include "tempo_lecture.h"
#include "traduction.h"
#include "travaux_en_cours.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>

namespace {

// The picture at its preview size, upright and in sRGB, or the reason it
// cannot be shown. Only regular files are opened: a FIFO would never end.
ApercuDecode decoder_apercu(const QString &chemin, int cote)
{
    if (const auto raison = raison_image_illisible(chemin))
        return {QImage(), *raison};
    const auto taille = taille_image_redressee(chemin);
    if (!taille)
        return {QImage(), traduire("dimensions illisibles")};
    // Never enlarged: a small picture shows at its own size.
    const QSize montree =
        taille->scaled(QSize(cote, cote), Qt::KeepAspectRatio).expandedTo(QSize(1, 1)).boundedTo(*taille);
    QImage image = image_apercu(chemin, montree);
    if (image.isNull())
        return {QImage(), traduire("image abîmée ou incomplète")};
    return {std::move(image), QString()};
}

} // namespace

FichierOuvrir::FichierOuvrir(QWidget *parent) : QFileDialog(parent)
{
    // A page of the tab widget, not a window of its own.
    setWindowFlags(Qt::Widget);
    setSizeGripEnabled(false);

    chemin_tempo_system_exploit = repertoire_donnees();

    setOption(QFileDialog::DontUseNativeDialog, true);
    setFileMode(QFileDialog::ExistingFiles);
    setNameFilter(traduire("Images (*.png *.xpm *.jpg *.jpeg *.JPG *.JPEG *.gif *.tga *.tif *.tiff *.TIF "
                           "*.TIFF *.webp *.WEBP *.heic *.HEIC *.heif *.avif)"));
    // The filter names both cases of the extensions cameras and phones write
    // in capitals: the others are meant in lower case only.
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
        // The name takes what the size, type and date columns leave.
        QHeaderView *entete = tree->header();
        entete->setStretchLastSection(false);
        entete->setSectionResizeMode(QHeaderView::ResizeToContents);
        entete->setSectionResizeMode(0, QHeaderView::Stretch);
    }

    m_apercu = new QLabel;
    m_apercu->setObjectName(QStringLiteral("apercu_image"));
    m_apercu->setAlignment(Qt::AlignCenter);
    m_apercu->setMinimumSize(cote_apercu + 8, cote_apercu + 8);
    m_apercu->setWordWrap(true);
    m_apercu->setAccessibleName(traduire("Aperçu de l'image sélectionnée"));
    m_apercu->setText(traduire("Pas d'aperçu"));
    if (auto *separateur = findChild<QSplitter *>(QStringLiteral("splitter"))) {
        separateur->addWidget(m_apercu);
        separateur->setStretchFactor(separateur->indexOf(m_apercu), 0);
    }
    m_ouvriers_apercu.setMaxThreadCount(1);
}

FichierOuvrir::~FichierOuvrir()
{
    if (m_jeton_apercu)
        m_jeton_apercu->annuler();
    m_ouvriers_apercu.clear();
    m_ouvriers_apercu.waitForDone();
}

void FichierOuvrir::demander_apercu(const QString &chemin)
{
    m_chemin_apercu = chemin;
    if (m_jeton_apercu)
        m_jeton_apercu->annuler();
    // A request not started yet is replaced by this one.
    m_ouvriers_apercu.clear();
    if (chemin.isEmpty()) {
        montrer_apercu(chemin, {});
        return;
    }
    m_apercu->setText(traduire("Aperçu en cours…"));
    auto jeton = std::make_shared<JetonAnnulation>();
    m_jeton_apercu = jeton;
    m_ouvriers_apercu.start([this, chemin, jeton] {
        const InscriptionTravail inscription(jeton);
        const ApercuDecode apercu = decoder_apercu(chemin, cote_apercu);
        if (jeton->annule())
            return;
        // The page waits for this pool before it goes: it is still there.
        QMetaObject::invokeMethod(
            this, [this, chemin, apercu] { montrer_apercu(chemin, apercu); }, Qt::QueuedConnection);
    });
}

void FichierOuvrir::montrer_apercu(const QString &chemin, const ApercuDecode &apercu)
{
    if (chemin != m_chemin_apercu)
        return;
    if (apercu.image.isNull()) {
        m_apercu->setPixmap(QPixmap());
        if (chemin.isEmpty()) {
            m_apercu->setText(traduire("Pas d'aperçu"));
            return;
        }
        // The reason in the words of the workshop's preview pane.
        QString texte = traduire("Aperçu impossible");
        if (!apercu.raison.isEmpty())
            texte += QLatin1Char('\n') + traduire("Illisible : %1").arg(apercu.raison);
        m_apercu->setText(texte);
        return;
    }
    m_apercu->setPixmap(QPixmap::fromImage(apercu.image));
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
    if (const auto nom = nom_saisi()) {
        if (!retenir_nom_saisi(*nom))
            return;
    } else {
        capture_fichier();
    }
    Q_EMIT customSignal_choix_oeuvre(0);
}

std::optional<QString> FichierOuvrir::nom_saisi() const
{
    // The dialog writes the selected row's name with setText(), which leaves
    // the line unmodified: only the user's typing marks it.
    const auto *ligne = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (!ligne || !ligne->isModified())
        return std::nullopt;
    QString nom = ligne->text().trimmed();
    // One name between quotes, as the dialog writes several.
    if (nom.size() >= 2 && nom.startsWith(QLatin1Char('"')) && nom.endsWith(QLatin1Char('"')))
        nom = nom.mid(1, nom.size() - 2);
    if (nom.isEmpty())
        return std::nullopt;
    return nom;
}

bool FichierOuvrir::retenir_nom_saisi(const QString &nom)
{
    QString chemin = nom;
    if (chemin == QLatin1String("~") || chemin.startsWith(QLatin1String("~/")))
        chemin = QDir::homePath() + chemin.mid(1);
    chemin = QDir::cleanPath(QDir(directory().absolutePath()).absoluteFilePath(chemin));
    auto *ligne = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    if (QFileInfo(chemin).isDir()) {
        // A folder is browsed into, as the dialog does.
        setDirectory(chemin);
        if (ligne)
            ligne->clear();
        return false;
    }
    if (const auto raison = raison_image_illisible(chemin)) {
        signaler_echec(
            traduire("L'image n'a pas été chargée : %1 (%2)").arg(*raison, QDir::toNativeSeparators(chemin)));
        return false;
    }
    fichier_selectionne = chemin;
    if (!retenir_fichier(chemin))
        return false;
    if (ligne)
        ligne->setModified(false);
    return true;
}

void FichierOuvrir::capture_fichier()
{
    if (!tree || !tree->selectionModel())
        return;
    QString chemin;
    const QString dossier = directory().absolutePath();
    // A name typed in full selects its file wherever it is: the model knows its folder.
    for (const QModelIndex &index : tree->selectionModel()->selectedIndexes())
        if (index.column() == 0) {
            const QString complet = index.data(QFileSystemModel::FilePathRole).toString();
            chemin += complet.isEmpty() ? QDir(dossier).filePath(index.data().toString()) : complet;
        }
    fichier_selectionne = chemin;
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.exists() || !info.isFile()) {
        demander_apercu(QString());
        return;
    }
    retenir_fichier(chemin);
}

bool FichierOuvrir::retenir_fichier(const QString &chemin)
{
    if (const auto raison = raison_chemin_refuse(chemin)) {
        demander_apercu(QString());
        signaler_echec(traduire("Image non retenue : %1").arg(*raison));
        return false;
    }
    demander_apercu(chemin);
    const QString chemin_natif = QDir::toNativeSeparators(chemin);
    ecrire_donnee_signalee(cle::chemin_image_oeuvre, chemin_natif);
    diagnostic(chemin_natif);
    capter_commandes_tolvani.journaliser(traduire("(* Action) Image sélectionnée dans la boîte de chargement "
                                                  "de l'onglet Chargement des images : %1")
                                             .arg(chemin_natif) +
                                         QLatin1Char('\n'));
    return true;
}

void FichierOuvrir::accept()
{
    setResult(QDialog::Accepted);
    openClicked();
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
