// The catalogue export page, driven through its real widgets: the question,
// the export row, the widths, the comments, update, the archive, the PDF
// export and help. Dialogs are answered through the dialog seam.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "conversion_html_threads.h"
#include "dialogues.h"
#include "fixtures_image.h"
#include "initialisation_vips.h"
#include "ligne_horizontale_ligne_verticale.h"
#include "listing_repertoire.h"
#include "manuel.h"
#include "processus_externe.h"
#include "reglages.h"
#include "signalement.h"
#include "tolvani_export_html.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QtTest>

#include <memory>
#include <zip.h>

namespace {

// Answers the page's questions and save dialogs from a script.
class DialoguesScriptes final : public Dialogues
{
public:
    QList<bool> reponses; // consumed in order; yes once they run out
    QStringList titres_questions;
    // An empty name is what a cancelled save dialog gives, and is the value at the start of a
    // test.
    QString nom_choisi;
    QStringList titres_sauvegarde;
    QStringList dossiers_sauvegarde;
    QStringList filtres_sauvegarde;
    QStringList dialogues_executes;

    bool question_oui_non(QWidget *, const QString &titre, const QString &) override
    {
        titres_questions << titre;
        return reponses.isEmpty() ? true : reponses.takeFirst();
    }
    QString nom_fichier_sauvegarde(QWidget *, const QString &titre, const QString &dossier,
                                   const QString &filtre) override
    {
        titres_sauvegarde << titre;
        dossiers_sauvegarde << dossier;
        filtres_sauvegarde << filtre;
        return nom_choisi;
    }
    int executer(QDialog *dialogue) override
    {
        // The dialog is noted by its class name and never run, so a test sees which conversion was
        // asked for without waiting for it.
        dialogues_executes << QString::fromLatin1(dialogue->metaObject()->className());
        return QDialog::Rejected;
    }
};

// The format follows from the path's suffix. The path is returned so that a call can stand
// directly in a list of artworks.
QString ecrire_image(const QString &chemin, const QSize &taille, const QColor &couleur)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    image.save(chemin);
    return chemin;
}

// A file that cannot be opened reads as empty, so a missing copy differs from its source as long
// as the source has content.
QByteArray octets(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString lignes(const QStringList &chemins)
{
    QString texte;
    for (const QString &c : chemins)
        texte += c + '\n';
    return texte;
}

// Takes the whole earlier log but uses its length alone: what comes after that point was logged
// since.
QString nouvelles_entrees(const QString &avant)
{
    return CapterCommandesTolVani::contenu().mid(avant.size());
}

struct EntreeZip
{
    QString nom;
    quint16 methode = 0;
    QByteArray contenu;
};

// Returns an empty list when the archive cannot be opened, so callers that index the entries must
// check the list first.
QVector<EntreeZip> relire_zip(const QString &chemin)
{
    QVector<EntreeZip> entrees;
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(chemin).constData(), ZIP_RDONLY, &code);
    if (!archive)
        return entrees;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        // The buffer is created at the entry's unpacked size, because zip_fread below writes
        // straight into it and does not enlarge it.
        EntreeZip e{QString::fromUtf8(stat.name), stat.comp_method, QByteArray(int(stat.size), '\0')};
        // An entry that does not open keeps its zero bytes, which then fail a comparison with the
        // source file.
        if (zip_file_t *f = zip_fopen_index(archive, zip_uint64_t(i), 0)) {
            zip_fread(f, e.contenu.data(), stat.size);
            zip_fclose(f);
        }
        entrees << e;
    }
    zip_close(archive);
    return entrees;
}

// The images a document shows, with the size it gives them.
QList<QTextImageFormat> images_du_document(QTextDocument *document)
{
    QList<QTextImageFormat> images;
    // Qt stores a picture in a document as a text fragment whose character format is an image
    // format, so the search goes block by block, then fragment by fragment.
    for (QTextBlock bloc = document->begin(); bloc.isValid(); bloc = bloc.next())
        for (auto it = bloc.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                images << it.fragment().charFormat().toImageFormat();
    return images;
}

} // namespace

// Each test gets an emptied data folder and a new page, while the two temporary folders last for
// the whole run, so files there are written again under the same names. The usual course is
// charger, then ouvrir_outils, then clicks on buttons of the row, then checks on the data folder,
// the archive or what the scripted dialogs recorded.
class TestExportHtml final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    QTemporaryDir sorties;
    DialoguesScriptes dialogues;
    std::unique_ptr<Tolvani_Export_Html> page;
    LancementAide lancement_d_origine;

    // Controls are looked up by object name at each use. An update replaces the row, so a pointer
    // kept from before it would be left dangling.
    QPushButton *bouton_outils()
    {
        return page->findChild<QPushButton *>(QStringLiteral("bouton_affichage_outils_capture"));
    }
    QListWidget *liste() { return page->findChild<QListWidget *>(QStringLiteral("listbox")); }
    // The list holds at most one item, whose widget carries the controls for the exhibition and
    // the artworks. While the tools are closed there is no item and the answer is null.
    QWidget *rangee() { return liste()->count() ? liste()->itemWidget(liste()->item(0)) : nullptr; }
    // Gives null both when no row is open and when the row has no child of that name and type.
    template <typename T> T *dans_rangee(const QString &nom)
    {
        return rangee() ? rangee()->findChild<T *>(nom) : nullptr;
    }
    QTextEdit *exposition() { return dans_rangee<QTextEdit>(QStringLiteral("textedit_com_exposition")); }
    QTextEdit *commentaire(int n)
    {
        return dans_rangee<QTextEdit>(QStringLiteral("commentaire_oeuvre_%1").arg(n));
    }
    QTextEdit *apercu(int n) { return dans_rangee<QTextEdit>(QStringLiteral("apercu_oeuvre_%1").arg(n)); }
    QSpinBox *largeur(int n) { return dans_rangee<QSpinBox>(QStringLiteral("largeur_vignette_%1").arg(n)); }
    QPushButton *bouton(const char *nom) { return dans_rangee<QPushButton>(QLatin1String(nom)); }
    // Counts up from 0 to the first missing number, so it relies on the comments being numbered
    // without a gap.
    int nombre_oeuvres()
    {
        int n = 0;
        while (commentaire(n))
            ++n;
        return n;
    }

    // A QVERIFY that fails here leaves this helper but not the test that called it. The deferred
    // deletions are sent by hand because a replaced row would otherwise still be found by name
    // beside the new one.
    void cliquer(QPushButton *b)
    {
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        // The row an update replaces goes once control is back in the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void ouvrir_outils() { cliquer(bouton_outils()); }
    // Typed key by key; letters outside ASCII come as the text of an unnamed key.
    static void taper(QWidget *champ, const QString &texte)
    {
        for (const QChar c : texte) {
            // The char form of keyClick handles ASCII only, so é or ô is sent as an event that
            // carries its text.
            if (c.unicode() < 128)
                QTest::keyClick(champ, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, champ, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }
    // Goes through key events, so the page's own reaction to an edit runs as it does for a user.
    // An empty text leaves the field cleared.
    void remplacer_texte(QTextEdit *champ, const QString &texte)
    {
        champ->setFocus();
        champ->selectAll();
        QTest::keyClick(champ, Qt::Key_Delete);
        taper(champ, texte);
    }
    // The selected value is replaced by the typed digits, and Return ends the edit so that the
    // final number is taken.
    void taper_largeur(QSpinBox *boite, int valeur)
    {
        boite->setFocus();
        boite->selectAll();
        QTest::keyClicks(boite, QString::number(valeur));
        QTest::keyClick(boite, Qt::Key_Return);
    }
    // Artworks loaded in this order; those of `supprimees` deleted since.
    void charger(const QStringList &chargees, const QStringList &supprimees = {})
    {
        // Writes the list with one path per line. The list of deletions is written only when it
        // has an entry, so by default that file is absent, which is a case of its own for the
        // page.
        QVERIFY(ecrire_donnee(cle::capture_oeuvres_chargees, lignes(chargees)));
        if (!supprimees.isEmpty())
            QVERIFY(ecrire_donnee(cle::capture_oeuvres_supprimees, lignes(supprimees)));
    }
    // The default 400 x 300 has a ratio of 4 to 3, from which the expected heights follow: 150 at
    // a width of 200, 112 at 150 and 225 at 300.
    QString oeuvre(const QString &nom, const QSize &taille = {400, 300}, const QColor &couleur = Qt::red)
    {
        return ecrire_image(images.filePath(nom), taille, couleur);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_export_html"));
        Dialogues::installer(&dialogues);
        // Kept so that cleanup can put it back after a test that replaces the launcher.
        lancement_d_origine = lancement_aide();
        // A second folder, needed for two artworks with the same file name.
        QVERIFY(QDir(images.path()).mkpath("ailleurs"));
    }

    void init()
    {
        // The order counts: the data folder is emptied and prepared, then the widths are written,
        // and the page is built last, so that it starts from a known state.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        // Assigned in place, not replaced: the address given to Dialogues::installer stays valid
        // while answers and records are cleared.
        dialogues = DialoguesScriptes();
        // As the main window leaves it at start-up.
        QVERIFY(ecrire_donnee(cle::taille_vignettage_export_html_pdf, QStringLiteral("200\n").repeated(20)));
        page = std::make_unique<Tolvani_Export_Html>();
        page->resize(1200, 300);
        page->show();
    }

    void cleanup()
    {
        // The page goes first, then the objects it left for later deletion, so that none of them
        // reaches the next test.
        page.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A test's launcher may refer to local variables of that test, which no longer exist here,
        // so it must not stay in place.
        lancement_aide() = lancement_d_origine;
    }

    void page_initiale()
    {
        QVERIFY(bouton_outils()->isVisible());
        QCOMPARE(bouton_outils()->text(), QStringLiteral("Afficher les outils de sortie en html/pdf"));
        QCOMPARE(bouton_outils()->width(), 400);
        QVERIFY(liste()->isHidden());
        QCOMPARE(liste()->count(), 0);
        QVERIFY(dialogues.titres_questions.isEmpty());
    }

    void non_ne_change_rien()
    {
        charger({oeuvre("a.png")});
        // One scripted No. Without it the list of answers is empty and the question gets a Yes.
        dialogues.reponses = {false};
        ouvrir_outils();
        QCOMPARE(dialogues.titres_questions, QStringList{"Répondez par Oui ou par Non"});
        QVERIFY(bouton_outils()->isVisible());
        QVERIFY(liste()->isHidden());
        QCOMPARE(liste()->count(), 0);
        // Nothing copied before the answer.
        QVERIFY(!QFileInfo::exists(chemin_donnees("a.png")));
    }

    void rangee_des_oeuvres_exposees()
    {
        const QString a = oeuvre("a.png"), b = oeuvre("b.png"), c = oeuvre("c.png");
        // With b deleted, artwork 0 is a and artwork 1 is c: the numbers follow the artworks
        // shown, not the ones loaded.
        charger({a, b, c}, {b});
        ouvrir_outils();
        QVERIFY(bouton_outils()->isHidden());
        QVERIFY(liste()->isVisible());
        QCOMPARE(liste()->count(), 1);
        // A list gives an item widget the room stated by the item's size hint, so a smaller hint
        // would cut the row.
        QCOMPARE(liste()->item(0)->sizeHint(), rangee()->sizeHint());
        QCOMPARE(nombre_oeuvres(), 2);
        QVERIFY(apercu(0)->toHtml().contains("a.png"));
        QVERIFY(apercu(1)->toHtml().contains("c.png"));
        QVERIFY(apercu(0)->isReadOnly());
        QCOMPARE(apercu(0)->size(), QSize(120, 60));
        QCOMPARE(commentaire(0)->size(), QSize(430, 60));
        QCOMPARE(exposition()->size(), QSize(430, 60));
        QCOMPARE(largeur(0)->minimum(), 50);
        QCOMPARE(largeur(0)->maximum(), 500);
        QCOMPARE(largeur(0)->width(), 100);
        QCOMPARE(largeur(0)->value(), 200);
        // The defaults: the exhibition's as plain text, the artwork's with its first sentence in bold.
        QCOMPARE(
            exposition()->toPlainText(),
            QStringLiteral("Expliquez ici les raisons de cette exposition (où, quand, comment). Veuillez "
                           "supprimer ce texte et insérer le votre !"));
        QVERIFY(commentaire(0)->toPlainText().startsWith("Il vous est fortement conseillé"));
        // Bold is recognised by the weight that Qt writes into the HTML of the text.
        QVERIFY(commentaire(0)->toHtml().contains("font-weight:600"));
        // The copies, and no copy of the deleted artwork.
        QCOMPARE(octets(chemin_donnees("a.png")), octets(a));
        QCOMPARE(octets(chemin_donnees("c.png")), octets(c));
        QVERIFY(!QFileInfo::exists(chemin_donnees("b.png")));
    }

    void rangee_sans_oeuvre()
    {
        ouvrir_outils();
        QCOMPARE(nombre_oeuvres(), 0);
        QVERIFY(exposition());
        QCOMPARE(rangee()->findChildren<Ligne_Verticale *>().size(), 2);
        for (const char *nom :
             {"bouton_valider_html", "bouton_mise_a_jour", "bouton_valider_pdf", "bouton_aide"})
            QVERIFY2(bouton(nom), nom);
        // The given widths, wider only when the text would be cut in the font in use.
        const struct
        {
            const char *nom;
            int largeur;
        } largeurs[] = {{"bouton_valider_html", 150},
                        {"bouton_mise_a_jour", 50},
                        {"bouton_valider_pdf", 150},
                        {"bouton_aide", 50}};
        for (const auto &l : largeurs) {
            QPushButton *b = bouton(l.nom);
            // The tool buttons may widen for a long text in the font in use, but never fall below
            // the given width.
            QCOMPARE(b->width(), qMax(l.largeur, b->sizeHint().width()));
            QVERIFY(b->width() >= b->fontMetrics().horizontalAdvance(b->text()));
        }
        QCOMPARE(bouton("bouton_mise_a_jour")->width(), 50);
        QCOMPARE(bouton("bouton_aide")->width(), 50);
    }

    void apercu_a_90_et_vignette()
    {
        // The ratio is 1.5: the preview at 90 is 60 high, and the thumbnail at 200 is 133 high.
        charger({oeuvre("photo.png", {1200, 800})});
        ouvrir_outils();
        const QList<QTextImageFormat> formats = images_du_document(apercu(0)->document());
        QCOMPARE(formats.size(), 1);
        QCOMPARE(formats.first().width(), 90.0);
        QCOMPARE(formats.first().height(), 60.0);
        // The picture itself, decoded for the preview.
        const QImage montree = apercu(0)
                                   ->document()
                                   ->resource(QTextDocument::ImageResource, QUrl(formats.first().name()))
                                   .value<QImage>();
        // The picture held by the document is itself 90 x 60, which shows that it was reduced when
        // decoded and not just displayed smaller from the full 1200 x 800.
        QCOMPARE(montree.size(), QSize(90, 60));

        dialogues.nom_choisi = sorties.filePath("vignette");
        cliquer(bouton("bouton_valider_html"));
        // The click writes the HTML document into the data folder, and that copy is read here
        // instead of the one in the archive.
        const QString document = QString::fromUtf8(octets(chemin_donnees("index_exposition_html_.html")));
        QVERIFY2(document.contains(R"(<img src="photo.png" width="200" height="133" />)"),
                 qPrintable(document));
    }

    void photo_tournee_vignette_et_copie_droites()
    {
        // A phone's portrait photo: stored 1200 x 800 with orientation 6, 800 x 1200 upright.
        const QString photo = images.filePath("portrait.jpg");
        fixtures::jpeg_oriente(photo, 800, 1200, 6);
        charger({photo});
        ouvrir_outils();
        dialogues.nom_choisi = sorties.filePath("vignette");
        cliquer(bouton("bouton_valider_html"));
        const QString document = QString::fromUtf8(octets(chemin_donnees("index_exposition_html_.html")));
        // The height comes from the upright size: 200 / (800 / 1200) is 300. The stored size, 1200
        // x 800, would have given 133.
        QVERIFY2(document.contains(R"(<img src="portrait.jpg" width="200" height="300" />)"),
                 qPrintable(document));
        // The preview shows it upright.
        const QList<QTextImageFormat> formats = images_du_document(apercu(0)->document());
        QCOMPARE(formats.size(), 1);
        // The same ratio at the preview's width: 90 / (800 / 1200) is 135.
        QCOMPARE(formats.first().height(), 135.0);
        const QImage montree = apercu(0)
                                   ->document()
                                   ->resource(QTextDocument::ImageResource, QUrl(formats.first().name()))
                                   .value<QImage>();
        QCOMPARE(montree.size(), QSize(90, 135));
        // The corners tell the orientation: red at the top left and, on the next line, blue at the
        // top right. The bounds are loose because JPEG shifts colours a little.
        QVERIFY(qRed(montree.pixel(4, 6)) > 190 && qBlue(montree.pixel(4, 6)) < 60);
        QVERIFY(qBlue(montree.pixel(85, 6)) > 190 && qRed(montree.pixel(85, 6)) < 60);
        // The copy the page shows is stored upright.
        const vips::VImage copie = fixtures::lire(chemin_donnees("portrait.jpg"));
        // A copy that kept the stored pixels would measure 1200 x 800, whatever its orientation
        // tag said.
        QCOMPARE(QSize(copie.width(), copie.height()), QSize(800, 1200));
        QString detail;
        QVERIFY2(fixtures::reperes_en_place(copie, &detail), qPrintable(detail));
    }

    void commentaire_vide_revient_au_texte_par_defaut()
    {
        charger({oeuvre("a.png"), oeuvre("b.png")});
        ouvrir_outils();
        remplacer_texte(exposition(), "Au musée, en mai");
        remplacer_texte(commentaire(0), "premier");
        remplacer_texte(commentaire(1), "second");
        remplacer_texte(commentaire(0), "");
        // Edits are stored as they are typed, before an export or an update. The empty line in the
        // middle is the cleared comment of artwork 0; without it, "second" would move up to the
        // wrong artwork.
        QCOMPARE(lire_texte(cle::commentaires_expo_oeuvres_sortie_html_pdf).value(),
                 QStringLiteral("Au musée, en mai\n\nsecond\n"));

        cliquer(bouton("bouton_mise_a_jour"));
        // One question when the tools opened and one more for the update.
        QCOMPARE(dialogues.titres_questions.size(), 2);
        QCOMPARE(nombre_oeuvres(), 2);
        QCOMPARE(exposition()->toPlainText(), QStringLiteral("Au musée, en mai"));
        // The stored line is empty, and an empty comment is shown as the default text when the row
        // is rebuilt.
        QVERIFY(commentaire(0)->toPlainText().startsWith("Il vous est fortement conseillé"));
        QCOMPARE(commentaire(1)->toPlainText(), QStringLiteral("second"));
    }

    void commentaire_sur_plusieurs_lignes()
    {
        charger({oeuvre("a.png"), oeuvre("b.png"), oeuvre("c.png")});
        ouvrir_outils();
        remplacer_texte(commentaire(0), "ligne 1");
        QTest::keyClick(commentaire(0), Qt::Key_Return);
        taper(commentaire(0), "ligne 2");
        remplacer_texte(commentaire(1), "<i>doré</i>");
        remplacer_texte(commentaire(2), "dernier");
        // One line per comment; the break inside the first is kept within its line.
        QCOMPARE(lire_donnee(cle::commentaires_expo_oeuvres_sortie_html_pdf).value().size(), 4);

        cliquer(bouton("bouton_mise_a_jour"));
        QCOMPARE(commentaire(0)->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
        // Typed tags come back as characters, so the comment is put in the field as plain text and
        // not read as markup.
        QCOMPARE(commentaire(1)->toPlainText(), QStringLiteral("<i>doré</i>"));
        QCOMPARE(commentaire(2)->toPlainText(), QStringLiteral("dernier"));
    }

    void largeurs_stockees_apres_deux_changements()
    {
        charger({oeuvre("a.png"), oeuvre("b.png"), oeuvre("c.png")});
        ouvrir_outils();
        // The last box is changed before the first, to show that a width is stored by its position
        // and not by the order of the edits.
        taper_largeur(largeur(2), 300);
        taper_largeur(largeur(0), 150);
        // Box 1 was not touched and keeps 200. With the three boxes, 17 further lines make up the
        // twenty.
        QString attendu = "150\n200\n300\n";
        attendu += QStringLiteral("200\n").repeated(17);
        QCOMPARE(lire_texte(cle::taille_vignettage_export_html_pdf).value(), attendu);

        // The row keeps its sizes until an update.
        dialogues.nom_choisi = sorties.filePath("avant");
        cliquer(bouton("bouton_valider_html"));
        QString document = QString::fromUtf8(octets(chemin_donnees("index_exposition_html_.html")));
        // The stored width is already 150, yet the document still uses 200 and 200 / (400 / 300) =
        // 150 for the height.
        QVERIFY(document.contains(R"(<img src="a.png" width="200" height="150" />)"));

        cliquer(bouton("bouton_mise_a_jour"));
        QCOMPARE(largeur(0)->value(), 150);
        QCOMPARE(largeur(1)->value(), 200);
        QCOMPARE(largeur(2)->value(), 300);
        dialogues.nom_choisi = sorties.filePath("apres");
        cliquer(bouton("bouton_valider_html"));
        document = QString::fromUtf8(octets(chemin_donnees("index_exposition_html_.html")));
        // 150 / (400 / 300) is 112.5, cut to 112.
        QVERIFY(document.contains(R"(<img src="a.png" width="150" height="112" />)"));
        QVERIFY(document.contains(R"(<img src="c.png" width="300" height="225" />)"));
    }

    void au_dela_de_vingt_oeuvres()
    {
        QStringList chemins;
        for (int i = 0; i < 22; ++i)
            chemins << oeuvre(QStringLiteral("o%1.png").arg(i), {200, 100});
        charger(chemins);
        ouvrir_outils();
        QCOMPARE(nombre_oeuvres(), 22);
        // No line for these yet: the smallest width.
        QCOMPARE(largeur(21)->value(), 50);
        taper_largeur(largeur(21), 420);
        const QStringList stockees = lire_donnee(cle::taille_vignettage_export_html_pdf).value();
        // One edit stores the values of the whole row, so the file grows from 20 to 22 lines.
        // Position 20 is written as 50, the width its box was showing.
        QCOMPARE(stockees.size(), 22);
        QCOMPARE(stockees.at(19), QStringLiteral("200\n"));
        QCOMPARE(stockees.at(20), QStringLiteral("50\n"));
        QCOMPARE(stockees.at(21), QStringLiteral("420\n"));

        cliquer(bouton("bouton_mise_a_jour"));
        QCOMPARE(largeur(21)->value(), 420);
        dialogues.nom_choisi = sorties.filePath("vingt-deux");
        cliquer(bouton("bouton_valider_html"));
        const QString document = QString::fromUtf8(octets(chemin_donnees("index_exposition_html_.html")));
        // The artworks are 200 x 100, so a width of 420 gives a height of 210.
        QVERIFY(document.contains(R"(<img src="o21.png" width="420" height="210" />)"));
    }

    void lecture_des_largeurs_data()
    {
        QTest::addColumn<QString>("contenu"); // "<absent>", "<illisible>" or the file's text
        QTest::addColumn<int>("premiere");
        QTest::addColumn<int>("seconde");
        QTest::newRow("liste") << "320\n80\n" << 320 << 80;
        QTest::newRow("ligne invalide, ligne manquante") << "abc\n" << 50 << 50;
        QTest::newRow("liste absente") << "<absent>" << 50 << 50;
        QTest::newRow("liste illisible") << "<illisible>" << 200 << 200;
    }
    void lecture_des_largeurs()
    {
        QFETCH(QString, contenu);
        QFETCH(int, premiere);
        QFETCH(int, seconde);
        if (contenu == "<absent>") {
            // init has already written this file, so absence has to be made by removing it.
            QVERIFY(supprimer_donnee(cle::taille_vignettage_export_html_pdf));
        } else if (contenu == "<illisible>") {
            // Too large to be a value: the reader leaves it alone.
            const auto chemin = ecrire_donnee_chemin(cle::taille_vignettage_export_html_pdf, "200\n");
            QVERIFY(chemin);
            QFile f(*chemin);
            // One byte more than the largest size the reader accepts is enough to turn a valid
            // file into an unreadable one.
            QVERIFY(f.resize(taille_maximum_donnee + 1));
        } else {
            QVERIFY(ecrire_donnee(cle::taille_vignettage_export_html_pdf, contenu));
        }
        charger({oeuvre("a.png"), oeuvre("b.png")});
        ouvrir_outils();
        QCOMPARE(largeur(0)->value(), premiere);
        QCOMPARE(largeur(1)->value(), seconde);
    }

    void archive_html()
    {
        const QString a = oeuvre("portrait.png", {300, 200}, Qt::red);
        // The same file name as the first artwork but another folder and other pixels, so its copy
        // needs a second name and the contents can be told apart.
        const QString a2 = ecrire_image(images.filePath("ailleurs/portrait.png"), {200, 300}, Qt::blue);
        // This artwork bears the name of the wall capture that already stands in the data folder.
        // Copied under its own name, it would overwrite the capture.
        const QString piege = oeuvre("sauvegarde_image_scene_finale.png", {100, 100}, Qt::green);
        const QString capture =
            ecrire_image(chemin_donnees("sauvegarde_image_scene_finale.png"), {2520, 720}, Qt::gray);
        // What an animated GIF leaves beside the capture stays out.
        ecrire_image(chemin_donnees("sauvegarde_image_scene_finale.jpg"), {2520, 720}, Qt::gray);
        {
            // The file time is set through an open file, and the block closes it before the page
            // reads the artwork.
            QFile f(a);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.setFileTime(QDateTime(QDate(2003, 4, 5), QTime(6, 7, 8), Qt::UTC),
                                  QFileDevice::FileModificationTime));
        }
        QVERIFY(QFile::setPermissions(a2, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup));
        charger({a, a2, piege});
        // The copies are made here, when the tools open, not at the export.
        ouvrir_outils();
        // The copies keep date and permission bits; the capture is not overwritten.
        QCOMPARE(QFileInfo(chemin_donnees("portrait.png")).lastModified(), QFileInfo(a).lastModified());
        QCOMPARE(QFileInfo(chemin_donnees("portrait-2.png")).permissions(), QFileInfo(a2).permissions());
        // The capture itself is unchanged, although an artwork of the same name has just been
        // copied.
        QCOMPARE(octets(chemin_donnees("sauvegarde_image_scene_finale.png")), octets(capture));

        const QString avant = CapterCommandesTolVani::contenu();
        dialogues.nom_choisi = sorties.filePath("expo");
        cliquer(bouton("bouton_valider_html"));
        const QString chemin = sorties.filePath("expo.zip");
        QCOMPARE(dialogues.titres_sauvegarde, QStringList{"Enregistrer le html dans un fichier zip"});
        QCOMPARE(dialogues.filtres_sauvegarde, QStringList{"Fichier zip (.zip) (*.zip)"});
        // The name chosen was expo without a suffix. The path stored for the conversion is the
        // completed one, ending in .zip.
        QCOMPARE(lire_premiere_ligne(cle::chemin_sauv_html_zip).value(), chemin);
        QCOMPARE(dialogues.dialogues_executes, QStringList{"Fenetre_barre_sortie_html_vers_img"});
        QVERIFY(nouvelles_entrees(avant).contains(
            "(* Info) Exportation en html. Chemin de l'enregistrement du fichier html en zip : : " + chemin +
            "\n"));

        const QVector<EntreeZip> entrees = relire_zip(chemin);
        QStringList noms;
        for (const EntreeZip &e : entrees) {
            noms << e.nom;
            // Entries are stored without compression, so the bytes in the archive are those of the
            // files.
            QCOMPARE(e.methode, quint16(ZIP_CM_STORE));
        }
        // The order is fixed: the copies in the order of the artworks, then the document, then the
        // capture. The checks below rely on it when they index the entries.
        QCOMPARE(noms, (QStringList{"portrait.png", "portrait-2.png", "sauvegarde_image_scene_finale-2.png",
                                    "index_exposition_html_.html", "sauvegarde_image_scene_finale.png"}));
        QCOMPARE(entrees[0].contenu, octets(a));
        QCOMPARE(entrees[1].contenu, octets(a2));
        QCOMPARE(entrees[2].contenu, octets(piege));
        QCOMPARE(entrees[4].contenu, octets(capture));
        const QString document = QString::fromUtf8(entrees[3].contenu);
        // The document must name the copies and not the original files, or the page would show the
        // wrong picture or none.
        QVERIFY(document.contains(R"(src="portrait-2.png")"));
        QVERIFY(document.contains(R"(src="sauvegarde_image_scene_finale-2.png")"));
    }

    // Unpacked into an empty folder, the page finds its pictures: the
    // thumbnails show in wkhtmltoimage's rendering, each in its colour.
    void archive_depaquetee_montre_ses_images()
    {
        const QString rouge = oeuvre("rouge.png", {300, 200}, QColor(220, 20, 30));
        const QString bleue =
            ecrire_image(images.filePath("ailleurs/rouge.png"), {200, 300}, QColor(20, 40, 210));
        ecrire_image(chemin_donnees("sauvegarde_image_scene_finale.png"), {2520, 720}, QColor(20, 190, 40));
        charger({rouge, bleue});
        ouvrir_outils();
        // The name already ends in .zip and stays as it is, so it can be used below to open the
        // archive.
        dialogues.nom_choisi = sorties.filePath("depaquetee.zip");
        cliquer(bouton("bouton_valider_html"));

        QTemporaryDir depaquetee;
        const QVector<EntreeZip> entrees = relire_zip(dialogues.nom_choisi);
        // Two artworks, the document and the capture.
        QCOMPARE(entrees.size(), 4);
        for (const EntreeZip &e : entrees) {
            // The file is closed at the end of each turn, so its content is on disk before the
            // renderer opens it.
            QFile f(depaquetee.filePath(e.nom));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(e.contenu);
        }
        const QString outil = recherche_outil_linux(QStringLiteral("/usr"), QStringLiteral("wkhtmltoimage"));
        // A missing tool makes the test fail and is not passed over.
        QVERIFY2(!outil.isEmpty(), "wkhtmltoimage is installed by scripts/setup.sh");
        const QString rendu = depaquetee.filePath("rendu.jpg");
        CommandeExterne commande;
        commande.programme = outil;
        const QString document = depaquetee.filePath("index_exposition_html_.html");
        commande.arguments = arguments_wkhtmltoimage(document, rendu, fichiers_lisibles(document));
        commande.repertoire_travail = depaquetee.path();
        // The result of the command is not looked at; whether it worked is judged by the picture
        // it leaves.
        lanceur_processus().executer(commande, std::make_shared<JetonAnnulation>());
        const QImage image(rendu);
        QVERIFY(!image.isNull());

        // Pixels of each colour: the capture at 1600 x 457, the thumbnails at 200 x 133 and 200 x 300.
        int verts = 0, rouges = 0, bleus = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each condition is a bool that adds 1 or 0. The three colour ranges do not
                // overlap, so a pixel is counted once at most.
                verts += c.green() > 150 && c.red() < 70 && c.blue() < 90;
                rouges += c.red() > 180 && c.green() < 70 && c.blue() < 80;
                bleus += c.blue() > 170 && c.red() < 70 && c.green() < 90;
            }
        // 1600 x 457 is 731200 pixels, and at least 80 percent of them, 584960, must be green. The
        // margin allows for JPEG noise at the edges.
        QVERIFY2(verts > 1600 * 457 * 8 / 10, qPrintable(QString::number(verts)));
        // The red thumbnail has 26600 pixels, so the count must lie between 21280 and 31920. The
        // upper bound fails if the red picture is shown twice.
        QVERIFY2(rouges > 200 * 133 * 8 / 10 && rouges < 200 * 133 * 12 / 10,
                 qPrintable(QString::number(rouges)));
        // The same margins around 60000 pixels. A page that showed the red file for both artworks,
        // because they share a name, would have no blue at all.
        QVERIFY2(bleus > 200 * 300 * 8 / 10 && bleus < 200 * 300 * 12 / 10,
                 qPrintable(QString::number(bleus)));
    }

    void copie_disparue_refaite_pour_l_archive()
    {
        const QString a = oeuvre("a.png");
        charger({a});
        ouvrir_outils();
        // Removed after the tools were opened, so the export itself has to make the copy again
        // from the original artwork.
        QVERIFY(QFile::remove(chemin_donnees("a.png")));
        dialogues.nom_choisi = sorties.filePath("refaite.zip");
        cliquer(bouton("bouton_valider_html"));
        const QVector<EntreeZip> entrees = relire_zip(dialogues.nom_choisi);
        QVERIFY(!entrees.isEmpty());
        QCOMPARE(entrees.first().nom, QStringLiteral("a.png"));
        QCOMPARE(entrees.first().contenu, octets(a));
    }

    void archive_annulee()
    {
        charger({oeuvre("a.png")});
        ouvrir_outils();
        const QString avant = CapterCommandesTolVani::contenu();
        // Makes the save dialog answer as if cancelled.
        dialogues.nom_choisi.clear();
        cliquer(bouton("bouton_valider_html"));
        QCOMPARE(dialogues.titres_sauvegarde.size(), 1);
        // A cancelled export must leave no stored path, since that key tells where the last
        // archive was to go.
        QVERIFY(!donnee_presente(cle::chemin_sauv_html_zip));
        QVERIFY(dialogues.dialogues_executes.isEmpty());
        QVERIFY(!nouvelles_entrees(avant).contains("Exportation en html"));
        // The document stays written.
        QVERIFY(QFileInfo::exists(chemin_donnees("index_exposition_html_.html")));
    }

    void archive_impossible_signalee_sans_conversion()
    {
        charger({oeuvre("a.png")});
        ouvrir_outils();
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        const QString avant = CapterCommandesTolVani::contenu();
        // The folder does not exist, so the archive cannot be created. The suffix is given in full
        // so that the reported path can be compared as it stands.
        dialogues.nom_choisi = sorties.filePath("absent/expo.zip");
        cliquer(bouton("bouton_valider_html"));
        // The failure is reported once, and the checks below require that no conversion follows it
        // and that the log does not announce an export.
        QCOMPARE(echecs.size(), 1);
        QVERIFY(echecs.first().first().toString().contains(dialogues.nom_choisi));
        QVERIFY(dialogues.dialogues_executes.isEmpty());
        QVERIFY(!QFileInfo::exists(dialogues.nom_choisi));
        QVERIFY(nouvelles_entrees(avant).startsWith("(* Info) "));
        QVERIFY(!nouvelles_entrees(avant).contains("Exportation en html"));
    }

    void dossier_de_depart_data()
    {
        QTest::addColumn<QString>("configure"); // "<absent>", "<illisible>" or the first line
        QTest::addColumn<QString>("attendu");   // "<courant>", "<maison>" or the folder
        QTest::newRow("configuré") << "/srv/expos"
                                   << "/srv/expos";
        QTest::newRow("vide") << ""
                              << "<courant>";
        QTest::newRow("absent") << "<absent>"
                                << "<courant>";
        QTest::newRow("illisible") << "<illisible>"
                                   << "<maison>";
    }
    void dossier_de_depart()
    {
        QFETCH(QString, configure);
        QFETCH(QString, attendu);
        if (configure == "<illisible>") {
            const auto chemin = ecrire_donnee_chemin(cle::chem_sauv_rep_expo_html, "/srv");
            QVERIFY(chemin);
            QFile f(*chemin);
            // As for the widths, a file above the accepted size counts as unreadable, and this
            // case leads to the home folder while an absent or empty value leads to the current
            // one.
            QVERIFY(f.resize(taille_maximum_donnee + 1));
        } else if (configure != "<absent>") {
            QVERIFY(ecrire_donnee(cle::chem_sauv_rep_expo_html, configure));
        }
        // The table is filled with marks instead of real folders, which depend on where the test
        // runs.
        if (attendu == "<courant>")
            attendu = QDir::currentPath();
        else if (attendu == "<maison>")
            attendu = QDir::homePath();
        ouvrir_outils();
        // The scripted name is empty, so both exports end at their save dialog after having
        // recorded the folder they proposed.
        cliquer(bouton("bouton_valider_html"));
        cliquer(bouton("bouton_valider_pdf"));
        QCOMPARE(dialogues.dossiers_sauvegarde, (QStringList{attendu, attendu}));
    }

    void export_pdf()
    {
        charger({oeuvre("a.png")});
        ouvrir_outils();
        // Only the exhibition's comment is edited, which leaves its storing to be checked at the
        // end of the test.
        remplacer_texte(exposition(), "Salle 2");
        const QString avant = CapterCommandesTolVani::contenu();
        dialogues.nom_choisi = sorties.filePath("catalogue");
        cliquer(bouton("bouton_valider_pdf"));
        const QString chemin = sorties.filePath("catalogue.pdf");
        QCOMPARE(dialogues.titres_sauvegarde,
                 QStringList{"Enregistrer l'exposition sous la forme d'un fichier PDF"});
        QCOMPARE(dialogues.filtres_sauvegarde, QStringList{"Fichier pdf (.pdf) (*.pdf)"});
        QCOMPARE(lire_premiere_ligne(cle::chemin_sauv_pdf).value(), chemin);
        QCOMPARE(dialogues.dialogues_executes, QStringList{"Fenetre_barre_sortie_html_pdf_vers_pdf"});
        QVERIFY(nouvelles_entrees(avant).contains(
            "(* Info) Exportation sous la forme d'un fichier PDF. Chemin de l'enregistrement en PDF : " +
            chemin + "\n"));
        // Every export opens a new dialog; only the last one is kept.
        cliquer(bouton("bouton_valider_pdf"));
        QCOMPARE(dialogues.dialogues_executes.size(), 2);
        // The first dialog is gone from the page's children by the time the second click has been
        // handled.
        QCOMPARE(page->findChildren<QDialog *>().size(), 1);
        // The export stored the exhibition comment, typed without an artwork edit after it.
        QCOMPARE(lire_donnee(cle::commentaires_expo_oeuvres_sortie_html_pdf).value().first(),
                 QStringLiteral("Salle 2\n"));
    }

    void export_pdf_annule()
    {
        ouvrir_outils();
        dialogues.nom_choisi.clear();
        cliquer(bouton("bouton_valider_pdf"));
        QVERIFY(!donnee_presente(cle::chemin_sauv_pdf));
        QVERIFY(dialogues.dialogues_executes.isEmpty());
    }

    // The chosen path is kept in a data file read back as its first line:
    // a name with a line break is refused, nothing is written or converted.
    void nom_a_saut_de_ligne_refuse_data()
    {
        QTest::addColumn<QString>("nom_bouton");
        QTest::addColumn<QString>("nom");
        QTest::newRow("zip") << "bouton_valider_html"
                             << "ligne\nsuite.zip";
        QTest::newRow("pdf") << "bouton_valider_pdf"
                             << "ligne\nsuite.pdf";
    }
    void nom_a_saut_de_ligne_refuse()
    {
        QFETCH(QString, nom_bouton);
        QFETCH(QString, nom);
        charger({oeuvre("a.png")});
        ouvrir_outils();
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        // The break is inside the file name. Read back by first line, the stored path would end at
        // "ligne" and point to another file.
        dialogues.nom_choisi = sorties.filePath(nom);
        cliquer(bouton(qPrintable(nom_bouton)));
        QVERIFY(!donnee_presente(cle::chemin_sauv_html_zip));
        QVERIFY(!donnee_presente(cle::chemin_sauv_pdf));
        QVERIFY(dialogues.dialogues_executes.isEmpty());
        QVERIFY(!QFileInfo::exists(dialogues.nom_choisi));
        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.first().first().toString().contains("retour à la ligne"),
                 qPrintable(echecs.first().first().toString()));
    }

    void apres_non_a_la_mise_a_jour_le_bouton_revient()
    {
        charger({oeuvre("a.png")});
        ouvrir_outils();
        // Set after the tools were opened, so the No goes to the question of the update.
        dialogues.reponses = {false};
        cliquer(bouton("bouton_mise_a_jour"));
        // The update takes the old row away before its question is answered, so a No leaves an
        // empty, hidden list and brings the opening button back.
        QCOMPARE(liste()->count(), 0);
        QVERIFY(liste()->isHidden());
        QVERIFY(bouton_outils()->isVisible());
        // The single scripted answer has been used, so this question gets a Yes and the row is
        // built again.
        ouvrir_outils();
        QCOMPARE(nombre_oeuvres(), 1);
        QVERIFY(bouton_outils()->isHidden());
    }

    void mise_a_jour_suit_les_oeuvres()
    {
        const QString a = oeuvre("a.png"), b = oeuvre("b.png");
        charger({a});
        ouvrir_outils();
        QCOMPARE(nombre_oeuvres(), 1);
        // The data changes while the row is open. The row does not follow by itself; the click on
        // the next line makes it read the lists again.
        charger({a, b}, {a});
        cliquer(bouton("bouton_mise_a_jour"));
        QCOMPARE(liste()->count(), 1);
        QCOMPARE(nombre_oeuvres(), 1);
        // Position 0 now belongs to b, since a has been deleted.
        QVERIFY(apercu(0)->toHtml().contains("b.png"));
    }

    void oeuvre_illisible()
    {
        // The spy is set up before the tools open, because the failure is reported while the row
        // is being built.
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        const QString absente = images.filePath("absente.png");
        charger({absente, oeuvre("b.png")});
        ouvrir_outils();
        QCOMPARE(nombre_oeuvres(), 2);
        QVERIFY(echecs.size() >= 1);
        QVERIFY(echecs.first().first().toString().contains(absente));
        // The preview shows the path as text where the picture would be, so the artwork keeps its
        // place and its number.
        QCOMPARE(apercu(0)->toPlainText(), absente);
        dialogues.nom_choisi = sorties.filePath("illisible.zip");
        cliquer(bouton("bouton_valider_html"));
        QStringList noms;
        for (const EntreeZip &e : relire_zip(dialogues.nom_choisi))
            noms << e.nom;
        // The artwork without a file is left out and the rest is still exported. There is no
        // capture entry either, as this test made no capture.
        QCOMPARE(noms, (QStringList{"b.png", "index_exposition_html_.html"}));
    }

    void clavier_et_noms_accessibles()
    {
        charger({oeuvre("a.png"), oeuvre("b.png")});
        ouvrir_outils();
        QApplication::setActiveWindow(page.get());
        // Key focus goes to the active window, so the Tab presses below would reach nothing before
        // this.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        exposition()->setFocus();
        QSet<QWidget *> atteints;
        for (int i = 0; i < 40; ++i) {
            QWidget *focus = QApplication::focusWidget();
            QVERIFY(focus);
            atteints.insert(focus);
            // Forty presses go past the controls of the row. A text field that took Tab as a
            // character would keep the focus, and the controls after it would never be recorded.
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QList<QWidget *> attendus{exposition(), commentaire(0), commentaire(1)};
        for (const char *nom :
             {"bouton_valider_html", "bouton_mise_a_jour", "bouton_valider_pdf", "bouton_aide"})
            attendus << bouton(nom);
        for (QWidget *w : attendus) {
            QVERIFY2(atteints.contains(w), qPrintable(w->objectName()));
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
        }
        for (int n = 0; n < 2; ++n) {
            // The focus of a spin box may be held by the box, by its focus proxy or by the line
            // edit inside it, so each of the three counts as reached.
            QVERIFY(atteints.contains(largeur(n)) || atteints.contains(largeur(n)->focusProxy()) ||
                    std::any_of(atteints.begin(), atteints.end(),
                                [&](QWidget *w) { return largeur(n)->isAncestorOf(w); }));
            QVERIFY(!largeur(n)->accessibleName().isEmpty());
        }
        // The control that takes the focus is scrolled into the list's view.
        for (QWidget *w :
             {static_cast<QWidget *>(bouton("bouton_aide")), static_cast<QWidget *>(exposition())}) {
            w->setFocus();
            // The control's rectangle is put in the coordinates of the list's viewport, so that it
            // can be compared with the visible area.
            const QRect zone(w->mapTo(liste()->viewport(), QPoint(0, 0)), w->size());
            QVERIFY2(liste()->viewport()->rect().contains(zone), qPrintable(w->objectName()));
        }
        // Buttons that only show an icon are named by their tool tip.
        QCOMPARE(bouton("bouton_aide")->accessibleName(), bouton("bouton_aide")->toolTip());
        QCOMPARE(bouton("bouton_mise_a_jour")->accessibleName(), bouton("bouton_mise_a_jour")->toolTip());
        // The tool tip has several lines, and the accessible name checked above must equal it
        // whole.
        QVERIFY(bouton("bouton_mise_a_jour")->toolTip().contains('\n'));
    }

    void aide_ouvre_le_navigateur_trouve_data()
    {
        QTest::addColumn<bool>("navigateur_present");
        QTest::newRow("firefox") << true;
        QTest::newRow("aucun navigateur") << false;
    }
    void aide_ouvre_le_navigateur_trouve()
    {
        QFETCH(bool, navigateur_present);
        QTemporaryDir racine;
        if (navigateur_present) {
            QVERIFY(QDir(racine.path()).mkpath("local/bin"));
            QFile f(racine.filePath("local/bin/firefox"));
            // Opening creates an empty file. It is enough for the search, which looks under the
            // given root, and nothing in this test runs it.
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QStringList lancements;
        // Replaces both the root where a browser is searched and the act of launching, so the
        // command is recorded and no program starts. The lambda refers to a local list, which
        // cleanup accounts for by restoring the first launcher.
        lancement_aide() =
            LancementAide{racine.path(), [&](const QString &programme, const QStringList &arguments) {
                              lancements << programme + ' ' + arguments.join(' ');
                              return true;
                          }};
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        ouvrir_outils();
        cliquer(bouton("bouton_aide"));
        if (navigateur_present) {
            QCOMPARE(lancements,
                     QStringList{racine.filePath("local/bin/firefox") + ' ' +
                                 adresse_manuel(section_manuel::catalogue)->toString(QUrl::FullyEncoded)});
            QCOMPARE(echecs.size(), 0);
        } else {
            QVERIFY(lancements.isEmpty());
            // Without a browser nothing is launched, and the user is told once.
            QCOMPARE(echecs.size(), 1);
        }
    }
};

// Unlike the tests of pure functions, this one needs an application with widgets, as it shows the
// page and sends it mouse and key events.
QTEST_MAIN(TestExportHtml)
#include "test_export_html.moc"
