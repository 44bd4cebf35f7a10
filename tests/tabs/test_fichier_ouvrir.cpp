/*
 * Drives the image opening page as a user would, with clicks, keys and typed names, and checks
 * what it stores, signals, logs and shows. One folder of sample pictures is written once and
 * shared by the tests, while each test gets a new page that starts in that folder with no picture
 * path stored. The outcome is read from the stored path, the page's return signal, the command
 * journal and the reported failures. The journal outlives each page, so tests save its content
 * first and look only at what was added. The list fills in the background, which is why init waits
 * for a row before any test clicks.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "fichier_ouvrir.h"
#include "fixtures_image.h"
#include "signalement.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include <memory>

// Qt Test runs initTestCase once, and init and cleanup around each test and each data row, so no
// row sees the page of another. A slot ending in _data supplies the rows of the test named before
// that ending.
class TestFichierOuvrir final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reglages_du_dialogue();
    void dossier_de_depart_vide_garde_le_defaut();
    void filtre_des_noms();
    void selection_d_un_fichier_ecrit_le_chemin();
    void selection_d_un_dossier_n_ecrit_rien();
    void ouvrir_avec_un_fichier();
    void ouvrir_sans_selection();
    void nom_saisi_data();
    void nom_saisi();
    void double_clic_et_annuler_gardent_la_page();
    void colonnes_a_la_mesure_du_contenu();
    void apercu_de_la_selection_data();
    void apercu_de_la_selection();

private:
    QModelIndex index_de(const QString &nom) const;
    bool cliquer_sur(const QString &nom, int clics = 1);
    QPushButton *bouton_ouvrir() const;
    void supprimer_cle_chemin_image();

    // Declared before page, so it is destroyed after it: the folder and its files are removed only
    // once no page shows them.
    QTemporaryDir dossier;
    std::unique_ptr<FichierOuvrir> page;
};

void TestFichierOuvrir::initTestCase()
{
    // Comes before the fixtures that write pictures below. A failure anywhere in initTestCase
    // keeps the tests from running at all.
    QVERIFY(fixtures::initialiser_vips());
    QDir().mkpath(repertoire_donnees());
    QVERIFY(dossier.isValid());
    // This 64 x 48 size is what the preview test expects back for portrait.png.
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(dossier.filePath(QStringLiteral("portrait.png"))));
    QVERIFY(image.save(dossier.filePath(QStringLiteral("paysage.jpg"))));
    QVERIFY(image.save(dossier.filePath(QStringLiteral("ancien.bmp")), "BMP"));
    // The format is given by name, so only the case of the suffix sets this file apart from the
    // other PNG pictures. The name filter must keep it out.
    QVERIFY(image.save(dossier.filePath(QStringLiteral("MAJUSCULES.PNG")), "PNG"));
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("sous_dossier")));
    // A picture in another folder, reached only by typing its path.
    QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("ailleurs")));
    QVERIFY(image.save(dossier.filePath(QStringLiteral("ailleurs/loin.png"))));
    // Plain text under a picture's name: the filter accepts it, reading it fails. The text is
    // flushed when the QFile closes at the end of this function, before any test starts.
    QFile texte(dossier.filePath(QStringLiteral("ailleurs/abimee.png")));
    QVERIFY(texte.open(QIODevice::WriteOnly));
    texte.write("pas une image");
    // Larger than the preview, to have a picture that must be reduced.
    QImage grande(3000, 1000, QImage::Format_RGB32);
    grande.fill(Qt::blue);
    QVERIFY(grande.save(dossier.filePath(QStringLiteral("panorama.png"))));
    QFile faux(dossier.filePath(QStringLiteral("abimee.png")));
    QVERIFY(faux.open(QIODevice::WriteOnly));
    faux.write("pas une image");
    // As phones, cameras and image banks write them. The portrait photo is
    // stored 640 x 480, on its side, with orientation 6.
    fixtures::jpeg_oriente(dossier.filePath(QStringLiteral("photo.JPG")), 480, 640, 6);
    fixtures::tiff_16_bits(dossier.filePath(QStringLiteral("scan.TIFF")), 90, 60);
    fixtures::webp_alpha(dossier.filePath(QStringLiteral("image.webp")), 90, 60);
    fixtures::heif(dossier.filePath(QStringLiteral("image.heic")), 90, 60, false);
    fixtures::heif(dossier.filePath(QStringLiteral("image.avif")), 90, 60, true);
    fixtures::webp_alpha(dossier.filePath(QStringLiteral("casse_melangee.Webp")), 90, 60);
}

void TestFichierOuvrir::init()
{
    // Stored before the page is built, since the page is expected to open in this folder from the
    // start.
    ecrire_donnee(cle::chem_charg_rep_images, dossier.path());
    // A path left by the previous test would otherwise pass for one stored by this test.
    supprimer_cle_chemin_image();
    page = std::make_unique<FichierOuvrir>();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    QVERIFY(arbre);
    // QFileSystemModel reads folders in another thread, so rows come after the page is shown. The
    // wait asks for a row that exists and is laid out, because a click needs its rectangle.
    QTRY_VERIFY(index_de(QStringLiteral("portrait.png")).isValid() &&
                arbre->visualRect(index_de(QStringLiteral("portrait.png"))).isValid());
}

void TestFichierOuvrir::cleanup()
{
    page.reset();
}

// Deletes the stored value itself instead of writing an empty one, so that lire_texte returns no
// value and a test can tell "nothing stored" from any stored text. Every file of the data folder
// whose name contains the key goes.
void TestFichierOuvrir::supprimer_cle_chemin_image()
{
    const QDir donnees(repertoire_donnees());
    for (const QString &nom : donnees.entryList(QDir::Files))
        if (nom.contains(QLatin1String(cle::chemin_image_oeuvre)))
            QFile::remove(donnees.filePath(nom));
}

// Searches the rows of the folder on display only, not its subfolders, and the name must match to
// the letter. The result is invalid when no row matches, which is how filtre_des_noms sees that a
// file is filtered out. Do not keep the index: the model may still be adding rows.
QModelIndex TestFichierOuvrir::index_de(const QString &nom) const
{
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    auto *modele = qobject_cast<QFileSystemModel *>(arbre->model());
    if (!modele)
        return {};
    const QModelIndex racine = arbre->rootIndex();
    for (int ligne = 0; ligne < modele->rowCount(racine); ++ligne) {
        const QModelIndex index = modele->index(ligne, 0, racine);
        if (index.data().toString() == nom)
            return index;
    }
    return {};
}

// Tells whether the row was found and clicked, not whether the page reacted; each test checks that
// itself.
bool TestFichierOuvrir::cliquer_sur(const QString &nom, int clics)
{
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    const QModelIndex index = index_de(nom);
    if (!index.isValid())
        return false;
    // A row out of view has its rectangle outside the viewport, and the click would miss it.
    arbre->scrollTo(index);
    // visualRect is in viewport coordinates, so the clicks below go to the viewport and not to the
    // tree.
    const QPoint point = arbre->visualRect(index).center();
    if (clics == 2) {
        // An item view takes a double click only after the press that began it.
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, point);
        QTest::mouseDClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    } else
        QTest::mouseClick(arbre->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return true;
}

// Found by its standard role and not by its label, so the test holds in any language. Null if the
// page has no button box.
QPushButton *TestFichierOuvrir::bouton_ouvrir() const
{
    auto *boutons = page->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    return boutons ? boutons->button(QDialogButtonBox::Open) : nullptr;
}

void TestFichierOuvrir::reglages_du_dialogue()
{
    // The tree, the button box and the name line that these tests look up by object name exist
    // only in Qt's own dialog, not in a native one.
    QVERIFY(page->testOption(QFileDialog::DontUseNativeDialog));
    QCOMPARE(page->fileMode(), QFileDialog::ExistingFiles);
    QCOMPARE(
        page->nameFilters(),
        QStringList(QStringLiteral("Images (*.png *.xpm *.jpg *.jpeg *.JPG *.JPEG *.gif *.tga *.tif *.tiff "
                                   "*.TIF *.TIFF *.webp *.WEBP *.heic *.HEIC *.heif *.avif)")));
    QCOMPARE(page->directory().absolutePath(), QDir(dossier.path()).absolutePath());
    QVERIFY(!page->isWindow() || !page->parentWidget());
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    // ExistingFiles alone would let the list take several rows, so single selection is checked on
    // the tree itself.
    QCOMPARE(arbre->selectionMode(), QAbstractItemView::SingleSelection);
}

void TestFichierOuvrir::dossier_de_depart_vide_garde_le_defaut()
{
    // The usual page goes before the key changes. cleanup then resets an empty pointer, which does
    // nothing.
    page.reset();
    ecrire_donnee(cle::chem_charg_rep_images, QString());
    // Qt's own default (the folder last visited) stays; the page still builds.
    FichierOuvrir vide;
    QVERIFY(vide.directory().exists());
    QVERIFY(!vide.repertoire_chemin_configuration(QLatin1String(cle::chem_charg_rep_images),
                                                  seconde_forme(QLatin1String(cle::chem_charg_rep_images))));
}

void TestFichierOuvrir::filtre_des_noms()
{
    // Wait for a row that must be there first: a missing row proves nothing while the folder is
    // still being read.
    QTRY_VERIFY(index_de(QStringLiteral("paysage.jpg")).isValid());
    QVERIFY(index_de(QStringLiteral("sous_dossier")).isValid());
    QVERIFY(!index_de(QStringLiteral("ancien.bmp")).isValid());
    // The filter names *.png but not *.PNG, whereas photo.JPG below passes through *.JPG.
    QVERIFY(!index_de(QStringLiteral("MAJUSCULES.PNG")).isValid());
    for (const char *nom : {"photo.JPG", "scan.TIFF", "image.webp", "image.heic", "image.avif"})
        QVERIFY2(index_de(QString::fromLatin1(nom)).isValid(), nom);
    // Only the cases the filter names.
    QVERIFY(!index_de(QStringLiteral("casse_melangee.Webp")).isValid());
}

void TestFichierOuvrir::selection_d_un_fichier_ecrit_le_chemin()
{
    // Only the text after this point is compared below, and as a whole: a second line, or a line
    // logged twice, would fail.
    const QString journal = CapterCommandesTolVani::contenu();
    QVERIFY(cliquer_sur(QStringLiteral("portrait.png")));
    const QString attendu =
        QDir::toNativeSeparators(QDir(dossier.path()).absoluteFilePath(QStringLiteral("portrait.png")));
    // Compared as an optional, so a key that is missing fails as well as one with another path.
    QCOMPARE(lire_texte(cle::chemin_image_oeuvre), std::optional<QString>(attendu));
    QCOMPARE(
        CapterCommandesTolVani::contenu().mid(journal.size()),
        QStringLiteral("(* Action) Image sélectionnée dans la boîte de chargement de l'onglet Chargement des "
                       "images : %1\n")
            .arg(attendu));

    // Keyboard navigation stores as well.
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    arbre->setFocus();
    // Changes the current row without any mouse event, as the arrow keys do.
    arbre->setCurrentIndex(index_de(QStringLiteral("paysage.jpg")));
    QCOMPARE(lire_texte(cle::chemin_image_oeuvre), std::optional<QString>(QDir::toNativeSeparators(
                                                       dossier.filePath(QStringLiteral("paysage.jpg")))));
}

void TestFichierOuvrir::selection_d_un_dossier_n_ecrit_rien()
{
    const QString journal = CapterCommandesTolVani::contenu();
    QVERIFY(cliquer_sur(QStringLiteral("sous_dossier")));
    QVERIFY(!lire_texte(cle::chemin_image_oeuvre));
    // The whole journal is compared: selecting a folder must not log anything either.
    QCOMPARE(CapterCommandesTolVani::contenu(), journal);
}

void TestFichierOuvrir::ouvrir_avec_un_fichier()
{
    QSignalSpy retour(page.get(), &FichierOuvrir::customSignal_choix_oeuvre);
    QVERIFY(cliquer_sur(QStringLiteral("paysage.jpg")));
    // The selection has already stored the path. It is removed so that the check below can only
    // pass if the button stores it again.
    supprimer_cle_chemin_image();
    QPushButton *ouvrir = bouton_ouvrir();
    QVERIFY(ouvrir);
    QTest::mouseClick(ouvrir, Qt::LeftButton);
    QCOMPARE(retour.count(), 1);
    QCOMPARE(retour.first().first().toInt(), 0);
    // Stored again by the click.
    QCOMPARE(lire_texte(cle::chemin_image_oeuvre), std::optional<QString>(QDir::toNativeSeparators(
                                                       dossier.filePath(QStringLiteral("paysage.jpg")))));
    // A QFileDialog hides itself when accepted; this page has to stay.
    QVERIFY(page->isVisible());
}

void TestFichierOuvrir::ouvrir_sans_selection()
{
    QSignalSpy retour(page.get(), &FichierOuvrir::customSignal_choix_oeuvre);
    QPushButton *ouvrir = bouton_ouvrir();
    QVERIFY(ouvrir);
    // A disabled button would ignore the click, and the count below would fail without showing the
    // cause.
    QVERIFY(ouvrir->isEnabled());
    QTest::mouseClick(ouvrir, Qt::LeftButton);
    QCOMPARE(retour.count(), 1);
    QCOMPARE(retour.first().first().toInt(), 0);
    QVERIFY(!lire_texte(cle::chemin_image_oeuvre));

    // A folder selected: back to the workshop, nothing stored.
    QVERIFY(cliquer_sur(QStringLiteral("sous_dossier")));
    QVERIFY(ouvrir->isEnabled());
    QTest::mouseClick(ouvrir, Qt::LeftButton);
    // The spy keeps counting from the first click, so 2 means one signal for each.
    QCOMPARE(retour.count(), 2);
    QVERIFY(!lire_texte(cle::chemin_image_oeuvre));
}

// Column names and types must match the QFETCH lines of nom_saisi.
void TestFichierOuvrir::nom_saisi_data()
{
    // %1 stands for the page's folder.
    QTest::addColumn<QString>("saisie");
    QTest::addColumn<bool>("entree");    // Enter in the line, else a click on "Open"
    QTest::addColumn<bool>("accepte");   // back to the workshop
    QTest::addColumn<QString>("cle");    // the stored file, under the folder; empty: nothing stored
    QTest::addColumn<QString>("raison"); // said in the status bar; empty: nothing said
    QTest::addColumn<QString>("dossier_apres");
    QTest::newRow("chemin complet et Entree") << "%1/ailleurs/loin.png" << true << true << "ailleurs/loin.png"
                                              << ""
                                              << "";
    QTest::newRow("chemin complet et Ouvrir")
        << "%1/ailleurs/loin.png" << false << true << "ailleurs/loin.png"
        << ""
        << "";
    QTest::newRow("entre guillemets") << "\"%1/ailleurs/loin.png\"" << false << true << "ailleurs/loin.png"
                                      << ""
                                      << "";
    // A bare name, without %1, is looked up in the folder on display.
    QTest::newRow("nom dans le dossier") << "paysage.jpg" << true << true << "paysage.jpg"
                                         << ""
                                         << "";
    QTest::newRow("introuvable")
        << "%1/ailleurs/absente.png" << true << false << ""
        << "L'image n'a pas été chargée : fichier introuvable (%1/ailleurs/absente.png)"
        << "";
    // Typed in full, the file is selected in the list, and so stored as a
    // click on its row stores it (in its own folder, not the page's); "Open"
    // then says why it cannot be taken.
    QTest::newRow("pas une image")
        << "%1/ailleurs/abimee.png" << false << false << "ailleurs/abimee.png"
        << "L'image n'a pas été chargée : format non reconnu (%1/ailleurs/abimee.png)"
        << "";
    // Neither accepted nor refused with a reason: nom_saisi then waits for the page to move to
    // dossier_apres.
    QTest::newRow("un dossier s'ouvre") << "%1/ailleurs" << true << false << ""
                                        << ""
                                        << "ailleurs";
}

// A path typed in "Nom de fichier" is taken as a click on its row would be,
// or the status bar says why not and the page stays.
void TestFichierOuvrir::nom_saisi()
{
    QFETCH(QString, saisie);
    QFETCH(bool, entree);
    QFETCH(bool, accepte);
    QFETCH(QString, cle);
    QFETCH(QString, raison);
    QFETCH(QString, dossier_apres);
    const QString racine = QDir(dossier.path()).absolutePath();
    QSignalSpy retour(page.get(), &FichierOuvrir::customSignal_choix_oeuvre);
    QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
    // A row selected first: the typed name goes before it.
    QVERIFY(cliquer_sur(QStringLiteral("portrait.png")));
    // The click has just stored portrait.png; without this, a row that expects nothing stored
    // would find that path.
    supprimer_cle_chemin_image();
    const QString journal = CapterCommandesTolVani::contenu();

    auto *ligne = page->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    QVERIFY(ligne);
    ligne->setFocus();
    // The click may have put its file name in the line. Selecting all makes the first typed key
    // replace it.
    ligne->selectAll();
    // arg is called only when the text has a %1, as it warns when there is no marker to replace.
    QTest::keyClicks(ligne, saisie.contains(QLatin1String("%1")) ? saisie.arg(racine) : saisie);
    if (entree)
        QTest::keyClick(ligne, Qt::Key_Return);
    else
        QTest::mouseClick(bouton_ouvrir(), Qt::LeftButton);

    // Each kind of row waits for the one event that ends it: loin.png for the return signal,
    // absente.png for a failure, the bare folder for the change of directory.
    if (accepte)
        QTRY_COMPARE(retour.count(), 1);
    else if (!raison.isEmpty())
        QTRY_COMPARE(echecs.count(), 1);
    else
        QTRY_COMPARE(page->directory().absolutePath(), racine + QLatin1Char('/') + dossier_apres);
    // Checked again after the wait, so that a refused name is also shown to send no return signal.
    QCOMPARE(retour.count(), accepte ? 1 : 0);
    if (accepte)
        QCOMPARE(retour.first().first().toInt(), 0);
    QVERIFY(page->isVisible());
    if (cle.isEmpty()) {
        QVERIFY(!lire_texte(cle::chemin_image_oeuvre));
    } else {
        // With cle at "ailleurs/loin.png", the expected path is the page's folder followed by
        // /ailleurs/loin.png, in native separators.
        const QString attendu = QDir::toNativeSeparators(racine + QLatin1Char('/') + cle);
        QCOMPARE(lire_texte(cle::chemin_image_oeuvre), std::optional<QString>(attendu));
        // Looks for the line among all that was added, so other lines may stand beside it, unlike
        // in the plain selection test.
        QVERIFY(CapterCommandesTolVani::contenu()
                    .mid(journal.size())
                    .contains(QStringLiteral(
                                  "(* Action) Image sélectionnée dans la boîte de chargement de l'onglet "
                                  "Chargement des images : %1\n")
                                  .arg(attendu)));
    }
    if (raison.isEmpty())
        QVERIFY(echecs.isEmpty());
    else
        QCOMPARE(echecs.first().first().toString(), raison.arg(QDir::toNativeSeparators(racine)));
}

void TestFichierOuvrir::double_clic_et_annuler_gardent_la_page()
{
    QSignalSpy retour(page.get(), &FichierOuvrir::customSignal_choix_oeuvre);
    // The helper sends a single click and then a double click; only the latter may bring the
    // return signal, hence exactly 1 below.
    QVERIFY(cliquer_sur(QStringLiteral("portrait.png"), 2));
    QTRY_COMPARE(retour.count(), 1);
    QVERIFY(page->isVisible());
    QVERIFY(lire_texte(cle::chemin_image_oeuvre));

    auto *boutons = page->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(boutons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    // Cancel sends the same signal with the same 0 and leaves the page visible, where a plain
    // dialog would close.
    QCOMPARE(retour.count(), 2);
    QCOMPARE(retour.last().first().toInt(), 0);
    QVERIFY(page->isVisible());
}

void TestFichierOuvrir::colonnes_a_la_mesure_du_contenu()
{
    // Wide enough to leave the name column spare room once the other columns have theirs.
    page->resize(1300, 600);
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    QTRY_VERIFY(arbre->visualRect(index_de(QStringLiteral("panorama.png"))).isValid());
    // Lets the layout work still pending after the resize run before widths are measured.
    QCoreApplication::processEvents();
    // Size, type and date are never cut; the name takes the rest.
    const QModelIndex ligne = index_de(QStringLiteral("panorama.png"));
    // Starts at 1 because column 0 is the name, the only one that may be cut. The comparison is
    // strict: a column exactly as wide as its text would leave no margin.
    for (int colonne = 1; colonne < arbre->model()->columnCount(arbre->rootIndex()); ++colonne) {
        const QString texte = ligne.sibling(ligne.row(), colonne).data().toString();
        QVERIFY2(arbre->columnWidth(colonne) > arbre->fontMetrics().horizontalAdvance(texte),
                 qPrintable(texte));
    }
    int largeurs = 0;
    for (int colonne = 0; colonne < arbre->model()->columnCount(arbre->rootIndex()); ++colonne)
        largeurs += arbre->columnWidth(colonne);
    // The columns must fill the viewport to within 2 pixels. In a viewport of 900, with the others
    // at 90, 80 and 150, the name column needs at least 578.
    QVERIFY(largeurs >= arbre->viewport()->width() - 2);
}

void TestFichierOuvrir::apercu_de_la_selection_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QSize>("taille"); // invalid: no picture, a line of text instead
    QTest::addColumn<QString>("texte");
    // A picture smaller than the preview keeps its size and is not enlarged.
    QTest::newRow("petite image") << "portrait.png" << QSize(64, 48) << "";
    // The longer side comes down to 220: 3000 x 1000 gives 220 x 73, as 1000 * 220 / 3000 is 73.3.
    // The photo below follows the same rule on its height, 480 * 220 / 640 being 165.
    QTest::newRow("grande image reduite") << "panorama.png" << QSize(220, 73) << "";
    // Upright: 480 x 640 once turned.
    QTest::newRow("photo tournee") << "photo.JPG" << QSize(165, 220) << "";
    QTest::newRow("TIFF 16 bits") << "scan.TIFF" << QSize(90, 60) << "";
    QTest::newRow("WebP") << "image.webp" << QSize(90, 60) << "";
    QTest::newRow("HEIC") << "image.heic" << QSize(90, 60) << "";
    QTest::newRow("AVIF") << "image.avif" << QSize(90, 60) << "";
    // The reason, in the words of the workshop's preview pane.
    QTest::newRow("fichier abime") << "abimee.png" << QSize()
                                   << "Aperçu impossible\nIllisible : format non reconnu";
    // A folder gets a neutral text, without the "Illisible" reason given for a damaged file.
    QTest::newRow("dossier") << "sous_dossier" << QSize() << "Pas d'aperçu";
}

void TestFichierOuvrir::apercu_de_la_selection()
{
    QFETCH(QString, nom);
    QFETCH(QSize, taille);
    QFETCH(QString, texte);
    QLabel *apercu = page->apercu();
    QVERIFY(apercu);
    // Beside the list, in the same page.
    QVERIFY(apercu->isVisible());
    auto *arbre = page->findChild<QTreeView *>(QStringLiteral("treeView"));
    // Both positions are brought into page coordinates before they are compared: the left edge of
    // the preview against the right edge of the list.
    QVERIFY(apercu->mapTo(page.get(), QPoint(0, 0)).x() >=
            arbre->mapTo(page.get(), QPoint(arbre->width(), 0)).x());

    QVERIFY(cliquer_sur(nom));
    if (taille.isValid()) {
        // The page is new for each row, so a picture that appears here comes from this click and
        // not from an earlier selection.
        QTRY_VERIFY(!apercu->pixmap(Qt::ReturnByValue).isNull());
        QCOMPARE(apercu->pixmap(Qt::ReturnByValue).size(), taille);
        if (nom == QLatin1String("photo.JPG")) {
            // Red at the top left, blue at the top right: upright.
            const QImage image = apercu->pixmap(Qt::ReturnByValue).toImage();
            // JPEG compression and scaling shift colours a little, so each channel may be 40 off:
            // (210, 35, 30) passes for (230, 20, 20), with differences of 20, 15 and 10.
            const auto proche = [](const QColor &c, const QColor &attendue) {
                return std::abs(c.red() - attendue.red()) <= 40 &&
                       std::abs(c.green() - attendue.green()) <= 40 &&
                       std::abs(c.blue() - attendue.blue()) <= 40;
            };
            // The size alone cannot tell the right turn from the opposite one or from a mirrored
            // picture; the corner colours can. Points lie 5 pixels inside the edges, here (5, 5)
            // and (159, 5).
            QVERIFY(proche(image.pixelColor(5, 5), QColor(230, 20, 20)));
            QVERIFY(proche(image.pixelColor(taille.width() - 6, 5), QColor(20, 20, 230)));
        }
    } else {
        QTRY_COMPARE(apercu->text(), texte);
        // The text has to replace the picture, not stand beside one.
        QVERIFY(apercu->pixmap(Qt::ReturnByValue).isNull());
    }
}

// Creates the QApplication before the test object, as widgets need one. The moc file is included
// after it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestFichierOuvrir)
#include "test_fichier_ouvrir.moc"
