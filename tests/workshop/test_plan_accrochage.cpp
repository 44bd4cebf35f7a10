// The hanging plan: the PDF's and the CSV's numbers against the model, the
// layout's crosses and dimension lines, the scale and the pages, the file
// written as vectors and readable by MuPDF and poppler, the CSV's quoting,
// and the worker's end: success, stop and failure.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "commande_accrochage.h"
#include "commandes_exposition.h"
#include "dialogues.h"
#include "disposition.h"
#include "exposition.h"
#include "fabrique_tolvani_gui.h"
#include "fenetre_plan_accrochage.h"
#include "fixtures_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_vue_mur.h"
#include "page_plan_accrochage.h"
#include "plan_accrochage.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <functional>
#include <memory>
#include <mupdf/fitz.h>

namespace {

// A length as the plan writes it: to the millimetre, a decimal comma.
QString cm(double valeur)
{
    // The rounding is done in tenths of a centimetre before formatting: 43.25 gives 432.5, then
    // 433, then "43,3". A tiny negative such as -0.04 rounds to minus zero, and adding 0.0 turns
    // that into plain zero so that no sign is printed.
    QString t = QString::number(std::round(valeur * 10) / 10 + 0.0, 'f', 1);
    if (t == QLatin1String("-0.0"))
        t = QStringLiteral("0.0");
    return t.replace(QLatin1Char('.'), QLatin1Char(','));
}

// One flat colour is enough, since the plan uses the picture's size and not its content.
QImage image_unie(const QSize &taille)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(QColor(120, 80, 40));
    return image;
}

// Hangs an artwork of this picture (3 pixels a centimetre on the default wall) through the model.
QString accrocher(Exposition &x, const QString &nom, const QSize &pixels, const QPointF &centre_cm)
{
    // The path need not exist on disk: the plan takes the work's title from its base name. The
    // position given is the centre of the work, in centimetres.
    ElementExposition e;
    e.details.genre = GenreElement::oeuvre;
    e.identite = x.identite_suivante(QStringLiteral("MonGraphiquePixmapItemOeuvre"));
    e.image = image_unie(pixels);
    e.details.image_intermediaire = e.image;
    e.chemin_original = QStringLiteral("/images/%1.png").arg(nom);
    e.pose.centre = centre_cm;
    // Pushing the command carries it out, so the work is on the wall when the identity is returned
    // and the next call counts from there.
    x.pile().push(commande_ajout(x, ActionMur::accrochage, e, std::nullopt));
    return e.identite;
}

// A wall of 8.40 m (2520 pixels at 3 a centimetre), "mur_001".
void mur_de_840(Exposition &x)
{
    // 2520 x 720 pixels at 3 a centimetre make 840 x 240 cm, the size that the expected scales and
    // positions below start from.
    x.pile().push(commande_changement_de_mur(x, QStringLiteral("mur_001"), mesures_par_defaut(2520, 720)));
}

// Five works of different sizes, centred on the eye line, 40 cm apart.
QStringList cinq_oeuvres(Exposition &x)
{
    mur_de_840(x);
    // A braced list is evaluated from left to right, so the works are hung in the order written.
    // They are 50, 60, 30, 80 and 40 cm wide; the titles bring accents, a semicolon and a leading
    // equals sign for the CSV.
    const QStringList ids{
        accrocher(x, QStringLiteral("Les Nymphéas"), {150, 210}, {100, 100}),
        accrocher(x, QStringLiteral("Soir d'été"), {180, 120}, {250, 90}),
        accrocher(x, QStringLiteral("Étude n°3"), {90, 120}, {400, 160}),
        accrocher(x, QStringLiteral("Port; le matin"), {240, 180}, {550, 120}),
        accrocher(x, QStringLiteral("=Autoportrait"), {120, 150}, {700, 140}),
    };
    // The poses are computed from the model as it stands, so the spacing has to be asked for after
    // the centring has been pushed; it then starts from the new heights. With four gaps of 40 cm
    // the row takes 260 + 160 = 420 cm of the 840.
    x.pile().push(
        commande_poses(x, ActionMur::centrage_ligne_des_yeux, centrage_ligne_des_yeux(x, ids, 145).poses));
    x.pile().push(
        commande_poses(x, ActionMur::repartition_avec_ecart, repartition_avec_ecart(x, ids, 40).poses));
    return ids;
}

// Many small works side by side: 20 x 30 cm, 8 cm apart.
void oeuvres_en_rang(Exposition &x, int nombre)
{
    // The starting centres are 25 cm apart, and the final gap of 8 cm makes that 28. Thirty works
    // then take 30 x 20 + 29 x 8 = 832 cm, which just fits the 840 cm wall.
    mur_de_840(x);
    QStringList ids;
    for (int i = 0; i < nombre; ++i)
        ids << accrocher(x, QStringLiteral("oeuvre_%1").arg(i + 1), {60, 90}, {10.0 + i * 25, 145});
    x.pile().push(
        commande_poses(x, ActionMur::repartition_avec_ecart, repartition_avec_ecart(x, ids, 8).poses));
}

// Lengths are in centimetres, measured from the wall's left end and upwards from the floor. One
// hook or two are listed, the left one first.
struct Attendu
{
    QString titre;
    EmpriseElement emprise;
    QVector<QPointF> crochets;
};

// What the plan must say of each work, from the model alone, left to right.
QVector<Attendu> attendus(const Exposition &x)
{
    // The hook positions are worked out here again instead of being asked of the plan's own
    // functions, so an error there cannot hide in the expected values.
    QVector<Attendu> liste;
    const MurExposition &mur = x.mur_courant();
    for (const ElementExposition &e : mur.elements) {
        Attendu a;
        a.titre = QFileInfo(e.chemin_original).completeBaseName();
        a.emprise = emprise_en_cm(mur.mesures, e.pose, e.image.size());
        const double milieu = (a.emprise.gauche + a.emprise.droite) / 2;
        // The hook sits below the work's top edge by the drop set for that work.
        const double y = a.emprise.haut - e.details.accrochage.chute_cm;
        if (e.details.accrochage.type == TypeAccrochage::un_crochet) {
            a.crochets << QPointF(milieu, y);
        } else {
            // Without a spacing of its own, a work on two hooks gets two thirds of its width: 80
            // cm wide gives 53.3 cm, or 26.7 cm on either side of the middle.
            const double ecart = e.details.accrochage.ecart_cm.value_or(a.emprise.largeur() * 2 / 3);
            a.crochets << QPointF(milieu - ecart / 2, y) << QPointF(milieu + ecart / 2, y);
        }
        liste << a;
    }
    // The model lists works in its own order, while the plan numbers them from left to right.
    // Without this sort, row i of the plan could not be compared with entry i.
    std::sort(liste.begin(), liste.end(),
              [](const Attendu &a, const Attendu &b) { return a.emprise.gauche < b.emprise.gauche; });
    return liste;
}

struct PagePdf
{
    QString texte;
    // Zero on a page means that MuPDF found no picture block in it, which is how the plan is shown
    // to be drawn as vectors.
    int images = 0;
    QSizeF taille;
};

// Each page's text, its image blocks and its size in points, as MuPDF reads them.
QVector<PagePdf> lire_pdf(const QString &chemin)
{
    // An empty list means the file could not be read to its end: one failing page discards the
    // pages before it as well, so a test on the number of pages catches it.
    QVector<PagePdf> pages;
    fz_context *ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!ctx)
        return pages;
    const QByteArray nom = QFile::encodeName(chemin);
    fz_document *doc = nullptr;
    fz_page *page = nullptr;
    fz_stext_page *texte = nullptr;
    fz_buffer *tampon = nullptr;
    // MuPDF reports errors by a long jump out of the fz_try block. fz_var keeps the values
    // assigned inside it dependable afterwards; without it fz_always could drop stale pointers.
    fz_var(doc);
    fz_var(page);
    fz_var(texte);
    fz_var(tampon);
    fz_try(ctx)
    {
        // Without registered handlers the context knows no file format, and opening the document
        // would fail.
        fz_register_document_handlers(ctx);
        doc = fz_open_document(ctx, nom.constData());
        const int nombre = fz_count_pages(ctx, doc);
        for (int i = 0; i < nombre; ++i) {
            PagePdf p;
            page = fz_load_page(ctx, doc, i);
            const fz_rect bornes = fz_bound_page(ctx, page);
            p.taille = QSizeF(bornes.x1 - bornes.x0, bornes.y1 - bornes.y0);
            fz_stext_options options{};
            // Picture blocks are left out of the structured text unless this flag is set, and the
            // count below would then be zero for any file.
            options.flags = FZ_STEXT_PRESERVE_IMAGES;
            texte = fz_new_stext_page_from_page(ctx, page, &options);
            for (fz_stext_block *b = texte->first_block; b; b = b->next)
                if (b->type == FZ_STEXT_BLOCK_IMAGE)
                    ++p.images;
            tampon = fz_new_buffer_from_stext_page(ctx, texte);
            // The text is copied into a QString here, before the buffer that holds it is dropped.
            p.texte = QString::fromUtf8(fz_string_from_buffer(ctx, tampon));
            fz_drop_buffer(ctx, tampon);
            // Each pointer goes back to null once dropped, because fz_always drops whatever is
            // left. Null is accepted there, but a pointer already dropped would be released twice.
            tampon = nullptr;
            fz_drop_stext_page(ctx, texte);
            texte = nullptr;
            fz_drop_page(ctx, page);
            page = nullptr;
            pages << p;
        }
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, tampon);
        fz_drop_stext_page(ctx, texte);
        fz_drop_page(ctx, page);
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx)
    {
        // Pages read before the error are not returned, so a damaged file cannot pass for a
        // shorter one.
        pages.clear();
    }
    // The context goes last, as the document, the pages and the buffers are released through it.
    fz_drop_context(ctx);
    return pages;
}

// The CSV's rows, its byte order mark taken off; fields split where no field is quoted.
QVector<QStringList> lignes_csv(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray octets = f.readAll();
    // The mark is three bytes long and has to go before decoding, or it would stay at the front of
    // the first header cell.
    if (octets.startsWith("\xEF\xBB\xBF"))
        octets.remove(0, 3);
    // Rows end with CR LF, so the last one would leave an empty string behind it, which
    // SkipEmptyParts drops. A quoted field containing a semicolon comes out in two pieces, quotes
    // included, and the caller has to join them.
    QVector<QStringList> lignes;
    for (const QString &ligne : QString::fromUtf8(octets).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        lignes << ligne.split(QLatin1Char(';'));
    return lignes;
}

// The name and the date are fixed so that the pages can be searched for "Salle des paysages" and
// "18 décembre 2026" on whatever day the test runs.
OptionsPlan options_de(FormatPlan format)
{
    OptionsPlan o;
    o.format = format;
    o.nom_exposition = QStringLiteral("Salle des paysages");
    o.date = QDate(2026, 12, 18);
    return o;
}

// A copy of the PDF for whoever wants to look at it (TOLVANI_GARDER_PLAN: a folder).
void garder(const QString &chemin, const QString &nom)
{
    const QString dossier = qEnvironmentVariable("TOLVANI_GARDER_PLAN");
    if (dossier.isEmpty())
        return;
    // QFile::copy() does not overwrite, so the copy from an earlier run has to be removed first.
    QFile::remove(QDir(dossier).filePath(nom));
    QFile::copy(chemin, QDir(dossier).filePath(nom));
}

// Runs the worker dialog: waits for its end, or presses "Arrêter" first.
class DialoguesPlan final : public Dialogues
{
public:
    // Handed back to the page when it asks where to save. The tests that build the worker dialog
    // themselves give it the path directly.
    QString sauvegarde;
    QStringList titres;
    bool arreter = false;
    // The outcome is copied out of the dialog while it runs, for phase_5(), where the page owns
    // the dialog and the test has no access to it.
    FenetrePlanAccrochage::Issue issue = FenetrePlanAccrochage::Issue::en_cours;
    QString message;

    QString nom_fichier_sauvegarde(QWidget *, const QString &titre, const QString &, const QString &) override
    {
        titres << titre;
        return sauvegarde;
    }
    int executer(QDialog *dialogue) override
    {
        auto *fenetre = qobject_cast<FenetrePlanAccrochage *>(dialogue);
        // Any other kind of dialog is turned down without being shown.
        if (!fenetre)
            return QDialog::Rejected;
        fenetre->show();
        // The button is pressed as soon as the window is shown and ahead of the wait below, to
        // stop the work before its end is dealt with.
        if (arreter)
            QTest::mouseClick(fenetre->findChild<QPushButton *>(QStringLiteral("arreter_plan")),
                              Qt::LeftButton);
        // QTRY_VERIFY leaves the enclosing function with a bare return, which a function returning
        // int does not allow; the lambda takes that return instead. After a timeout the lines
        // below still run, and issue then says en_cours.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(fenetre->issue() != FenetrePlanAccrochage::Issue::en_cours, 60000);
        }();
        issue = fenetre->issue();
        message = fenetre->message();
        fenetre->hide();
        // Accepted is returned for success, stop and failure alike; the difference lies in issue
        // and message.
        return QDialog::Accepted;
    }
};

} // namespace

// Needed to use the format as a column of test data. It specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(FormatPlan)

class TestPlanAccrochage final : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;
    DialoguesPlan dialogues;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_plan_accrochage"));
        QVERIFY(dossier.isValid());
        Dialogues::installer(&dialogues);
    }

    void cleanupTestCase() { Dialogues::installer(nullptr); }

    void init()
    {
        // The object is overwritten in place, so the pointer installed by initTestCase() stays
        // valid while the answer, the titles and the stop flag start afresh.
        dialogues = DialoguesPlan();
        // The folder serves the whole run, and some tests compare its complete list of files, so
        // whatever the previous test wrote has to go.
        for (const QString &f : QDir(dossier.path()).entryList(QDir::Files))
            QFile::remove(dossier.filePath(f));
    }

    // Follows the same five works from the model to the drawing page, the table page and the CSV.
    // The expected numbers come from attendus(), so the three outputs are held to one source.
    void cinq_oeuvres_sur_la_ligne_des_yeux()
    {
        Exposition x;
        cinq_oeuvres(x);
        const QVector<Attendu> liste = attendus(x);
        QCOMPARE(liste.size(), 5);
        // The hook heights differ: the works do.
        QVERIFY(cm(liste[0].crochets[0].y()) != cm(liste[1].crochets[0].y()));

        const QString pdf = dossier.filePath(QStringLiteral("plan.pdf"));
        const Resultat r = ecrire_plan_accrochage(x.murs(), pdf, options_de(FormatPlan::a4));
        QVERIFY2(r, qPrintable(r.raison()));
        garder(pdf, QStringLiteral("plan_cinq_a4.pdf"));
        const QVector<PagePdf> pages = lire_pdf(pdf);
        QCOMPARE(pages.size(), 2);
        const QString elevation = pages[0].texte;
        const QString tableau = pages[1].texte;
        QVERIFY(elevation.contains(QStringLiteral("1:50")));
        QVERIFY(elevation.contains(QStringLiteral("Yeux 145,0")));
        int position = 0;
        for (const Attendu &a : liste) {
            const QPointF crochet = a.crochets[0];
            QVERIFY2(elevation.contains(cm(crochet.y())), qPrintable(cm(crochet.y())));
            QVERIFY2(elevation.contains(cm(a.emprise.haut)), qPrintable(cm(a.emprise.haut)));
            QVERIFY2(elevation.contains(cm(a.emprise.gauche)), qPrintable(cm(a.emprise.gauche)));
            // The table lists them in hanging order, each with its hook.
            const int ici = tableau.indexOf(a.titre, position);
            // The search starts at the previous title, so a title out of order is not found.
            // indexOf() then gives -1, which is below position and fails the check.
            QVERIFY2(ici >= position, qPrintable(a.titre));
            position = ici;
            QVERIFY(tableau.contains(cm(crochet.x())));
            QVERIFY(tableau.contains(cm(crochet.y())));
            QVERIFY(tableau.contains(
                QStringLiteral("%1 × %2").arg(cm(a.emprise.largeur()), cm(a.emprise.hauteur()))));
        }
        // The gaps the arrangement left.
        QVERIFY(elevation.contains(QStringLiteral("40,0")));
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY(pages[i].texte.contains(QStringLiteral("Salle des paysages")));
            QVERIFY(pages[i].texte.contains(QStringLiteral("18 décembre 2026")));
            QVERIFY(pages[i].texte.contains(QStringLiteral("Page %1 / 2").arg(i + 1)));
        }

        // The CSV is written beside the PDF by the same call, under the same base name.
        const QVector<QStringList> csv = lignes_csv(dossier.filePath(QStringLiteral("plan.csv")));
        QCOMPARE(csv.size(), 6);
        QCOMPARE(csv[0].value(1), QStringLiteral("N°"));
        QCOMPARE(csv[0].size(), 10);
        for (int i = 0; i < liste.size(); ++i) {
            const Attendu &a = liste[i];
            QStringList ligne = csv[i + 1];
            // "Port; le matin" comes back as two pieces, which makes eleven fields. Joining the
            // third and fourth gives ten again and puts the numbers after the title back in their
            // columns.
            if (a.titre.contains(QLatin1Char(';'))) // quoted, hence split once more
                ligne.replace(2, ligne[2] + QLatin1Char(';') + ligne.takeAt(3));
            QCOMPARE(ligne.size(), 10);
            QCOMPARE(ligne[1], QString::number(i + 1));
            QCOMPARE(ligne[3], cm(a.emprise.largeur()));
            QCOMPARE(ligne[4], cm(a.emprise.hauteur()));
            QCOMPARE(ligne[5], cm(a.crochets[0].x()));
            QCOMPARE(ligne[6], cm(a.crochets[0].y()));
            // Columns 7 and 8 are for the second hook, so a work on a single hook leaves them
            // empty.
            QCOMPARE(ligne[7], QString());
            QCOMPARE(ligne[9], QStringLiteral("un crochet"));
        }
    }

    // Two works get two hooks, one with a set spacing of 30 cm and one with the default spacing
    // and a drop of 8 cm. The layout is then checked geometrically, and the same hooks are looked
    // for in the PDF and the CSV.
    void deux_crochets()
    {
        Exposition x;
        const QStringList ids = cinq_oeuvres(x);
        AccrochageOeuvre deux;
        deux.type = TypeAccrochage::deux_crochets;
        deux.ecart_cm = 30;
        x.pile().push(commande_accrochage(x, ids[1], deux));
        // Clearing the spacing brings back the default of two thirds of the width, 53.3 cm for
        // this work of 80 cm.
        deux.ecart_cm.reset();
        deux.chute_cm = 8;
        x.pile().push(commande_accrochage(x, ids[3], deux));
        const QVector<Attendu> liste = attendus(x);
        // The indices of ids serve for liste as well, because the row keeps the works in the order
        // they were hung.
        QCOMPARE(liste[1].crochets.size(), 2);
        QCOMPARE(liste[3].crochets.size(), 2);

        const QVector<MurPlan> plan = murs_du_plan(x.murs());
        QCOMPARE(plan.size(), 1);
        const PageElevation page = mise_en_page_mur(plan[0], FormatPlan::a4, 145);
        QCOMPARE(page.echelle, 50);
        QVERIFY(page.tient);
        // 8.40 m at 1:50 is 168 mm; the floor line is the wall's bottom.
        QCOMPARE(page.mur.width(), 168.0);
        QCOMPARE(page.y_sol, page.mur.bottom());
        // Three works with one hook and two works with two make seven crosses.
        QCOMPARE(page.croix.size(), 7);
        const auto sur_la_page = [&](const QPointF &c) {
            // At 1:50 a centimetre of wall is 0.2 mm on paper, hence the division by 5. Heights
            // are subtracted because they grow upwards on the wall and downwards on the page.
            return QPointF(page.mur.left() + c.x() / 5, page.y_sol - c.y() / 5);
        };
        for (const Attendu &a : liste)
            for (const QPointF &c : a.crochets) {
                const QPointF attendu = sur_la_page(c);
                const auto croix =
                    std::find_if(page.croix.cbegin(), page.croix.cend(),
                                 [&](const QPointF &p) { return QLineF(p, attendu).length() < 1e-6; });
                QVERIFY2(croix != page.croix.cend(), qPrintable(a.titre));
                // Its height's dimension line runs from the floor up to it.
                const auto cote =
                    std::find_if(page.cotes.cbegin(), page.cotes.cend(), [&](const CotePlan &k) {
                        return k.genre == CotePlan::Genre::hauteur_crochet &&
                               QLineF(k.ligne.p2(), attendu).length() < 1e-6;
                    });
                QVERIFY(cote != page.cotes.cend());
                QCOMPARE(cote->ligne.p1().y(), page.y_sol);
                QCOMPARE(cote->texte, cm(c.y()));
            }
        // Each work's distance from the wall's left end, on the running line from that end.
        for (int i = 0; i < liste.size(); ++i) {
            // Dimension lines carry the work's number, which starts at 1, while the list starts at
            // 0.
            const auto cote = std::find_if(page.cotes.cbegin(), page.cotes.cend(), [&](const CotePlan &k) {
                return k.genre == CotePlan::Genre::depuis_bord_gauche && k.oeuvre == i + 1;
            });
            QVERIFY(cote != page.cotes.cend());
            QCOMPARE(cote->ligne.x1(), page.mur.left());
            // Only the horizontal position matters here, so the height passed to sur_la_page() is
            // a mere filler.
            QVERIFY(std::abs(cote->ligne.x2() - sur_la_page({liste[i].emprise.gauche, 0}).x()) < 1e-6);
            QCOMPARE(cote->texte, cm(liste[i].emprise.gauche));
        }

        // No text over another, over a line or over a work.
        QVector<QRectF> textes;
        for (const CotePlan &c : page.cotes)
            textes << c.cadre_texte;
        for (const auto &e : page.etiquettes)
            textes << e.first;
        for (int i = 0; i < textes.size(); ++i)
            for (int j = i + 1; j < textes.size(); ++j) {
                // Rectangles that do not meet give an empty intersection with no area. The limit
                // of 0.01 square millimetre lets frames touch at their edges without failing.
                const QRectF commun = textes[i] & textes[j];
                QVERIFY2(commun.width() * commun.height() < 0.01,
                         qPrintable(QStringLiteral("textes %1 et %2").arg(i).arg(j)));
            }
        for (const CotePlan &c : page.cotes)
            for (const QRectF &oeuvre : page.oeuvres) {
                const QRectF commun = c.cadre_texte & oeuvre;
                QVERIFY2(commun.width() * commun.height() < 0.01, qPrintable(c.texte));
            }

        const QString pdf = dossier.filePath(QStringLiteral("deux.pdf"));
        QVERIFY(ecrire_plan_accrochage(x.murs(), pdf, options_de(FormatPlan::a4)));
        garder(pdf, QStringLiteral("plan_deux_crochets.pdf"));
        const QVector<PagePdf> pages = lire_pdf(pdf);
        QCOMPARE(pages.size(), 2);
        const QVector<QStringList> csv = lignes_csv(dossier.filePath(QStringLiteral("deux.csv")));
        for (const int i : {1, 3}) {
            for (const QPointF &c : liste[i].crochets) {
                QVERIFY(pages[1].texte.contains(cm(c.x())));
                QVERIFY(pages[0].texte.contains(cm(c.y())));
            }
            // The fields are counted from the end, since the semicolon in "Port; le matin" shifts
            // those counted from the start. The last five are the two hooks and the kind of
            // hanging.
            QCOMPARE(csv[i + 1].mid(csv[i + 1].size() - 5),
                     (QStringList{cm(liste[i].crochets[0].x()), cm(liste[i].crochets[0].y()),
                                  cm(liste[i].crochets[1].x()), cm(liste[i].crochets[1].y()),
                                  QStringLiteral("deux crochets")}));
        }
        QCOMPARE(liste[1].crochets[1].x() - liste[1].crochets[0].x(), 30.0);
    }

    void echelle_et_pages_data()
    {
        QTest::addColumn<FormatPlan>("format");
        QTest::addColumn<int>("oeuvres");
        QTest::addColumn<int>("echelle");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QSizeF>("points");
        // Landscape pages in points, 72 to the inch: 297 mm make 841.89 and 210 mm make 595.28.
        const QSizeF a4(841.89, 595.28);
        const QSizeF a3(1190.55, 841.89);
        // 8.40 m: 336 mm at 1:25 is too wide for A4's 273 mm, fits A3's 396.
        QTest::newRow("A4, cinq oeuvres") << FormatPlan::a4 << 5 << 50 << 2 << a4;
        QTest::newRow("A3, cinq oeuvres") << FormatPlan::a3 << 5 << 25 << 2 << a3;
        // Twenty-three rows a page on A4, thirty-six on A3.
        QTest::newRow("A4, trente oeuvres") << FormatPlan::a4 << 30 << 0 << 3 << a4;
        QTest::newRow("A3, trente oeuvres") << FormatPlan::a3 << 30 << 0 << 2 << a3;
    }

    void echelle_et_pages()
    {
        QFETCH(FormatPlan, format);
        QFETCH(int, oeuvres);
        QFETCH(int, echelle);
        QFETCH(int, pages);
        QFETCH(QSizeF, points);
        Exposition x;
        if (oeuvres == 5)
            cinq_oeuvres(x);
        else
            oeuvres_en_rang(x, oeuvres);
        const QVector<MurPlan> plan = murs_du_plan(x.murs());
        QCOMPARE(plan.size(), 1);
        QCOMPARE(plan[0].largeur_cm, 840.0);
        QCOMPARE(plan[0].oeuvres.size(), oeuvres);
        const PageElevation page = mise_en_page_mur(plan[0], format, 145);
        if (echelle > 0) {
            QCOMPARE(page.echelle, echelle);
            QVERIFY(page.tient);
            QVERIFY(!page.reduite);
        }
        const QString pdf = dossier.filePath(QStringLiteral("pages.pdf"));
        QVERIFY(ecrire_plan_accrochage(x.murs(), pdf, options_de(format)));
        garder(pdf,
               QStringLiteral("plan_%1_%2.pdf").arg(format == FormatPlan::a3 ? "a3" : "a4").arg(oeuvres));
        const QVector<PagePdf> lues = lire_pdf(pdf);
        QCOMPARE(lues.size(), pages);
        // The expected text takes the scale from the layout, so the PDF is held to it even in the
        // rows that name no scale.
        QCOMPARE(lues[0].texte.contains(QStringLiteral("1:%1").arg(page.echelle)), true);
        for (const PagePdf &p : lues) {
            // A difference of less than one point is let through, as page sizes may be rounded in
            // the file.
            QVERIFY(std::abs(p.taille.width() - points.width()) < 1);
            QVERIFY(std::abs(p.taille.height() - points.height()) < 1);
            QVERIFY(p.texte.contains(QStringLiteral(" / %1").arg(pages)));
        }
        // The header row again on every page of the table.
        for (int i = 1; i < lues.size(); ++i)
            QVERIFY(lues[i].texte.contains(QStringLiteral("Accrochage")));
        // One header row, then one row for each work, however many pages the table takes in the
        // PDF.
        QCOMPARE(lignes_csv(chemin_csv_plan(pdf)).size(), oeuvres + 1);
    }

    // At 1:50 this wall of 20 m would be 400 mm wide, over the 273 mm that A4 offers; at 1:100 it
    // takes 200 mm. The wall is filled in by hand, without an Exposition, so its edges, size and
    // hooks have to agree with each other.
    void mur_trop_large_a_1_100()
    {
        MurPlan mur;
        mur.numero = 1;
        mur.identifiant = QStringLiteral("mur_009");
        mur.largeur_cm = 2000;
        mur.hauteur_cm = 300;
        OeuvrePlan o;
        o.numero = 1;
        o.gauche = 900;
        o.droite = 1000;
        o.bas = 100;
        o.haut = 200;
        o.taille = QSizeF(100, 100);
        // The hooks come from the default hanging and the edges set just above, so this has to
        // follow them.
        o.crochets = points_accrochage(o.accrochage, o.gauche, o.droite, o.haut);
        mur.oeuvres << o;
        const PageElevation page = mise_en_page_mur(mur, FormatPlan::a4, 145);
        QCOMPARE(page.echelle, 100);
        QVERIFY(page.reduite);
        OptionsPlan options = options_de(FormatPlan::a4);
        QString raison;
        // pdf_plan() hands back the bytes instead of writing a file, and an empty result means
        // failure.
        const auto octets = pdf_plan({mur}, options, nullptr, &raison);
        QVERIFY(octets);
        const QString chemin = dossier.filePath(QStringLiteral("large.pdf"));
        QFile f(chemin);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(*octets);
        // Closing writes out what is still buffered; lire_pdf() opens the file by its name and
        // would otherwise find it cut short.
        f.close();
        QVERIFY(lire_pdf(chemin).value(0).texte.contains(QStringLiteral("1:100")));
        QVERIFY(lire_pdf(chemin).value(0).texte.contains(QStringLiteral("ne tient pas")));
    }

    // Looks at the file in three ways: through MuPDF, by its raw bytes and, where it is installed,
    // through pdftotext. The first two do not depend on an outside program, so they come before
    // the possible skip.
    void pdf_vectoriel_et_lisible()
    {
        Exposition x;
        cinq_oeuvres(x);
        const QString pdf = dossier.filePath(QStringLiteral("lisible.pdf"));
        QVERIFY(ecrire_plan_accrochage(x.murs(), pdf, options_de(FormatPlan::a3)));
        const QVector<PagePdf> pages = lire_pdf(pdf);
        QCOMPARE(pages.size(), 2);
        for (const PagePdf &p : pages) {
            QVERIFY(!p.texte.trimmed().isEmpty());
            QCOMPARE(p.images, 0);
        }
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray octets = f.readAll();
        // The fonts travel with the file.
        QVERIFY(octets.contains("/FontFile2"));
        // A space between the two names is optional in a PDF, so both spellings of an image object
        // are ruled out.
        QVERIFY(!octets.contains("/Subtype /Image") && !octets.contains("/Subtype/Image"));

        const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
        if (pdftotext.isEmpty())
            QSKIP("pdftotext (poppler-utils) est absent");
        QProcess processus;
        // The dash sends the text to standard output, so no second file is left in the folder.
        processus.start(pdftotext, {pdf, QStringLiteral("-")});
        QVERIFY(processus.waitForFinished(60000));
        QCOMPARE(processus.exitCode(), 0);
        const QString texte = QString::fromUtf8(processus.readAllStandardOutput());
        QVERIFY(texte.contains(QStringLiteral("Plan d'accrochage")));
        QVERIFY(texte.contains(QStringLiteral("Soir d'été")));
        QVERIFY(texte.contains(cm(attendus(x)[2].crochets[0].y())));
    }

    void champs_csv_data()
    {
        // Two rules combine here. A text starting with =, +, - or @ gets an apostrophe in front,
        // so that a spreadsheet does not take it for a formula; a separator, a quote, a line break
        // or a leading space puts the field in quotes. With both, the apostrophe goes inside:
        // =A1;B2 becomes "'=A1;B2". An empty text stays empty, without quotes.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("champ");
        QTest::newRow("simple") << "Soir d'été"
                                << "Soir d'été";
        QTest::newRow("point-virgule") << "Port; le matin"
                                       << "\"Port; le matin\"";
        QTest::newRow("guillemets") << "Le \"grand\" bleu"
                                    << "\"Le \"\"grand\"\" bleu\"";
        QTest::newRow("saut de ligne") << "deux\nlignes"
                                       << "\"deux\nlignes\"";
        QTest::newRow("égal") << "=SOMME(A1:A9)"
                              << "'=SOMME(A1:A9)";
        QTest::newRow("plus") << "+33 1 23"
                              << "'+33 1 23";
        QTest::newRow("moins") << "-2+3"
                               << "'-2+3";
        QTest::newRow("arobase") << "@cmd"
                                 << "'@cmd";
        QTest::newRow("formule et point-virgule") << "=A1;B2"
                                                  << "\"'=A1;B2\"";
        QTest::newRow("espace en tête") << " Nu"
                                        << "\" Nu\"";
        QTest::newRow("vide") << ""
                              << "";
    }

    void champs_csv()
    {
        QFETCH(QString, texte);
        QFETCH(QString, champ);
        QCOMPARE(champ_csv(texte), champ);
    }

    // Checks that csv_plan() applies the rules of champ_csv() to titles. The semicolons in the
    // searched texts show where the cell begins and ends, so a title found without its quotes or
    // apostrophe does not pass.
    void csv_du_plan_protege()
    {
        Exposition x;
        cinq_oeuvres(x);
        const QByteArray csv = csv_plan(murs_du_plan(x.murs()));
        QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
        const QString texte = QString::fromUtf8(csv.mid(3));
        QVERIFY(texte.contains(QStringLiteral(";\"Port; le matin\";")));
        QVERIFY(texte.contains(QStringLiteral(";'=Autoportrait;")));
        QVERIFY(!texte.contains(QStringLiteral(";=Autoportrait")));
        QVERIFY(texte.contains(QStringLiteral(";Étude n°3;")));
    }

    void fenetre_enregistre()
    {
        Exposition x;
        cinq_oeuvres(x);
        const QString avant = CapterCommandesTolVani::contenu();
        const QString pdf = dossier.filePath(QStringLiteral("fenetre.pdf"));
        const FenetrePlanAccrochage fenetre(x.murs(), pdf, options_de(FormatPlan::a4));
        // The dialog runs the work through DialoguesPlan::executer() while it is being
        // constructed, so the outcome is already settled on this line.
        QCOMPARE(fenetre.issue(), FenetrePlanAccrochage::Issue::enregistre);
        QVERIFY(fenetre.message().contains(QDir::toNativeSeparators(pdf)));
        // The two files, and no temporary left beside them.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("fenetre.csv"), QStringLiteral("fenetre.pdf")}));
        QVERIFY(CapterCommandesTolVani::contenu()
                    .mid(avant.size())
                    .contains(QStringLiteral("Plan d'accrochage enregistré")));
    }

    void fenetre_arretee()
    {
        Exposition x;
        cinq_oeuvres(x);
        // Must be set before the window is constructed, since the work has ended by the time the
        // constructor returns.
        dialogues.arreter = true;
        const QString pdf = dossier.filePath(QStringLiteral("arret.pdf"));
        const FenetrePlanAccrochage fenetre(x.murs(), pdf, options_de(FormatPlan::a4));
        QCOMPARE(fenetre.issue(), FenetrePlanAccrochage::Issue::arrete);
        QVERIFY(fenetre.message().contains(QStringLiteral("arrêté")));
        // Hidden files are listed too, so a temporary file whose name starts with a dot would be
        // noticed.
        QVERIFY(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void fenetre_dossier_impossible()
    {
        Exposition x;
        cinq_oeuvres(x);
        // A file where the folder should be: no one can write there, not even root.
        const QString fichier = dossier.filePath(QStringLiteral("pas_un_dossier"));
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString avant = CapterCommandesTolVani::contenu();
        const FenetrePlanAccrochage fenetre(x.murs(), fichier + QStringLiteral("/plan.pdf"),
                                            options_de(FormatPlan::a4));
        QCOMPARE(fenetre.issue(), FenetrePlanAccrochage::Issue::echec);
        QVERIFY2(
            fenetre.message().startsWith(QStringLiteral("Le plan d'accrochage n'a pas pu être enregistré : "
                                                        "impossible d'écrire dans le dossier")),
            qPrintable(fenetre.message()));
        const QString journal = CapterCommandesTolVani::contenu().mid(avant.size());
        // The failure must reach the journal as an information line, without the sentence that
        // announces a saved plan.
        QVERIFY(journal.contains(QStringLiteral("(* Info)")));
        QVERIFY(!journal.contains(QStringLiteral("Plan d'accrochage enregistré")));
        // Only the file that blocked the way is left, so neither the PDF nor the CSV ended up
        // beside it.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("pas_un_dossier")});
    }

    void phase_5()
    {
        // The data folder, the screen keys and the wall have to be ready before the window is
        // built, as this test uses the complete program window and not only the plan's functions.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        Fabrique fabrique;
        fabrique.resize(1600, 900);
        fabrique.show();
        fabrique.findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(4);
        auto *types = fabrique.findChild<QComboBox *>(QStringLiteral("liste_sauvegarde"));
        QCOMPARE(types->itemText(4), QStringLiteral("Plan d'accrochage (PDF)"));
        types->setFocus();
        // Four steps down lead from the first entry to the fifth, the hanging plan, as a keyboard
        // user would get there.
        for (int i = 0; i < 4; ++i)
            QTest::keyClick(types, Qt::Key_Down);
        auto *page = fabrique.findChild<PagePlanAccrochage *>(QStringLiteral("page_plan_accrochage"));
        QVERIFY(page);
        QCOMPARE(fabrique.findChild<QStackedWidget *>(QStringLiteral("stack_sauvegarde"))->currentWidget(),
                 page);
        auto *format = page->findChild<QComboBox *>(QStringLiteral("format_plan"));
        auto *bouton = page->findChild<QPushButton *>(QStringLiteral("bout_enregistrer_plan"));
        auto *etat = page->findChild<QLabel *>(QStringLiteral("etat_plan_accrochage"));
        QCOMPARE(format->accessibleName(), QStringLiteral("Format du papier"));
        QVERIFY(bouton->focusPolicy() & Qt::TabFocus);

        // Nothing hung: said, and nothing asked nor written.
        dialogues.sauvegarde = dossier.filePath(QStringLiteral("vide.pdf"));
        QTest::mouseClick(bouton, Qt::LeftButton);
        QVERIFY(dialogues.titres.isEmpty());
        QVERIFY(etat->text().startsWith(QStringLiteral("Aucune oeuvre n'est accrochée")));
        QVERIFY(QDir(dossier.path()).entryList(QDir::Files).isEmpty());

        // The work is hung directly in the model of the window's own wall, so the page finds it
        // there without any drag or click.
        Exposition &x = fabrique.vue_mur()->exposition();
        accrocher(x, QStringLiteral("Marine"), {150, 90}, {300, 145});
        // The path need not exist: only its base name, "Salle bleue", is expected on the page as
        // the exhibition's name.
        page->definir_source_chemin([] { return QStringLiteral("/expositions/Salle bleue.tolvani"); });
        format->setFocus();
        // One step down changes the paper to A3, which the page width of 1190.55 points confirms
        // further on.
        QTest::keyClick(format, Qt::Key_Down);
        dialogues.sauvegarde = dossier.filePath(QStringLiteral("salle")); // the suffix is added
        bouton->setFocus();
        QTest::keyClick(bouton, Qt::Key_Space);
        // A single title also proves that the first click, on the empty wall, opened no dialog.
        QCOMPARE(dialogues.titres, QStringList{QStringLiteral("Enregistrer le plan d'accrochage")});
        QCOMPARE(dialogues.issue, FenetrePlanAccrochage::Issue::enregistre);
        QVERIFY(etat->text().contains(QStringLiteral("salle.pdf")));
        const QVector<PagePdf> pages = lire_pdf(dossier.filePath(QStringLiteral("salle.pdf")));
        QCOMPARE(pages.size(), 2);
        QVERIFY(std::abs(pages[0].taille.width() - 1190.55) < 1);
        QVERIFY(pages[0].texte.contains(QStringLiteral("Salle bleue")));
        QVERIFY(QFileInfo::exists(dossier.filePath(QStringLiteral("salle.csv"))));
    }
};

QTEST_MAIN(TestPlanAccrochage)
#include "test_plan_accrochage.moc"
