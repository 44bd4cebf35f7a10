// The catalogue document: its text byte for byte, the attribute forms of file
// names, the accent references, and the data file it is written to.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "tolvani_conversion_html.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// Lets the data tables hold a whole catalogue in a column: addColumn and QFETCH carry values
// through QVariant, which must know the type.
Q_DECLARE_METATYPE(DonneesCatalogue)

namespace {

// The pieces of the document, written out here as the page must read.
const QString entete = QStringLiteral(
    "<html><head><title></title>\n"
    "<style type=\"text/css\">\n"
    "body { background-color:#ffffff;color:#000000 } table { "
    "align:center;border-collapse:collapse;border-style:solid;border-width:1px;border-color:black;font-"
    "size:7pt;font-family: \"DejaVu Sans\" } td { border: 1px solid black; } p { line-height : 20px; } div "
    "{ line-height : 20px; }\n"
    "</style>\n"
    "</head>\n"
    "<body><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
// Takes the place of the wall picture and its comment when there is no capture; the table follows
// either of them unchanged.
const QString avertissement = QStringLiteral(
    "<p align=\"center\"><b><u>Problème (!) :</u> votre mur d'exposition (avec l'accrochage des oeuvres) "
    "n'apparaît pas ici car vous n'avez pas cliqué sur le bouton Visuel au cours de la construction de "
    "l'exposition. Fermez TolVani et recommencez svp !</b></p>\n");
const QString debut_table = QStringLiteral("<table width=\"100%\" cellpadding=\"10\" cellspacing=\"10\">\n");
// Starts with the line break that a row does not end with. After an empty table it meets the break
// closing the table's opening line, which makes the empty line of a catalogue without artworks.
const QString fin = QStringLiteral("\n</table>\n</body></html>");

// The comment is joined by concatenation and unescaped, so markup and percent signs in it reach
// the expected text as typed.
QString mur(const QString &commentaire)
{
    return QStringLiteral(
               "<div align=\"center\"><img src=\"sauvegarde_image_scene_finale.png\" width=\"1600\" "
               "height=\"457\" /></div><p align=\"center\"><b>") +
           commentaire + QStringLiteral("</b></p>\n");
}

// The source must come already in its attribute form; the comment goes in raw, after the
// substitution. With chained arg() calls, the name "50%25 %232%3F.png" of height 40 would have its
// "%3" replaced too and read "40F", since the third call fills every "%3" it finds.
QString rangee(const QString &src, int largeur, int hauteur, const QString &commentaire)
{
    return QStringLiteral("<tr>\n<td width=\"2%\"><div align=\"center\"><img src=\"%1\" width=\"%2\" "
                          "height=\"%3\" /></div></td>\n")
               // One pass: a '%' in the file name is not taken for a place marker.
               .arg(src, QString::number(largeur), QString::number(hauteur)) +
           QStringLiteral("<td width=\"98%\"><div align=\"left\"><font color=\"#000000\" size=\"3\" "
                          "family=\"DejaVu Sans\"><u>Commentaire :</u> ") +
           commentaire + QStringLiteral("</b></font><br /></div></td></tr>");
}

// Spares the tables from filling the fields one by one; the texts may be given as plain UTF-8
// literals.
OeuvreCatalogue oeuvre(const QString &nom, const QString &commentaire, int position, QSize vignette)
{
    OeuvreCatalogue o;
    o.nom_fichier = nom;
    o.commentaire = commentaire;
    o.position = position;
    o.taille_vignette = vignette;
    return o;
}

// Asks the program for the path again instead of taking it from the object that wrote the file, so
// the tests read what a later user of the catalogue would find. No document and an unreadable one
// both give an empty text.
QString texte_du_document()
{
    const auto chemin = chemin_catalogue_html();
    if (!chemin)
        return {};
    QFile f(*chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll());
}

} // namespace

// Two kinds of tests: some call the composing and escaping functions directly and compare texts,
// the others build a Tolvani_Conversion_Html, whose construction writes the document, and read the
// data folder back. The latter depend on starting with an empty folder.
class TestCatalogueHtml final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test and each row of a table, so the second row of a table does not find
    // the document or the capture left by the first.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
    }

    // Most expected texts are assembled from the pieces above. Some rows write the page or an
    // artwork's row out in full, so that a mistake in a helper cannot hide behind its own use.
    void composition_data()
    {
        QTest::addColumn<DonneesCatalogue>("donnees");
        QTest::addColumn<bool>("capture");
        QTest::addColumn<QString>("attendu");

        // The apostrophe and the accents of the comment come through unchanged.
        QTest::newRow("aucune oeuvre") << DonneesCatalogue{QStringLiteral("Exposition d'été"), {}} << true
                                       << entete + mur("Exposition d'été") + debut_table + fin;
        // Nothing between the table's line and its end but the empty line.
        QTest::newRow("aucune oeuvre, texte entier")
            << DonneesCatalogue{QStringLiteral("x"), {}} << true
            << QStringLiteral("<html><head><title></title>\n<style type=\"text/css\">\nbody { "
                              "background-color:#ffffff;color:#000000 } table { "
                              "align:center;border-collapse:collapse;border-style:solid;border-width:1px;"
                              "border-color:black;font-size:7pt;font-family: \"DejaVu Sans\" } td { border: "
                              "1px solid black; } p { line-height : 20px; } div { line-height : 20px; "
                              "}\n</style>\n</head>\n<body><meta http-equiv=\"Content-Type\" "
                              "content=\"text/html; charset=UTF-8\">\n<div align=\"center\"><img "
                              "src=\"sauvegarde_image_scene_finale.png\" width=\"1600\" height=\"457\" "
                              "/></div><p align=\"center\"><b>x</b></p>\n<table width=\"100%\" "
                              "cellpadding=\"10\" cellspacing=\"10\">\n\n</table>\n</body></html>");
        // An empty comment keeps its paragraph and its bold tags: the layout does not depend on
        // there being a text.
        QTest::newRow("commentaire d'exposition vide")
            << DonneesCatalogue{QString(), {}} << true
            << entete +
                   QStringLiteral("<div align=\"center\"><img src=\"sauvegarde_image_scene_finale.png\" "
                                  "width=\"1600\" height=\"457\" /></div><p align=\"center\"><b></b></p>\n") +
                   debut_table + fin;
        // The row is spelled out here instead of coming from rangee(), which checks that helper
        // against a literal text.
        QTest::newRow("photo.jpg 200 x 133")
            << DonneesCatalogue{QStringLiteral("Expo"),
                                {oeuvre("photo.jpg", "Huile sur toile", 1, QSize(200, 133))}}
            << true
            << entete + mur("Expo") + debut_table +
                   QStringLiteral("<tr>\n<td width=\"2%\"><div align=\"center\"><img src=\"photo.jpg\" "
                                  "width=\"200\" height=\"133\" /></div></td>\n<td width=\"98%\"><div "
                                  "align=\"left\"><font color=\"#000000\" size=\"3\" family=\"DejaVu "
                                  "Sans\"><u>Commentaire :</u> Huile sur toile</b></font><br "
                                  "/></div></td></tr>") +
                   fin;
        // The label stays in front of an empty artwork comment.
        QTest::newRow("commentaire d'oeuvre vide")
            << DonneesCatalogue{QStringLiteral("Expo"), {oeuvre("a.png", QString(), 1, QSize(90, 60))}}
            << true << entete + mur("Expo") + debut_table + rangee("a.png", 90, 60, QString()) + fin;
        // Rows follow each other directly; markup in a comment is kept as typed.
        QTest::newRow("deux oeuvres, balises dans les commentaires")
            << DonneesCatalogue{QStringLiteral("<i>Été</i> & hiver"),
                                {oeuvre("a.png", "<b>gras</b> & \"cité\"", 1, QSize(300, 200)),
                                 oeuvre("b.jpg", "second", 2, QSize(133, 200))}}
            << true
            << entete + mur("<i>Été</i> & hiver") + debut_table +
                   rangee("a.png", 300, 200, "<b>gras</b> & \"cité\"") + rangee("b.jpg", 133, 200, "second") +
                   fin;
        // Without a capture the exhibition's comment is left out together with the picture, while
        // the artworks keep their rows. The hidden text therefore appears nowhere in the expected
        // page.
        QTest::newRow("sans capture du mur")
            << DonneesCatalogue{QStringLiteral("Commentaire caché"),
                                {oeuvre("photo.jpg", "visible", 1, QSize(200, 133))}}
            << false << entete + avertissement + debut_table + rangee("photo.jpg", 200, 133, "visible") + fin;
        // Left as they are here: only a Windows page is given references.
        QTest::newRow("accents") << DonneesCatalogue{QStringLiteral("à â ä é è ê ë ç î ï ô ö ù û ü"),
                                                     {oeuvre("tableau.png", "Cadre doré", 1, QSize(120, 80))}}
                                 << true
                                 << entete + mur("à â ä é è ê ë ç î ï ô ö ù û ü") + debut_table +
                                        rangee("tableau.png", 120, 80, "Cadre doré") + fin;
        // Names pass through the escaping of a src attribute, comments do not. In the third name,
        // "&#38;" becomes "&amp;%2338;" and "%23" becomes "%2523", so a name that already looks
        // escaped still leads to the file that bears it.
        QTest::newRow("noms de fichiers difficiles")
            << DonneesCatalogue{QStringLiteral("Expo"),
                                {oeuvre("l'été \"nu\" & <b>.jpg", "un", 1, QSize(10, 20)),
                                 oeuvre("50% #2?.png", "deux", 2, QSize(30, 40)),
                                 oeuvre("a&#38;%23.jpg", "trois", 3, QSize(50, 60))}}
            << true
            << entete + mur("Expo") + debut_table +
                   rangee("l'été &quot;nu&quot; &amp; &lt;b&gt;.jpg", 10, 20, "un") +
                   rangee("50%25 %232%3F.png", 30, 40, "deux") +
                   rangee("a&amp;%2338;%2523.jpg", 50, 60, "trois") + fin;
    }

    // The capture is given as a flag, so this test neither needs nor looks for a picture in the
    // data folder.
    void composition()
    {
        QFETCH(DonneesCatalogue, donnees);
        QFETCH(bool, capture);
        QFETCH(QString, attendu);
        const QString obtenu = composer_catalogue_html(donnees, capture);
        // Compared as UTF-8, the encoding the page declares and the written file is read in.
        QCOMPARE(obtenu.toUtf8(), attendu.toUtf8());
    }

    // Each name has two expected forms. As a src it is an address inside an attribute, so '%', '#'
    // and '?' are percent-encoded and the markup characters become references; as a plain
    // attribute it gets the references alone.
    void attributs_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("src");
        QTest::addColumn<QString>("echappe");
        QTest::newRow("ordinaire") << "photo.jpg"
                                   << "photo.jpg"
                                   << "photo.jpg";
        // Spaces and accents are left alone in both forms: they neither end a quoted attribute nor
        // cut an address short.
        QTest::newRow("espace et accents") << "ma toile d'été.png"
                                           << "ma toile d'été.png"
                                           << "ma toile d'été.png";
        QTest::newRow("guillemet") << "a\"b.png"
                                   << "a&quot;b.png"
                                   << "a&quot;b.png";
        QTest::newRow("esperluette") << "a&b.png"
                                     << "a&amp;b.png"
                                     << "a&amp;b.png";
        QTest::newRow("chevrons") << "<a>.png"
                                  << "&lt;a&gt;.png"
                                  << "&lt;a&gt;.png";
        // Left bare in an address, '#' starts a fragment and the browser would look for a file
        // named "n".
        QTest::newRow("dièse") << "n#1.png"
                               << "n%231.png"
                               << "n#1.png";
        // A bare '?' would start a query, and the file looked for would be "quoi".
        QTest::newRow("point d'interrogation") << "quoi?.png"
                                               << "quoi%3F.png"
                                               << "quoi?.png";
        // Encoded once: the escapes made here are not encoded again.
        QTest::newRow("pour cent") << "100%.png"
                                   << "100%25.png"
                                   << "100%.png";
        // The name really contains "%23". Without encoding its '%', the browser would decode it
        // and ask for "a#b.png", another file.
        QTest::newRow("échappement déjà écrit") << "a%23b.png"
                                                << "a%2523b.png"
                                                << "a%23b.png";
        // All seven characters side by side: each must be converted once, and the '&' of a new
        // reference or the '%' of a new escape must not be taken up again.
        QTest::newRow("tout ensemble") << "%#?&\"<>"
                                       << "%25%23%3F&amp;&quot;&lt;&gt;"
                                       << "%#?&amp;&quot;&lt;&gt;";
    }

    void attributs()
    {
        QFETCH(QString, nom);
        QFETCH(QString, src);
        QFETCH(QString, echappe);
        QCOMPARE(attribut_src_html(nom), src);
        QCOMPARE(echapper_attribut_html(nom), echappe);
    }

    // The replacement covers a closed list of letters; the other rows show what lies outside it.
    void accents_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("les quinze lettres")
            << "àâäéèêëçîïôöùûü"
            << "&agrave;&acirc;&auml;&eacute;&egrave;&ecirc;&euml;&ccedil;&icirc;&iuml;&ocirc;&ouml;"
               "&ugrave;&ucirc;&uuml;";
        QTest::newRow("fin de commentaire") << "Cadre doré"
                                            << "Cadre dor&eacute;";
        // Capitals stay as they are even when their small form is in the list, and so do small
        // letters outside it such as 'ñ' or 'á'.
        QTest::newRow("capitales et autres lettres") << "ÉÀÇ œ ñ ÿ á"
                                                     << "ÉÀÇ œ ñ ÿ á";
        // The function is meant for a whole page, so it must leave '<', '>' and '&' alone:
        // converting them would destroy the tags.
        QTest::newRow("sans accent") << "<b>a & b</b>"
                                     << "<b>a & b</b>";
        QTest::newRow("texte fixe du document") << "Problème (!) : n'apparaît"
                                                << "Probl&egrave;me (!) : n'appara&icirc;t";
        QTest::newRow("vide") << ""
                              << "";
    }

    void accents()
    {
        QFETCH(QString, texte);
        QFETCH(QString, attendu);
        QCOMPARE(remplacer_accents_html(texte), attendu);
    }

    // The same replacement, this time through the method that works on the object's own text.
    // Without a capture the page contains the fixed warning, whose accents must be replaced like
    // those of the artwork's comment.
    void accents_sur_le_document()
    {
        const DonneesCatalogue donnees{QStringLiteral("Été"), {oeuvre("x.png", "doré", 1, QSize(1, 1))}};
        QString attendu = composer_catalogue_html(donnees, false);
        // Makes sure the warning is there: otherwise the replacements below would find nothing and
        // the comparison would prove less.
        QVERIFY(attendu.contains(QStringLiteral("Problème")));
        attendu.replace(QStringLiteral("Problème"), QStringLiteral("Probl&egrave;me"))
            .replace(QStringLiteral("apparaît"), QStringLiteral("appara&icirc;t"))
            .replace(QStringLiteral("cliqué"), QStringLiteral("cliqu&eacute;"))
            .replace(QStringLiteral("doré"), QStringLiteral("dor&eacute;"));
        QDir().mkpath(repertoire_donnees());
        Tolvani_Conversion_Html document(donnees);
        // Sets the text back to the bare composition, so that the method meets accents whatever
        // the constructor has already done to them.
        document.html_total = composer_catalogue_html(donnees, false);
        document.fonction_parcing_accents_html();
        QCOMPARE(document.html_total, attendu);
    }

    void document_ecrit_data()
    {
        QTest::addColumn<bool>("capture");
        QTest::newRow("avec capture") << true;
        QTest::newRow("sans capture") << false;
    }

    // Written under its key with the ".html" suffix, the capture looked for
    // in the data folder.
    void document_ecrit()
    {
        QFETCH(bool, capture);
        // An empty file is enough, since it is the presence of the capture that decides between
        // the picture and the warning.
        if (capture)
            QVERIFY(QFile(chemin_donnees(QLatin1String(fichier_travail::capture_scene)))
                        .open(QIODevice::WriteOnly));
        // Nothing is left from before, so the document found further down can only come from this
        // construction.
        QVERIFY(!chemin_catalogue_html());
        const DonneesCatalogue donnees{QStringLiteral("Exposition"),
                                       {oeuvre("photo.jpg", "Cadre doré", 1, QSize(200, 133))}};
        const Tolvani_Conversion_Html document(donnees);
        QVERIFY(document.ecrit());
        // The flag is given here but not to the constructor, which must find out for itself
        // whether the capture is there.
        QString attendu = composer_catalogue_html(donnees, capture);
#ifdef Q_OS_WIN
        // On Windows the written text has its accents as references, so the expected one goes
        // through the same function; the ending is then checked against a literal, independently
        // of it.
        attendu = remplacer_accents_html(attendu);
        QVERIFY(attendu.endsWith(
            QStringLiteral("dor&eacute;</b></font><br /></div></td></tr>\n</table>\n</body></html>")));
#else
        QCOMPARE(document.chemin(), chemin_donnees(QStringLiteral("index_exposition_html_.html")));
        QVERIFY(attendu.contains(QStringLiteral("Cadre doré</b>")));
#endif
        QCOMPARE(document.html_total, attendu);
        // With value_or, a missing document is compared as an empty path and fails cleanly, where
        // reading an empty optional would be undefined.
        QCOMPARE(chemin_catalogue_html().value_or(QString()), document.chemin());
        QCOMPARE(texte_du_document(), attendu);
    }

    // A later document replaces the earlier one: one file of the key is left.
    void document_remplace()
    {
        // Construction writes the file, so the order of these two declarations is the order of
        // writing. Both objects live to the end: the first does not take the document away when
        // the second replaces it.
        const Tolvani_Conversion_Html premier(DonneesCatalogue{QStringLiteral("premier"), {}});
        const Tolvani_Conversion_Html second(DonneesCatalogue{QStringLiteral("second"), {}});
        QVERIFY(second.ecrit());
        QStringList fichiers;
        // Hidden files are looked at too, so a temporary left under the same key would be counted
        // as a second document.
        for (const QString &nom : QDir(repertoire_donnees()).entryList(QDir::Files | QDir::Hidden))
            if (nom.contains(QLatin1String(cle::index_exposition_html)))
                fichiers << nom;
        QCOMPARE(fichiers.size(), 1);
        QCOMPARE(texte_du_document(), second.html_total);
        QVERIFY(!texte_du_document().contains(QStringLiteral("premier")));
    }
};

QTEST_MAIN(TestCatalogueHtml)
#include "test_catalogue_html.moc"
