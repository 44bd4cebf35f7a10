// The conversions of the catalogue: where the converters are found, what they
// may read, run and fetch, the framing and stacking of the PDF pages, and
// whole runs with the real wkhtmltopdf, wkhtmltoimage and MuPDF, with
// stand-in tools for the failures and the stop.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "conversion_html_threads.h"
#include "fixtures_catalogue.h"
#include "fixtures_image.h"
#include "processus_externe.h"
#include "tolvani_conversion_html.h"
#include "travaux_en_cours.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vips/vips8>

extern "C" {
#include <mupdf/fitz.h>
}

// Both enumerations are columns of the data tables, which carry their values through QVariant and
// need the types declared.
Q_DECLARE_METATYPE(Plateforme)
Q_DECLARE_METATYPE(OutilConversion)

namespace {

using fixtures::Compte_rendu;
using fixtures::creer_fichier;

// Hidden files count, so comparing this list with the single expected PDF also proves that no
// temporary, even one with a dot name, was left beside it.
QStringList fichiers_visibles_et_caches(const QString &repertoire)
{
    return QDir(repertoire).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The pattern stops before the number and the extension, so foreign files with the same beginning
// are listed as well; one test relies on it. Numbers are padded with zeros, which makes the name
// order the page order.
QStringList pages_png()
{
    return QDir(repertoire_donnees()).entryList({"pdf_png_tolvani*"}, QDir::Files, QDir::Name);
}

// The journal grows during the whole program. A test notes its size first and reads from there: an
// empty text means that nothing was reported in between.
QString journal_depuis(int debut)
{
    return CapterCommandesTolVani::contenu().mid(debut);
}

// A page of its own for each text.
QString document_en_pages(const QStringList &textes)
{
    QString html = QStringLiteral("<html><body><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\">\n");
    // The break goes after every text but the last: three texts get two breaks and make three
    // pages, where a third break could add a blank page at the end.
    for (int i = 0; i < textes.size(); ++i)
        html += (i + 1 < textes.size() ? QStringLiteral("<div style=\"page-break-after: always\">%1</div>\n")
                                       : QStringLiteral("<div>%1</div>\n"))
                    .arg(textes[i]);
    html += QStringLiteral("</body></html>");
    const QString chemin = chemin_donnees(QStringLiteral("pages.html"));
    // Placed in the data folder, which the conversions are given as their folder. An empty path
    // tells that the file could not be written.
    return creer_fichier(chemin, html.toUtf8()) ? chemin : QString();
}

// Each page's text, as MuPDF extracts it.
QStringList textes_des_pages(const QString &chemin)
{
    QStringList textes;
    fz_context *ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!ctx)
        return textes;
    const QByteArray nom = QFile::encodeName(chemin);
    fz_document *doc = nullptr;
    fz_stext_page *page = nullptr;
    fz_buffer *tampon = nullptr;
    // fz_try relies on setjmp. Variables changed inside it and read in fz_always must be marked,
    // or the jump made by an error could bring back stale values and drop the wrong objects.
    fz_var(doc);
    fz_var(page);
    fz_var(tampon);
    // This block must not be left by a return or a break: MuPDF keeps a stack of its error frames,
    // which is unwound at the normal end of the block.
    fz_try(ctx)
    {
        fz_register_document_handlers(ctx);
        doc = fz_open_document(ctx, nom.constData());
        const int pages = fz_count_pages(ctx, doc);
        for (int i = 0; i < pages; ++i) {
            page = fz_new_stext_page_from_page_number(ctx, doc, i, nullptr);
            tampon = fz_new_buffer_from_stext_page(ctx, page);
            textes << QString::fromUtf8(fz_string_from_buffer(ctx, tampon));
            fz_drop_buffer(ctx, tampon);
            // Cleared as soon as it is dropped, here and for the page below: if the next page
            // raises an error, fz_always must not drop the same object a second time.
            tampon = nullptr;
            fz_drop_stext_page(ctx, page);
            page = nullptr;
        }
    }
    fz_always(ctx)
    {
        // The drop functions accept null, so this serves both a normal end, where the buffer and
        // the page are already cleared, and an error at any step.
        fz_drop_buffer(ctx, tampon);
        fz_drop_stext_page(ctx, page);
        fz_drop_document(ctx, doc);
    }
    fz_catch(ctx)
    {
        // A document that fails halfway gives no text at all, so that the first pages are not
        // mistaken for the whole.
        textes.clear();
    }
    fz_drop_context(ctx);
    return textes;
}

// Every page's text, as MuPDF extracts it.
QString texte_pdf(const QString &chemin)
{
    return textes_des_pages(chemin).join(QString());
}

// A PDF of that many blank pages, 200 x 100 points, as small as MuPDF reads.
QByteArray pdf_minimal(int pages)
{
    // Object 1 is the catalogue and object 2 the page tree, so the pages are numbered from 3: for
    // two pages the list of children is "3 0 R 4 0 R " and the count 2.
    QByteArray kids;
    QByteArray objets;
    for (int i = 0; i < pages; ++i) {
        kids += QByteArray::number(3 + i) + " 0 R ";
        objets +=
            QByteArray::number(3 + i) + " 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 200 100]>>endobj\n";
    }
    // There is no cross-reference table: MuPDF finds the objects by scanning the file, which
    // spares this function from computing offsets.
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n2 0 obj<</Type/Pages/Kids[" + kids +
           "]/Count " + QByteArray::number(pages) + ">>endobj\n" + objets + "trailer<</Root 1 0 R>>\n%%EOF\n";
}

// A server on this machine that counts the connections it receives and
// closes each at once, so that a tool calling it never waits.
class ServeurTemoin final
{
public:
    // Asks for port 0, so the system picks a free one, then reads back which it was. At any
    // failure the constructor stops with the port still 0 and no thread running, which the caller
    // must check.
    ServeurTemoin()
    {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in adresse{};
        adresse.sin_family = AF_INET;
        adresse.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t taille = sizeof adresse;
        // The order is imposed: the port is known once the socket is bound, and each step is tried
        // only if the one before succeeded.
        if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr *>(&adresse), taille) != 0 ||
            ::listen(m_socket, 16) != 0 ||
            ::getsockname(m_socket, reinterpret_cast<sockaddr *>(&adresse), &taille) != 0)
            return;
        m_port = ntohs(adresse.sin_port);
        // Started last, once the socket listens: connections are counted from the moment the port
        // can be given to anyone.
        m_fil = std::thread([this] {
            while (!m_fin) {
                pollfd attente{m_socket, POLLIN, 0};
                // The wait is cut at 50 milliseconds so that the end flag is looked at regularly;
                // blocked in accept() alone, the thread could not be stopped without a visitor.
                if (::poll(&attente, 1, 50) > 0) {
                    const int client = ::accept(m_socket, nullptr, nullptr);
                    if (client >= 0) {
                        // Counted as soon as it is accepted and before it is closed, so a tool
                        // that hangs up at once is counted too.
                        ++m_connexions;
                        ::close(client);
                    }
                }
            }
        });
    }
    ~ServeurTemoin()
    {
        // The flag first, then the join, then the closing: a socket closed earlier would leave the
        // thread polling a descriptor number that the system may give to another file. The thread
        // is joinable only when the constructor went to its end.
        m_fin = true;
        if (m_fil.joinable())
            m_fil.join();
        if (m_socket >= 0)
            ::close(m_socket);
    }
    // A copy would close the same socket twice, and the thread works on the address of this very
    // object.
    ServeurTemoin(const ServeurTemoin &) = delete;
    ServeurTemoin &operator=(const ServeurTemoin &) = delete;

    // 0 when it could not listen.
    int port() const { return m_port; }
    int connexions() const { return m_connexions; }

private:
    int m_socket = -1;
    int m_port = 0;
    // Written by one thread and read by another, as is the counter below, hence the atomics.
    std::atomic<bool> m_fin{false};
    std::atomic<int> m_connexions{0};
    std::thread m_fil;
};

// The program's own runner, remembering what each tool was given.
class LanceurTemoin final : public LanceurProcessus
{
public:
    // Notes the arguments, then hands the command on unchanged, so the real tool runs and its real
    // result comes back. The lock is released before the run, which may be long, so commandes()
    // can be called meanwhile.
    ResultatProcessus executer(const CommandeExterne &commande,
                               const std::shared_ptr<JetonAnnulation> &annulation) override
    {
        {
            const QMutexLocker garde(&m_verrou);
            m_commandes << commande.arguments;
        }
        return m_standard.executer(commande, annulation);
    }
    // Gives a copy made under the lock: the caller can go through it while other commands are
    // being added.
    QList<QStringList> commandes() const
    {
        const QMutexLocker garde(&m_verrou);
        return m_commandes;
    }

private:
    // Bound when this object is built. The test builds it before installing it, so that the
    // commands go on to the runner in place until then and not back to this one.
    LanceurProcessus &m_standard = lanceur_processus();
    mutable QMutex m_verrou;
    QList<QStringList> m_commandes;
};

// How many separate bands of rows on the page hold some of the colour: one
// per thumbnail seen, whole or cut.
int bandes_de_couleur(const QImage &page, QRgb couleur)
{
    // Each channel may be off by up to 39, which allows for the changes that JPEG and scaling make
    // to a plain colour.
    auto proche = [couleur](QRgb p) {
        return qAbs(qRed(p) - qRed(couleur)) < 40 && qAbs(qGreen(p) - qGreen(couleur)) < 40 &&
               qAbs(qBlue(p) - qBlue(couleur)) < 40;
    };
    // In this format a row is a plain array of QRgb, which the cast below requires.
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    int bandes = 0;
    bool dedans = false;
    for (int y = 0; y < rgb.height(); ++y) {
        int n = 0;
        const auto *ligne = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            n += proche(ligne[x]);
        // At least ten pixels are needed, so a few stray ones in a row do not pass for a
        // thumbnail.
        const bool colore = n >= 10;
        // Adds one when a coloured row follows an uncoloured one: rows read as yes, yes, no, yes
        // give two bands. A thumbnail cut by a page foot thus counts once on each of the two
        // pages.
        bandes += colore && !dedans;
        dedans = colore;
    }
    return bandes;
}

} // namespace

// The tests climb from the parts to the whole: search for the tools, arguments, framing and
// stacking of the page pictures, then full conversions through the functions and the worker
// threads. They share process-wide settings (search root, page work, runner) and two folders, the
// data folder and the destination; init rebuilds the folders and cleanup restores the settings
// around each row.
class TestConversionHtml final : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dossier;
    // Kept apart from the data folder, so that a test can demand the PDF there and nothing else.
    QString m_destination;

    QString chemin_pdf() const { return m_destination + QStringLiteral("/catalogue.pdf"); }
    // A small tree in which a test lays its own tools, or none; pointing the search at it hides
    // the installed ones.
    QString racine_factice() const { return m_dossier.filePath(QStringLiteral("racine")); }

    // The real converters, as the program finds them.
    ParametresConversion parametres_reels(OutilConversion outil)
    {
        ParametresConversion p;
        p.repertoire = repertoire_donnees();
        // An absent tool gives an empty path, which the tests check first so as to fail with a
        // clear message. The document is left for the caller to set.
        p.outil = emplacement_outil(outil, plateforme_courante(), dossiers_outils_du_processus())
                      .value_or(QString());
        p.chemin_pdf = chemin_pdf();
        return p;
    }

private Q_SLOTS:
    // libvips has to be initialised before any picture is read or written, so a failure here stops
    // the whole class.
    void initTestCase()
    {
        QVERIFY(fixtures::initialiser_vips());
        QVERIFY(m_dossier.isValid());
        m_destination = m_dossier.filePath(QStringLiteral("destination"));
    }

    // Runs before every row. The order counts: the data folder is emptied and prepared first,
    // since the chosen PDF path is then stored as a datum in it for the workers to read.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        QDir(m_destination).removeRecursively();
        QVERIFY(QDir().mkpath(m_destination));
        QDir(racine_factice()).removeRecursively();
        QVERIFY(QDir().mkpath(racine_factice()));
        definir_racine_recherche_outils(QStringLiteral("/usr"));
        QVERIFY(ecrire_donnee(QLatin1String(cle::chemin_sauv_pdf), chemin_pdf()));
    }

    // Runs after a failed test as well, where the test itself has left before undoing its
    // settings. Taking the runner away matters most: the one a test installs is a local variable
    // and is gone by now.
    void cleanup()
    {
        definir_racine_recherche_outils(QStringLiteral("/usr"));
        definir_reglages_travail_pages({});
        installer_lanceur_processus(nullptr);
        // Each conversion must have ended its registration as work in progress, whether it
        // succeeded, failed or was stopped.
        QCOMPARE(nombre_travaux_en_cours(), 0);
    }

    // Together the rows set the rules of the search: the path must contain "bin", hidden folders
    // are skipped, it goes down two folders at most, the shallowest file wins, and names decide
    // between equals.
    void recherche_linux_data()
    {
        QTest::addColumn<QString>("racine");
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QStringList>("dossiers");
        QTest::addColumn<QString>("attendu");

        QTest::newRow("rien") << "" << QStringList() << QStringList() << "";
        QTest::newRow("bin") << "" << QStringList{"bin/wk"} << QStringList() << "bin/wk";
        QTest::newRow("sans bin dans le chemin")
            << "" << QStringList{"lib/wk", "share/x/wk"} << QStringList() << "";
        QTest::newRow("profondeur 2")
            << "" << QStringList{"lib/wk", "local/bin/wk"} << QStringList() << "local/bin/wk";
        // "a" comes before "sbin" by name, yet its file lies two folders down against one: depth
        // is compared before the name.
        QTest::newRow("la moins profonde d'abord")
            << "" << QStringList{"a/bin/wk", "sbin/wk"} << QStringList() << "sbin/wk";
        // Both lie at the same depth and "sbin" is created first, so the answer follows the sorted
        // names and not the order of creation.
        QTest::newRow("ordre du listage")
            << "" << QStringList{"sbin/wk", "bin/wk"} << QStringList() << "bin/wk";
        // "cabine" contains the letters "bin": the condition bears on the text of the path, not on
        // a folder of that exact name.
        QTest::newRow("bin ailleurs dans le chemin")
            << "" << QStringList{"cabine/outils/wk"} << QStringList() << "cabine/outils/wk";
        QTest::newRow("profondeur 3 ignorée") << "" << QStringList{"a/b/bin/wk"} << QStringList() << "";
        QTest::newRow("dossier caché ignoré") << "" << QStringList{".cache/bin/wk"} << QStringList() << "";
        QTest::newRow("dossier du même nom") << "" << QStringList() << QStringList{"bin/wk"} << "";
        // Here the starting folder's own name satisfies the condition, so a file lying directly in
        // it is accepted and wins over the one a folder lower.
        QTest::newRow("à la racine même")
            << "usrbin" << QStringList{"usrbin/wk", "usrbin/bin/wk"} << QStringList() << "usrbin/wk";
    }

    void recherche_linux()
    {
        QFETCH(QString, racine);
        QFETCH(QStringList, fichiers);
        QFETCH(QStringList, dossiers);
        QFETCH(QString, attendu);
        const QDir base(racine_factice());
        for (const QString &f : fichiers)
            QVERIFY(creer_fichier(base.filePath(f)));
        for (const QString &d : dossiers)
            QVERIFY(base.mkpath(d));
        // An empty root in the table means the base folder itself.
        const QString depart = racine.isEmpty() ? base.path() : base.filePath(racine);
        const QString trouve = recherche_outil_linux(depart, QStringLiteral("wk"));
        // An empty expectation must stay empty: filePath("") would turn it into the path of the
        // base folder.
        QCOMPARE(trouve, attendu.isEmpty() ? QString() : base.filePath(attendu));

        // The workers' own searches start where the tests put the root.
        definir_racine_recherche_outils(depart);
        QCOMPARE(CalculThreadHtmlImg::recherche_installation_wkhtmltoimg_linux(QStringLiteral("wk")), trouve);
        QCOMPARE(CalculThreadHtmlPDF::recherche_installation_wkhtmltopdf_linux(QStringLiteral("wk")), trouve);
    }

    // Files are relative to a base with three folders: "courant" for the current folder,
    // "programme" for the program's and "racine" for the search. Tools are placed under "racine"
    // in many rows to show whether the one delivered with the program goes first, and that Windows
    // and macOS do not search at all.
    void emplacement_data()
    {
        QTest::addColumn<OutilConversion>("outil");
        QTest::addColumn<Plateforme>("plateforme");
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("attendu");

        const auto img = OutilConversion::Wkhtmltoimage;
        const auto pdf = OutilConversion::Wkhtmltopdf;
        const QStringList installes{"racine/bin/wkhtmltoimage", "racine/bin/wkhtmltopdf"};
        QTest::newRow("linux, image à côté du programme")
            << img << Plateforme::Linux << installes + QStringList{"courant/wkhtmltox_linux/wkhtmltoimage"}
            << "courant/wkhtmltox_linux/wkhtmltoimage";
        QTest::newRow("linux, image installée")
            << img << Plateforme::Linux << installes << "racine/bin/wkhtmltoimage";
        // A tool is there, but its path has no "bin" below the root, so it is not accepted.
        QTest::newRow("linux, image absente")
            << img << Plateforme::Linux << QStringList{"racine/lib/wkhtmltoimage"} << "";
        QTest::newRow("linux, pdf à côté du programme")
            << pdf << Plateforme::Linux << installes + QStringList{"wkhtmltox_linux/bin/wkhtmltopdf"}
            << "wkhtmltox_linux/bin/wkhtmltopdf";
        // The PDF tool is looked for by the program's folder, not the current one.
        QTest::newRow("linux, pdf dans le dossier courant ignoré")
            << pdf << Plateforme::Linux
            << installes + QStringList{"courant/wkhtmltox_linux/bin/wkhtmltopdf",
                                       "courant/wkhtmltox_linux/wkhtmltopdf"}
            << "racine/bin/wkhtmltopdf";
        QTest::newRow("linux, pdf absent") << pdf << Plateforme::Linux << QStringList() << "";
        QTest::newRow("windows, image")
            << img << Plateforme::Windows << installes + QStringList{"courant/wkhtmltoimage.exe"}
            << "courant/wkhtmltoimage.exe";
        QTest::newRow("windows, pdf") << pdf << Plateforme::Windows << QStringList{"courant/wkhtmltopdf.exe"}
                                      << "courant/wkhtmltopdf.exe";
        // Both tools are under the search root, where Linux would find them; here the answer is
        // nothing.
        QTest::newRow("windows, sans recherche") << pdf << Plateforme::Windows << installes << "";
        QTest::newRow("macos, image")
            << img << Plateforme::MacOS << QStringList{"courant/wkhtmltox_macos/wkhtmltoimage"}
            << "courant/wkhtmltox_macos/wkhtmltoimage";
        QTest::newRow("macos, pdf") << pdf << Plateforme::MacOS
                                    << installes + QStringList{"courant/wkhtmltox_macos/wkhtmltopdf"}
                                    << "courant/wkhtmltox_macos/wkhtmltopdf";
        QTest::newRow("macos, sans recherche") << img << Plateforme::MacOS << installes << "";
    }

    void emplacement()
    {
        QFETCH(OutilConversion, outil);
        QFETCH(Plateforme, plateforme);
        QFETCH(QStringList, fichiers);
        QFETCH(QString, attendu);
        QTemporaryDir base;
        for (const QString &f : fichiers)
            QVERIFY(creer_fichier(base.filePath(f)));
        // Rows that place no file in these folders would otherwise leave them missing. For the
        // others mkpath simply finds the folder there.
        QVERIFY(QDir().mkpath(base.filePath("courant")));
        QVERIFY(QDir().mkpath(base.filePath("programme")));
        // The program's folder is one level below the base, so the expected "wkhtmltox_linux/bin"
        // lies beside that folder and not inside it.
        const DossiersOutils dossiers{base.filePath("courant"), base.filePath("programme"),
                                      base.filePath("racine")};
        const auto trouve = emplacement_outil(outil, plateforme, dossiers);
        // Checks both directions: a tool found where none was expected fails as surely as a
        // missing one.
        QCOMPARE(trouve.has_value(), !attendu.isEmpty());
        if (trouve)
            QCOMPARE(*trouve, base.filePath(attendu));
    }

    void outils_confines_data()
    {
        QTest::addColumn<OutilConversion>("outil");
        QTest::addColumn<Plateforme>("plateforme");
        const std::pair<Plateforme, const char *> plateformes[] = {
            {Plateforme::Linux, "linux"}, {Plateforme::Windows, "windows"}, {Plateforme::MacOS, "macos"}};
        // Two tools for three platforms make six rows, all run on this machine: the platform
        // changes the arguments, not the program executed.
        for (const auto &[plateforme, nom] : plateformes) {
            QTest::addRow("wkhtmltoimage, %s", nom) << OutilConversion::Wkhtmltoimage << plateforme;
            QTest::addRow("wkhtmltopdf, %s", nom) << OutilConversion::Wkhtmltopdf << plateforme;
        }
    }

    // A comment is kept unescaped, and an exhibition file from someone else
    // can carry one with a script and references to the network. The real
    // converters, given the arguments of each platform, show the pictures of
    // the data folder, may read nothing else, run no script and reach no
    // server; the PDF is kept though the tool reports the refused fetches.
    void outils_confines()
    {
        QFETCH(OutilConversion, outil);
        QFETCH(Plateforme, plateforme);
        // Started before the catalogue is written, because its port has to go into the addresses
        // of the comment.
        const ServeurTemoin serveur;
        QVERIFY(serveur.port() > 0);
        const QString adresse = QStringLiteral("127.0.0.1:%1").arg(serveur.port());
        // A data file beside the document, holding what the user would not publish.
        const auto journal = ecrire_donnee_chemin(QLatin1String(cle::retour_commandes),
                                                  QStringLiteral("SECRET-JOURNAL /home/moi/photos\n"));
        QVERIFY(journal);
        // The bare name is enough to point at the file, since the document lies in the same
        // folder.
        const QString nom_journal = QFileInfo(*journal).fileName();
        // Each tag tries another way out: a script, pictures over http and https, a style sheet
        // and a frame from the server, then the local journal as a frame, an object and a picture.
        // A script that ran would leave a text to find in the PDF and a green square to find in a
        // picture. The words at both ends show that the rest of the comment is still rendered.
        const QString commentaire =
            QStringLiteral("Avant <script>document.write('JS-RAN<div style=\"width:300px;height:300px;"
                           "background:#00ff00\"></div>')</script><img src=\"http://%1/x.png\">"
                           "<img src=\"https://%1/y.png\"><link rel=\"stylesheet\" href=\"http://%1/z.css\">"
                           "<iframe src=\"http://%1/page.html\"></iframe><iframe src=\"%2\"></iframe>"
                           "<object data=\"%2\" type=\"text/plain\"></object><img src=\"%2\"> après")
                .arg(adresse, nom_journal);
        QVERIFY(fixtures::poser_catalogue(commentaire));

        ParametresConversion parametres = parametres_reels(outil);
        QVERIFY2(!parametres.outil.isEmpty(), "wkhtmltopdf n'est pas installé");
        // Changed after the tool has been located: the program is the one of this machine, with
        // the arguments of the row's platform.
        parametres.plateforme = plateforme;
        parametres.document = chemin_catalogue_html().value_or(QString());
        QVERIFY(!parametres.document.isEmpty());
        LanceurTemoin temoin;
        installer_lanceur_processus(&temoin);
        const auto jeton = std::make_shared<JetonAnnulation>();
        const Resultat resultat = outil == OutilConversion::Wkhtmltoimage
                                      ? convertir_html_en_image(parametres, jeton)
                                      : convertir_html_en_pdf(parametres, jeton);
        // Taken out before the first check, since a failed one would leave the function while the
        // program still pointed at this local object.
        installer_lanceur_processus(nullptr);
        QVERIFY2(resultat, qPrintable(resultat.raison()));
        QCOMPARE(serveur.connexions(), 0);

        // Whatever the platform, the tool may read the document and the
        // pictures of its folder, one by one, and nothing else there.
        QCOMPARE(temoin.commandes().size(), 1);
        const QStringList arguments = temoin.commandes().first();
        // This option would open every local file to the page and make the list examined below
        // pointless.
        QVERIFY2(!arguments.contains(QStringLiteral("--enable-local-file-access")),
                 qPrintable(arguments.join(' ')));
        QStringList lisibles;
        // Goes through the pairs of option and path; i + 2 skips the path just read. With options
        // at 4 and 6 it reads the values at 5 and 7, then indexOf gives -1 and the loop ends.
        for (int i = arguments.indexOf(QStringLiteral("--allow")); i >= 0;
             i = arguments.indexOf(QStringLiteral("--allow"), i + 2)) {
            const QFileInfo lisible(arguments.value(i + 1));
            // Each permission must name a file: a folder would let the page read everything in it,
            // the journal included.
            QVERIFY2(lisible.isFile(), qPrintable(lisible.filePath()));
            lisibles << lisible.canonicalFilePath();
        }
        // Paths are compared in canonical form, because a link or a relative part could make the
        // same file look different on the two sides.
        const auto canonique = [](const QString &chemin) { return QFileInfo(chemin).canonicalFilePath(); };
        QVERIFY(lisibles.contains(canonique(parametres.document)));
        QVERIFY(lisibles.contains(canonique(chemin_donnees(QStringLiteral("photo.jpg")))));
        QVERIFY(lisibles.contains(canonique(chemin_donnees(QLatin1String(fichier_travail::capture_scene)))));
        QVERIFY(!lisibles.contains(canonique(*journal)));

        const std::vector<double> vert{0, 255, 0};
        if (outil == OutilConversion::Wkhtmltoimage) {
            const vips::VImage rendue =
                fixtures::lire(chemin_donnees(QLatin1String(fichier_travail::html_vers_image)));
            // The thumbnail covers 200 x 133 = 26600 pixels and four fifths of them, 21280, are
            // demanded, which leaves room for edges blurred by JPEG.
            QVERIFY(fixtures::pixels_proches(rendue, fixtures::rouge_oeuvre(), 40) > 200 * 133 * 8 / 10);
            // The script's square would be 300 x 300 pixels of this green, so a single pixel near
            // it is already too many.
            QCOMPARE(fixtures::pixels_proches(rendue, vert, 60), 0);
            return;
        }
        const QString texte = texte_pdf(chemin_pdf());
        QVERIFY2(texte.contains(QStringLiteral("Avant")) && texte.contains(QStringLiteral("après")),
                 qPrintable(texte));
        QVERIFY2(!texte.contains(QStringLiteral("JS-RAN")), qPrintable(texte));
        QVERIFY2(!texte.contains(QStringLiteral("SECRET-JOURNAL")), qPrintable(texte));
        QCOMPARE(fichiers_visibles_et_caches(m_destination), QStringList{"catalogue.pdf"});
        // Added up over the pages, since the thumbnail may fall on any of them.
        int rouges = 0;
        for (const QString &page : pages_png()) {
            const vips::VImage image = fixtures::lire(chemin_donnees(page));
            rouges += fixtures::pixels_proches(image, fixtures::rouge_oeuvre(), 40);
            QCOMPARE(fixtures::pixels_proches(image, vert, 60), 0);
        }
        QVERIFY2(rouges > 5000, qPrintable(QString::number(rouges)));
    }

    // What the test above looks for does show when the tool runs scripts and
    // may read the whole folder.
    void script_visible_sans_confinement()
    {
        // Without this proof, the absence of the two marks in the confined runs could simply mean
        // that the tool never shows them or that the text extraction misses them.
        const QString outil = parametres_reels(OutilConversion::Wkhtmltopdf).outil;
        QVERIFY2(!outil.isEmpty(), "wkhtmltopdf n'est pas installé");
        const auto journal =
            ecrire_donnee_chemin(QLatin1String(cle::retour_commandes), QStringLiteral("SECRET-JOURNAL\n"));
        QVERIFY(journal);
        const QString document = document_en_pages(
            {QStringLiteral("<script>document.write('JS-RAN')</script><iframe src=\"%1\"></iframe>")
                 .arg(QFileInfo(*journal).fileName())});
        CommandeExterne commande;
        commande.programme = outil;
        // The whole folder is allowed and nothing forbids scripts, unlike in a conversion. The
        // command goes straight to the runner for that reason.
        commande.arguments = QStringList{"--quiet", "--allow", repertoire_donnees(), document, chemin_pdf()};
        commande.repertoire_travail = repertoire_donnees();
        const ResultatProcessus resultat =
            lanceur_processus().executer(commande, std::make_shared<JetonAnnulation>());
        QVERIFY2(resultat.reussi(), qPrintable(resultat.raison(outil)));
        const QString texte = texte_pdf(chemin_pdf());
        QVERIFY2(texte.contains(QStringLiteral("JS-RAN")), qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("SECRET-JOURNAL")), qPrintable(texte));
    }

    // The style sheet must be inserted just before the two file names and must change nothing else
    // in the arguments.
    void arguments_feuille_impression()
    {
        for (Plateforme plateforme : {Plateforme::Linux, Plateforme::Windows, Plateforme::MacOS}) {
            const QStringList obtenus =
                arguments_wkhtmltopdf(plateforme, "/d/doc.html", "/d/img.jpg", {"/d"}, "/d/impression.css");
            QCOMPARE(obtenus.mid(obtenus.size() - 4),
                     (QStringList{"--user-style-sheet", "/d/impression.css", "/d/doc.html", "/d/img.jpg"}));
            // The call without a sheet gives two arguments fewer. If the full list has 12, the
            // short one has 10, and the first 8 of each are what precedes the sheet and the file
            // names.
            QCOMPARE(obtenus.mid(0, obtenus.size() - 4),
                     arguments_wkhtmltopdf(plateforme, "/d/doc.html", "/d/img.jpg", {"/d"})
                         .mid(0, obtenus.size() - 4));
        }
    }

    // Thumbnails of several heights fill pages unevenly, so some rows reach a
    // page foot: each page must show as many pictures as comments.
    void rangees_jamais_coupees()
    {
        // The wall picture must be there before the document is composed, otherwise the warning
        // would take its place.
        fixtures::ecrire(fixtures::degrade(2520, 720),
                         chemin_donnees(QLatin1String(fichier_travail::capture_scene)));
        DonneesCatalogue donnees{QStringLiteral("Exposition"), {}};
        constexpr int oeuvres = 14;
        for (int k = 0; k < oeuvres; ++k) {
            OeuvreCatalogue oeuvre;
            oeuvre.nom_fichier = QStringLiteral("photo_%1.jpg").arg(k);
            oeuvre.commentaire = QStringLiteral("Numéro %1").arg(k);
            oeuvre.position = k;
            // The heights go round 120, 143, 166, 189 and 212, so that rows do not fill a page
            // evenly and some of them meet its foot.
            oeuvre.taille_vignette = QSize(200, 120 + 23 * (k % 5));
            // Each picture is exactly the size of its thumbnail and of one plain red, so it makes
            // one unbroken band in the rendered page.
            fixtures::ecrire(fixtures::uni(200, oeuvre.taille_vignette.height(), fixtures::rouge_oeuvre()),
                             chemin_donnees(oeuvre.nom_fichier));
            donnees.oeuvres << oeuvre;
        }
        // The temporary object ends with this line; the file it has written stays, and the worker
        // finds it in the data folder.
        QVERIFY(Tolvani_Conversion_Html(donnees).ecrit());
        CalculThreadHtmlPDF fil;
        // Made before the thread starts, so that no report of the worker can be missed.
        Compte_rendu rendu(fil);
        fil.start();
        // Waiting this way keeps the event loop running, which the reports sent from the worker's
        // thread need to be delivered here.
        QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 120000);
        QCOMPARE(rendu.echecs, QStringList());

        const QStringList textes = textes_des_pages(chemin_pdf());
        const QStringList pages = pages_png();
        // With a single page there would be no page foot to test, and the checks below would pass
        // without meaning anything.
        QVERIFY(textes.size() > 1);
        // Text and picture are matched by index further down, so there must be one picture for
        // each page of the PDF.
        QCOMPARE(pages.size(), textes.size());
        const std::vector<double> rouge = fixtures::rouge_oeuvre();
        const QRgb couleur = qRgb(int(rouge[0]), int(rouge[1]), int(rouge[2]));
        int commentaires = 0;
        for (int i = 0; i < textes.size(); ++i) {
            const int ici = textes[i].count(QStringLiteral("Numéro "));
            // A row cut in two would show a picture on both pages but its comment on one, so the
            // two counts would differ on at least one page.
            const int images = bandes_de_couleur(QImage(chemin_donnees(pages[i])), couleur);
            QVERIFY2(
                images == ici,
                qPrintable(
                    QStringLiteral("page %1 : %2 images, %3 commentaires").arg(i + 1).arg(images).arg(ici)));
            commentaires += ici;
        }
        // The pages could agree one by one and still have lost a whole row; the total of 14 rules
        // that out.
        QCOMPARE(commentaires, oeuvres);
    }

    // The index starts at 0 and the number in the name at 1: 41 gives 00042. Five digits keep the
    // name order equal to the page order up to 99999.
    void noms_des_pages()
    {
        QCOMPARE(nom_page_pdf(0), QStringLiteral("pdf_png_tolvani_00001.png"));
        QCOMPARE(nom_page_pdf(41), QStringLiteral("pdf_png_tolvani_00042.png"));
        QCOMPARE(nom_page_pdf(99998), QStringLiteral("pdf_png_tolvani_99999.png"));
    }

    // A frame adds 10 pixels on each side, so 100 x 70 becomes 120 x 90. The strip takes the width
    // of the narrowest frame, wider ones are shrunk to it in proportion, and the heights are
    // added.
    void cadrage_et_empilement_data()
    {
        QTest::addColumn<QList<QSize>>("pages");
        QTest::addColumn<QList<QSize>>("cadres");
        QTest::addColumn<QSize>("bande");

        QTest::newRow("une page") << QList<QSize>{{100, 70}} << QList<QSize>{{120, 90}} << QSize(120, 90);
        QTest::newRow("trois pages égales")
            << QList<QSize>{{100, 70}, {100, 70}, {100, 70}} << QList<QSize>{{120, 90}, {120, 90}, {120, 90}}
            << QSize(120, 270);
        // The wider page is shrunk to 120 wide and 110 / 170 x 120 = 77.6 high, cut to 77.
        QTest::newRow("une page plus large")
            << QList<QSize>{{100, 70}, {150, 90}} << QList<QSize>{{120, 90}, {170, 110}} << QSize(120, 167);
        // The last page sets the width at 60: the first frame, 320 x 120, shrinks to 120 / 320 x
        // 60 = 22.5, cut to 22, and 22 + 80 = 102.
        QTest::newRow("la plus étroite en dernier")
            << QList<QSize>{{300, 100}, {40, 60}} << QList<QSize>{{320, 120}, {60, 80}} << QSize(60, 102);
    }

    // Stand-in pages of one colour each: the frame, the order and the shrink can be seen.
    void cadrage_et_empilement()
    {
        QFETCH(QList<QSize>, pages);
        QFETCH(QList<QSize>, cadres);
        QFETCH(QSize, bande);
        QList<std::vector<double>> couleurs;
        for (int k = 0; k < pages.size(); ++k) {
            // Successive pages get (40, 200, 250), (100, 200, 180) and (160, 200, 110), far enough
            // apart to tell them by the middle pixel. The formula stays within 0 to 255 for up to
            // four pages.
            couleurs << std::vector<double>{double(40 + 60 * k), 200.0, double(250 - 70 * k)};
            fixtures::ecrire(fixtures::uni(pages[k].width(), pages[k].height(), couleurs[k]),
                             chemin_donnees(nom_page_pdf(k)));
        }
        // Neither a page nor a part of the strip.
        QVERIFY(creer_fichier(chemin_donnees("pdf_png_tolvani_notes.txt")));
        // Its name differs from a page's by the leading dot alone, and it is empty: taken for a
        // page, it could not be read as a picture and the work would fail.
        QVERIFY(creer_fichier(chemin_donnees(".pdf_png_tolvani_00009.png")));

        const JetonAnnulation jeton;
        const Resultat resultat = traitement_image_pour_visionnage(repertoire_donnees(), jeton);
        QVERIFY2(resultat, qPrintable(resultat.raison()));

        QStringList attendues;
        for (int k = 0; k < pages.size(); ++k)
            attendues << nom_page_pdf(k);
        // Pages are framed in place under their own names, and the foreign text file is neither
        // removed nor renumbered.
        QCOMPARE(pages_png(), attendues + QStringList{"pdf_png_tolvani_notes.txt"});
        const QString gris = QStringLiteral("100 100 100");
        for (int k = 0; k < pages.size(); ++k) {
            const vips::VImage cadre = fixtures::lire(chemin_donnees(nom_page_pdf(k)));
            QCOMPARE(QSize(cadre.width(), cadre.height()), cadres[k]);
            QCOMPARE(cadre.bands(), 3);
            QCOMPARE(fixtures::texte(fixtures::pixel(cadre, 0, 0)), gris);
            // 9 is the last pixel of the frame and 10 the first of the page, which fixes the
            // border at exactly 10 pixels.
            QCOMPARE(fixtures::texte(fixtures::pixel(cadre, 9, 9)), gris);
            QCOMPARE(fixtures::texte(fixtures::pixel(cadre, cadre.width() - 10, cadre.height() - 10)), gris);
            QCOMPARE(fixtures::pixel(cadre, 10, 10), couleurs[k]);
            // On a frame 120 wide the page occupies 10 to 109, so width - 11 is its last column
            // and width - 10 the first of the right border.
            QCOMPARE(fixtures::pixel(cadre, cadre.width() - 11, cadre.height() - 11), couleurs[k]);
        }
        const vips::VImage finale =
            fixtures::lire(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final)));
        QCOMPARE(QSize(finale.width(), finale.height()), bande);
        QCOMPARE(finale.bands(), 3);
        // Each page in its place, from the top: the middle of its inside shows its colour.
        int y = 0;
        const int largeur = bande.width();
        for (int k = 0; k < pages.size(); ++k) {
            // Repeats the shrinking in the same way, with the fraction cut off and not rounded: 23
            // in place of 22 would shift all the pages below.
            const int hauteur = cadres[k].width() > largeur
                                    ? int(double(cadres[k].height()) / cadres[k].width() * largeur)
                                    : cadres[k].height();
            const std::vector<double> milieu = fixtures::pixel(finale, largeur / 2, y + hauteur / 2);
            // A difference of 2 is allowed on each channel, since shrinking recomputes the pixels.
            for (int b = 0; b < 3; ++b)
                QVERIFY2(std::abs(milieu[size_t(b)] - couleurs[k][size_t(b)]) <= 2,
                         qPrintable(fixtures::texte(milieu)));
            // A shrunk frame's edge is blended by the filter.
            if (cadres[k].width() == largeur)
                QCOMPARE(fixtures::texte(fixtures::pixel(finale, 0, y)), gris);
            y += hauteur;
        }
        // The pages fill the strip exactly, with no gap between them and nothing after the last.
        QCOMPARE(y, bande.height());
    }

    // A page picture of another name is taken in its listing place, framed
    // under the next number, and is in the strip twice: framed and as it was.
    void cadrage_nom_etranger()
    {
        fixtures::ecrire(fixtures::uni(100, 70, {10, 20, 30}), chemin_donnees(nom_page_pdf(0)));
        fixtures::ecrire(fixtures::uni(100, 70, {40, 50, 60}), chemin_donnees(nom_page_pdf(1)));
        fixtures::ecrire(fixtures::uni(80, 50, {70, 80, 90}), chemin_donnees("pdf_png_tolvani_zz.png"));
        const JetonAnnulation jeton;
        const Resultat resultat = traitement_image_pour_visionnage(repertoire_donnees(), jeton);
        QVERIFY2(resultat, qPrintable(resultat.raison()));
        // The foreign picture comes third in the listing, so its framed copy takes the number 3.
        // The original keeps its name and remains, hence four files from three.
        QCOMPARE(pages_png(),
                 (QStringList{nom_page_pdf(0), nom_page_pdf(1), nom_page_pdf(2), "pdf_png_tolvani_zz.png"}));
        const vips::VImage troisieme = fixtures::lire(chemin_donnees(nom_page_pdf(2)));
        // 80 x 50 with its frame gives 100 x 70, which tells this picture from the 120 x 90 of the
        // two others.
        QCOMPARE(QSize(troisieme.width(), troisieme.height()), QSize(100, 70));
        QCOMPARE(fixtures::texte(fixtures::pixel(troisieme, 10, 10)), QStringLiteral("70 80 90"));
        // 80 wide: 120 x 90 twice gives 60, 100 x 70 gives 56, then 50.
        const vips::VImage finale =
            fixtures::lire(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final)));
        QCOMPARE(QSize(finale.width(), finale.height()), QSize(80, 60 + 60 + 56 + 50));
        // The last part of the strip is the unframed original, 50 high. 25 above the bottom of 226
        // is its middle, where its own colour must appear.
        QCOMPARE(fixtures::texte(fixtures::pixel(finale, 40, 226 - 25)), QStringLiteral("70 80 90"));
    }

    // Having no page is a failure with a reason, not a success with an empty strip.
    void cadrage_sans_page()
    {
        const JetonAnnulation jeton;
        const Resultat resultat = traitement_image_pour_visionnage(repertoire_donnees(), jeton);
        QVERIFY(!resultat);
        QVERIFY(!resultat.raison().isEmpty());
        QVERIFY(!QFile::exists(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final))));
    }

    // A good page is present and the token is cancelled beforehand, so the stop alone can explain
    // the failure. No strip may be begun.
    void cadrage_interrompu()
    {
        fixtures::ecrire(fixtures::uni(50, 40, {10, 20, 30}), chemin_donnees(nom_page_pdf(0)));
        JetonAnnulation jeton;
        jeton.annuler();
        QVERIFY(!traitement_image_pour_visionnage(repertoire_donnees(), jeton));
        QVERIFY(!QFile::exists(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final))));
    }

    // The number tells which request for a thread is refused: the first, when nothing runs yet, or
    // the third, when two threads are already at work.
    void fil_refuse_data()
    {
        QTest::addColumn<bool>("rendu");
        QTest::addColumn<int>("refuse");
        QTest::newRow("encadrement, premier fil") << false << 1;
        QTest::newRow("encadrement, troisième fil, deux déjà partis") << false << 3;
        QTest::newRow("rendu du PDF, premier fil") << true << 1;
        QTest::newRow("rendu du PDF, troisième fil, deux déjà partis") << true << 3;
    }

    // The system refuses a thread of the page work: the threads already
    // started are waited for, and the work ends with the reason.
    void fil_refuse()
    {
        QFETCH(bool, rendu);
        QFETCH(int, refuse);
        std::atomic<int> demandes{0};
        ReglagesTravailPages reglages;
        // Four threads for six pages: the work has reason to ask for a third one, which the later
        // rows refuse.
        reglages.fils = 4;
        reglages.demarrer_fil = [&demandes, refuse](std::function<void()> travail) {
            // Throws what the constructor of std::thread throws when the system has no thread
            // left. The equality refuses that one request and would grant any that followed.
            if (++demandes == refuse)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return std::thread(std::move(travail));
        };
        definir_reglages_travail_pages(reglages);
        const JetonAnnulation jeton;
        const QString pdf = m_dossier.filePath(QStringLiteral("six.pdf"));
        // Both inputs are prepared for every row: the PDF serves the rendering, the six page
        // pictures serve the framing.
        QVERIFY(creer_fichier(pdf, pdf_minimal(6)));
        for (int k = 0; k < 6; ++k)
            fixtures::ecrire(fixtures::uni(60, 40, {10, 20, 30}), chemin_donnees(nom_page_pdf(k)));
        const auto travail = [&] {
            return rendu ? rasteriser_pdf(pdf, repertoire_donnees(), jeton)
                         : traitement_image_pour_visionnage(repertoire_donnees(), jeton);
        };
        const Resultat resultat = travail();
        // No thread may be asked for after the refusal. Those already started must be joined as
        // well: destroying a std::thread that still runs ends the program, and the test would not
        // get this far.
        QCOMPARE(demandes.load(), refuse);
        QVERIFY(!resultat);
        QCOMPARE(
            resultat.raison(),
            QStringLiteral("le système a refusé un fil de calcul de plus (mémoire ou nombre de processus "
                           "épuisés)"));
        QVERIFY(!QFile::exists(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final))));

        // Given its threads, the same work goes through.
        definir_reglages_travail_pages({});
        // Runs on what the failed attempt left behind, so that attempt must not have spoiled the
        // folder for the next one.
        const Resultat ensuite = travail();
        QVERIFY2(ensuite, qPrintable(ensuite.raison()));
        QCOMPARE(pages_png().size(), 6);
    }

    // The page pictures go away between the framing and the stacking: the
    // preview ends with the reason, nothing is stacked.
    void pages_disparues_avant_l_apercu()
    {
        for (int k = 0; k < 3; ++k)
            fixtures::ecrire(fixtures::uni(60, 40, {10, 20, 30}), chemin_donnees(nom_page_pdf(k)));
        ReglagesTravailPages reglages;
        // Called between the two stages, which makes a disappearance happen at a precise moment
        // without relying on timing.
        reglages.apres_cadrage = [] {
            for (const QString &page : pages_png())
                QFile::remove(chemin_donnees(page));
        };
        definir_reglages_travail_pages(reglages);
        const JetonAnnulation jeton;
        const Resultat resultat = traitement_image_pour_visionnage(repertoire_donnees(), jeton);
        QVERIFY(!resultat);
        // The reason names the folder, and it differs from that of a folder with no pages from the
        // start.
        QCOMPARE(resultat.raison(),
                 QStringLiteral("les pages du PDF ont disparu du dossier %1 avant l'aperçu")
                     .arg(repertoire_donnees()));
        QVERIFY(!QFile::exists(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final))));
    }

    // With the real wkhtmltopdf and MuPDF: three pages, then two.
    void pdf_trois_pages_puis_deux()
    {
        // The same settings serve two conversions in a row, with the document alone changed, so
        // the second meets everything the first has left.
        ParametresConversion parametres = parametres_reels(OutilConversion::Wkhtmltopdf);
        QVERIFY2(!parametres.outil.isEmpty(), "wkhtmltopdf n'est pas installé");
        parametres.document = document_en_pages({"Page un", "Page deux", "Page trois"});
        const auto jeton = std::make_shared<JetonAnnulation>();
        Resultat resultat = convertir_html_en_pdf(parametres, jeton);
        QVERIFY2(resultat, qPrintable(resultat.raison()));

        QCOMPARE(fichiers_visibles_et_caches(m_destination), QStringList{"catalogue.pdf"});
        QCOMPARE(nombre_pages_pdf(chemin_pdf()), std::optional<int>(3));
        // The permissions of any new file of the folder, not those of a private temporary.
        const QString temoin = m_dossier.filePath(QStringLiteral("temoin"));
        // An ordinary file created by the same process under the same mask: its permissions are
        // the reference, whatever the mask of the machine.
        QVERIFY(creer_fichier(temoin));
        QCOMPARE(QFileInfo(chemin_pdf()).permissions(), QFileInfo(temoin).permissions());
        QCOMPARE(pages_png(), (QStringList{nom_page_pdf(0), nom_page_pdf(1), nom_page_pdf(2)}));
        const vips::VImage premiere = fixtures::lire(chemin_donnees(nom_page_pdf(0)));
        const int largeur = premiere.width();
        // A4 measures 297 x 210 mm: 297 / 25.4 x 97.2 = 1136.6 and 210 / 25.4 x 97.2 = 803.6, plus
        // 20 for the frame each time.
        const int hauteur = premiere.height();
        // A4 landscape at 97.2 dots per inch, with its frame.
        QVERIFY2(std::abs(largeur - 20 - 1137) <= 1 && std::abs(hauteur - 20 - 804) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(largeur).arg(hauteur)));
        for (int k = 0; k < 3; ++k) {
            const vips::VImage page = fixtures::lire(chemin_donnees(nom_page_pdf(k)));
            QCOMPARE(QSize(page.width(), page.height()), QSize(largeur, hauteur));
            QCOMPARE(fixtures::texte(fixtures::pixel(page, 5, 5)), QStringLiteral("100 100 100"));
            // Just inside the frame comes the white paper, so pages are rendered on an opaque
            // background.
            QCOMPARE(fixtures::texte(fixtures::pixel(page, 10, 10)), QStringLiteral("255 255 255"));
        }
        const QString finale = chemin_donnees(QLatin1String(fichier_travail::pdf_png_final));
        vips::VImage bande = fixtures::lire(finale);
        // Pages of equal width are not shrunk, so the heights add up exactly.
        QCOMPARE(QSize(bande.width(), bande.height()), QSize(largeur, 3 * hauteur));
        QVERIFY(texte_pdf(chemin_pdf()).contains(QStringLiteral("Page trois")));

        // One page fewer than before: a third picture left over from the first run would appear in
        // the list and lengthen the strip.
        parametres.document = document_en_pages({"Seule page un", "Seule page deux"});
        resultat = convertir_html_en_pdf(parametres, jeton);
        QVERIFY2(resultat, qPrintable(resultat.raison()));
        QCOMPARE(pages_png(), (QStringList{nom_page_pdf(0), nom_page_pdf(1)}));
        bande = fixtures::lire(finale);
        QCOMPARE(QSize(bande.width(), bande.height()), QSize(largeur, 2 * hauteur));
        QCOMPARE(nombre_pages_pdf(chemin_pdf()), std::optional<int>(2));
        QCOMPARE(fichiers_visibles_et_caches(m_destination), QStringList{"catalogue.pdf"});
    }

    // The catalogue through the PDF worker, as the dialog runs it.
    void pdf_du_catalogue_accents()
    {
        // Accents must survive the whole way, from the comment to the text extracted from the PDF.
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("Cadre doré, à l'huile")));
        const int journal = CapterCommandesTolVani::contenu().size();
        CalculThreadHtmlPDF fil;
        Compte_rendu rendu(fil);
        fil.start();
        QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 120000);
        QCOMPARE(rendu.echecs, QStringList());
        // The report says false for a run that was not stopped, and this holds for failures too;
        // the stopped runs further down report true.
        QCOMPARE(rendu.fins.first(), false);
        // A successful conversion writes nothing in the journal.
        QCOMPARE(journal_depuis(journal), QString());
        QCOMPARE(fichiers_visibles_et_caches(m_destination), QStringList{"catalogue.pdf"});
        const QString texte = texte_pdf(chemin_pdf());
        QVERIFY2(texte.contains(QStringLiteral("Cadre doré, à l'huile")), qPrintable(texte));
        QVERIFY2(texte.contains(QStringLiteral("Exposition d'été")), qPrintable(texte));
        QVERIFY(!pages_png().isEmpty());
        QVERIFY(QFile::exists(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final))));
    }

    // The catalogue through the image worker: the rendered page shows the
    // artwork in its thumbnail, so the tool could read the local pictures.
    void image_du_catalogue()
    {
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("Cadre doré")));
        const QString image = chemin_donnees(QLatin1String(fichier_travail::html_vers_image));
        // An earlier result that is no picture at all: reading it further down would fail if the
        // worker had left it there.
        QVERIFY(creer_fichier(image, "l'image d'avant"));
        CalculThreadHtmlImg fil;
        Compte_rendu rendu(fil);
        fil.start();
        QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 120000);
        QCOMPARE(rendu.echecs, QStringList());
        QCOMPARE(rendu.fins.first(), false);
        const vips::VImage rendue = fixtures::lire(image);
        // The wall picture alone is 1600 wide in the page, so a narrower rendering would have cut
        // it.
        QVERIFY(rendue.width() >= 1600);
        // The red artwork, 200 x 133 in the page (JPEG blurs its edges).
        const int rouges = fixtures::pixels_proches(rendue, fixtures::rouge_oeuvre(), 40);
        // A fifth is allowed on either side of 26600, that is between 21280 and 31920. The upper
        // bound rules out a picture shown enlarged or twice.
        QVERIFY2(rouges > 200 * 133 * 8 / 10 && rouges < 200 * 133 * 12 / 10,
                 qPrintable(QString::number(rouges)));
        // The wall capture's gradient too, around its middle.
        QVERIFY(fixtures::pixels_proches(rendue, {128, 128, 128}, 30) > 10000);
    }

    // Each row withdraws one input, the tool, the document or the chosen file, and keeps the
    // others. The message is the beginning of the journal line, to which the reason is added.
    void entree_manquante_data()
    {
        QTest::addColumn<OutilConversion>("outil");
        QTest::addColumn<bool>("outil_present");
        QTest::addColumn<bool>("document");
        QTest::addColumn<bool>("chemin");
        QTest::addColumn<QString>("raison");
        QTest::addColumn<QString>("message");

        const QString image = QStringLiteral("Le catalogue n'a pas pu être converti en image : ");
        const QString pdf = QStringLiteral("Le PDF n'a pas pu être enregistré : ");
        QTest::newRow("wkhtmltoimage introuvable") << OutilConversion::Wkhtmltoimage << false << true << true
                                                   << "wkhtmltoimage introuvable" << image;
        QTest::newRow("wkhtmltopdf introuvable")
            << OutilConversion::Wkhtmltopdf << false << true << true << "wkhtmltopdf introuvable" << pdf;
        QTest::newRow("image sans document") << OutilConversion::Wkhtmltoimage << true << false << true
                                             << "le document du catalogue est introuvable" << image;
        QTest::newRow("pdf sans document") << OutilConversion::Wkhtmltopdf << true << false << true
                                           << "le document du catalogue est introuvable" << pdf;
        QTest::newRow("pdf sans fichier choisi") << OutilConversion::Wkhtmltopdf << true << true << false
                                                 << "aucun fichier PDF n'a été choisi" << pdf;
    }

    // Reported once, journalled once, and nothing written.
    void entree_manquante()
    {
        QFETCH(OutilConversion, outil);
        QFETCH(bool, outil_present);
        QFETCH(bool, document);
        QFETCH(bool, chemin);
        QFETCH(QString, raison);
        QFETCH(QString, message);
        if (document)
            QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        // Replaces the path stored by init with an empty one, which stands for no choice made.
        if (!chemin)
            QVERIFY(ecrire_donnee(QLatin1String(cle::chemin_sauv_pdf), QString()));
        // The preview of an earlier run: gone whatever happens.
        const QString apercu = chemin_donnees(QLatin1String(outil == OutilConversion::Wkhtmltoimage
                                                                ? fichier_travail::html_vers_image
                                                                : fichier_travail::pdf_png_final));
        // Even a conversion that cannot begin must remove it, so that an old preview is not shown
        // as the result of this attempt.
        QVERIFY(creer_fichier(apercu));
        // An empty tree: nothing below the program, nothing installed.
        if (!outil_present)
            definir_racine_recherche_outils(racine_factice());
        const int journal = CapterCommandesTolVani::contenu().size();
        // Both workers are handled through their common base, so one test body covers the start,
        // the reports and the end of either.
        std::unique_ptr<TravailConversionHtml> fil;
        if (outil == OutilConversion::Wkhtmltoimage)
            fil = std::make_unique<CalculThreadHtmlImg>();
        else
            fil = std::make_unique<CalculThreadHtmlPDF>();
        Compte_rendu rendu(*fil);
        fil->start();
        QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 30000);
        QCOMPARE(rendu.fins.first(), false);
        QCOMPARE(rendu.echecs, QStringList{raison});
        // The whole addition is compared, so a second line or a repeated one would fail.
        QCOMPARE(journal_depuis(journal), "(* Info) " + message + raison + '\n');
        QCOMPARE(fichiers_visibles_et_caches(m_destination), QStringList());
        QVERIFY(!QFile::exists(apercu));
    }

    // Each tool is a small shell script. The rows separate what the tool says of itself, by its
    // exit status and messages, from what it has really written.
    void outil_factice_data()
    {
        QTest::addColumn<OutilConversion>("outil");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("executable");
        // Empty when the run must succeed.
        QTest::addColumn<QString>("raison");

        const auto img = OutilConversion::Wkhtmltoimage;
        const auto pdf = OutilConversion::Wkhtmltopdf;
        // The last line of the error output alone goes into the reason; the progress line before
        // it is left out.
        QTest::newRow("pdf, code de sortie et dernière ligne")
            << pdf << "echo 'Chargement...' >&2\necho 'Erreur : réseau coupé' >&2\nexit 1" << true
            << "wkhtmltopdf a échoué (code de sortie 1) : Erreur : réseau coupé";
        QTest::newRow("pdf, code de sortie sans message")
            << pdf << "exit 3" << true << "wkhtmltopdf a échoué (code de sortie 3)";
        // The tool reports success here, so the refusal comes from reading the file it has
        // written.
        QTest::newRow("pdf illisible") << pdf << "echo 'pas un PDF' > \"$sortie\"" << true << "PDF illisible";
        QTest::newRow("pdf vide") << pdf << "exit 0" << true << "PDF illisible";
        QTest::newRow("pdf, outil qui ne démarre pas")
            << pdf << "exit 0" << false << "wkhtmltopdf introuvable ou impossible à lancer";
        QTest::newRow("image, rien d'écrit")
            << img << "exit 0" << true << "wkhtmltoimage n'a écrit aucune image lisible";
        QTest::newRow("image, échec sans image")
            << img << "echo 'Exit with code 1 due to network error' >&2\nexit 1" << true
            << "wkhtmltoimage a échoué (code de sortie 1) : Exit with code 1 due to network error";
        // The first 300 bytes hold the beginning of a JPEG and not its image: a look at the
        // opening bytes would accept it, a full reading does not.
        QTest::newRow("image tronquée") << img << "head -c 300 \"$IMAGE_MODELE\" > \"$sortie\"" << true
                                        << "wkhtmltoimage n'a écrit aucune image lisible";
        // The picture decides, not the status.
        QTest::newRow("image bonne malgré le code 1")
            << img << "cp \"$IMAGE_MODELE\" \"$sortie\"\nexit 1" << true << "";
        // So does the PDF, once the tool has ended by itself.
        QTest::newRow("pdf bon malgré le code 1")
            << pdf
            << "echo 'Exit with code 1 due to network error' >&2\ncp \"$PDF_MODELE\" \"$sortie\"\nexit 1"
            << true << "";
        // The file is perfectly readable, as in the row before, but the tool was killed by a
        // signal, so its output is not accepted.
        QTest::newRow("pdf lisible d'un outil arrêté brutalement")
            << pdf << "cp \"$PDF_MODELE\" \"$sortie\"\nkill -9 $$" << true
            << "wkhtmltopdf s'est arrêté brutalement";
    }

    void outil_factice()
    {
        QFETCH(OutilConversion, outil);
        QFETCH(QString, script);
        QFETCH(bool, executable);
        QFETCH(QString, raison);
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        const QString modele = m_dossier.filePath(QStringLiteral("modele.jpg"));
        fixtures::ecrire(fixtures::degrade(300, 200), modele);
        // The script is a child process and inherits the environment, which is how it learns where
        // the model lies.
        qputenv("IMAGE_MODELE", QFile::encodeName(modele));
        const QString modele_pdf = m_dossier.filePath(QStringLiteral("modele.pdf"));
        QVERIFY(creer_fichier(modele_pdf, pdf_minimal(2)));
        qputenv("PDF_MODELE", QFile::encodeName(modele_pdf));
        // Placed under "bin", because the search accepts only paths that contain it.
        QVERIFY(fixtures::ecrire_outil_factice(racine_factice() + "/bin/" + nom_outil(outil), script,
                                               executable));
        definir_racine_recherche_outils(racine_factice());
        const QString image = chemin_donnees(QLatin1String(fichier_travail::html_vers_image));

        const int journal = CapterCommandesTolVani::contenu().size();
        std::unique_ptr<TravailConversionHtml> fil;
        if (outil == OutilConversion::Wkhtmltoimage)
            fil = std::make_unique<CalculThreadHtmlImg>();
        else
            fil = std::make_unique<CalculThreadHtmlPDF>();
        Compte_rendu rendu(*fil);
        fil->start();
        QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 30000);
        QCOMPARE(rendu.fins.first(), false);
        // An empty reason means success; only a successful PDF run may leave a file in the
        // destination.
        const bool pdf_ecrit = outil == OutilConversion::Wkhtmltopdf && raison.isEmpty();
        QCOMPARE(fichiers_visibles_et_caches(m_destination),
                 pdf_ecrit ? QStringList{"catalogue.pdf"} : QStringList());
        if (raison.isEmpty()) {
            QCOMPARE(rendu.echecs, QStringList());
            QCOMPARE(journal_depuis(journal), QString());
            if (pdf_ecrit) {
                // The PDF must arrive byte for byte as the tool wrote it.
                QCOMPARE(fixtures::octets(chemin_pdf()), fixtures::octets(modele_pdf));
                QCOMPARE(pages_png(), (QStringList{nom_page_pdf(0), nom_page_pdf(1)}));
            } else {
                QCOMPARE(fixtures::octets(image), fixtures::octets(modele));
            }
            return;
        }
        // A program that cannot start comes with the system's words after the reason.
        QCOMPARE(rendu.echecs.size(), 1);
        QVERIFY2(rendu.echecs.first().startsWith(raison), qPrintable(rendu.echecs.first()));
        // The journal is compared with the reason actually reported, so the user and the journal
        // are told the same thing, the system's own words included.
        QCOMPARE(journal_depuis(journal),
                 "(* Info) " +
                     (outil == OutilConversion::Wkhtmltoimage
                          ? QStringLiteral("Le catalogue n'a pas pu être converti en image : ")
                          : QStringLiteral("Le PDF n'a pas pu être enregistré : ")) +
                     rendu.echecs.first() + '\n');
        // What a failed tool has begun is removed: here the truncated picture, below any page
        // rendered from a refused PDF.
        QVERIFY(!QFile::exists(image));
        QCOMPARE(pages_png(), QStringList());
    }

    void arret_en_cours_data()
    {
        QTest::addColumn<OutilConversion>("outil");
        QTest::newRow("image") << OutilConversion::Wkhtmltoimage;
        QTest::newRow("pdf") << OutilConversion::Wkhtmltopdf;
    }

    // The tool has begun writing when the stop comes: it is ended at once and
    // what it wrote goes away.
    void arret_en_cours()
    {
        QFETCH(OutilConversion, outil);
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        const QString temoin = m_dossier.filePath(QStringLiteral("commence"));
        // The folder lasts for the whole class, so the mark left by the row before would make this
        // one believe that its tool has already begun.
        QFile::remove(temoin);
        QVERIFY(fixtures::ecrire_outil_lent(racine_factice() + "/bin/" + nom_outil(outil), temoin));
        definir_racine_recherche_outils(racine_factice());
        const int journal = CapterCommandesTolVani::contenu().size();
        std::unique_ptr<TravailConversionHtml> fil;
        if (outil == OutilConversion::Wkhtmltoimage)
            fil = std::make_unique<CalculThreadHtmlImg>();
        else
            fil = std::make_unique<CalculThreadHtmlPDF>();
        Compte_rendu rendu(*fil);
        fil->start();
        // Waits for the tool's own mark before stopping, otherwise the stop could come before the
        // tool was launched and test something else.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(temoin), 30000);
        fil->arreter();
        QVERIFY(fil->arret_demande());
        // Well before the tool's own end.
        QVERIFY(fil->wait(30000));
        // The thread has ended, but its report may still be waiting for the event loop, so it is
        // awaited instead of being checked at once.
        QTRY_COMPARE(rendu.fins.size(), 1);
        QCOMPARE(rendu.fins.first(), true);
        // A requested stop is not a failure: there is no reason to show and no line in the
        // journal.
        QCOMPARE(rendu.echecs, QStringList());
        QCOMPARE(journal_depuis(journal), QString());
        // The destination must hold neither the PDF nor the temporary in which it was being
        // written, hidden or not.
        QCOMPARE(fichiers_visibles_et_caches(m_destination), QStringList());
        QVERIFY(!QFile::exists(chemin_donnees(QLatin1String(fichier_travail::html_vers_image))));
        QCOMPARE(pages_png(), QStringList());
    }
};

QTEST_MAIN(TestConversionHtml)
#include "test_conversion_html.moc"
