#pragma once

#include "resultat.h"
#include "tempo_chemin_plateforme.h"
#include "traduction.h"
#include "travail_export.h"
#include "travaux_en_cours.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

// The catalogue document turned into a preview picture (wkhtmltoimage) or
// into the PDF file with its preview strip (wkhtmltopdf, then MuPDF), away
// from the interface.

// The sentences that introduce a failure's reason, in the journal and the dialogs.
inline constexpr const char *message_echec_image = N_("Le catalogue n'a pas pu être converti en image : %1");
inline constexpr const char *message_echec_pdf = N_("Le PDF n'a pas pu être enregistré : %1");

// The two converters of the wkhtmltopdf project.
enum class OutilConversion { Wkhtmltoimage, Wkhtmltopdf };

QString nom_outil(OutilConversion outil);

// Where the program looks below itself before searching the system.
struct DossiersOutils
{
    QString repertoire_courant;   // the process's current directory
    QString repertoire_programme; // the folder of the program's own files
    QString racine_recherche;     // where the Linux search starts (/usr)
};

// The folders of this process; the search root is racine_recherche_outils().
DossiersOutils dossiers_outils_du_processus();

// Where the Linux search starts: /usr unless a test moved it.
QString racine_recherche_outils();
void definir_racine_recherche_outils(const QString &racine);

// The installed program: racine/nom, then racine/*/nom, then racine/*/*/nom,
// keeping the first path that contains "bin" (hidden folders are skipped);
// empty when there is none.
QString recherche_outil_linux(const QString &racine, const QString &nom);

// The program to run: the one shipped beside the program when it is there,
// else (Linux) the one installed; nothing when neither is found.
std::optional<QString> emplacement_outil(OutilConversion outil, Plateforme plateforme,
                                         const DossiersOutils &dossiers);

// The local files the converters may read: the document, the print rules
// when given, and the files of the document's folder that the program reads
// as pictures. Never the folder itself: a frame in a comment would print any
// of its files (the journal, the keys) into the PDF.
QStringList fichiers_lisibles(const QString &document, const QString &feuille_impression = {});

// The arguments, one by one. On every platform the tools read the local
// files `lisibles` only (files or folders), run no script of the document
// and fetch nothing from the network.
QStringList arguments_wkhtmltoimage(const QString &document, const QString &sortie,
                                    const QStringList &lisibles);
// feuille_impression, when given, is a user style sheet passed before the document.
QStringList arguments_wkhtmltopdf(Plateforme plateforme, const QString &document, const QString &pdf,
                                  const QStringList &lisibles, const QString &feuille_impression = {});

// The print rules given to wkhtmltopdf beside the catalogue: an artwork's row
// is never cut at a page foot, which would print its picture on one page and
// its comment on the other (the tool ignores page-break-inside on table rows).
extern const char regles_impression_catalogue[];
// Writes those rules into repertoire; the file's path, or nothing when it
// cannot be written (the PDF is then made without them).
std::optional<QString> ecrire_feuille_impression(const QString &repertoire);

// The name of page n (from 0) in the data folder: pdf_png_tolvani_00001.png for n = 0.
QString nom_page_pdf(int n);

// The number of pages of a PDF file; nothing when MuPDF cannot open it.
std::optional<int> nombre_pages_pdf(const QString &pdf);

// What the tests change in the page work (rendering, framing), which
// otherwise runs on one thread per core, at most four: the number of
// threads, how a helper thread starts (to make a start fail), and a call
// between the framing of the pages and their stacking (to take them away).
// Empty members keep the program's own way.
struct ReglagesTravailPages
{
    int fils = 0;
    std::function<std::thread(std::function<void()>)> demarrer_fil;
    std::function<void()> apres_cadrage;
};
void definir_reglages_travail_pages(const ReglagesTravailPages &reglages);

// Deletes the earlier page pictures of the folder, then renders every page of
// the PDF at 1.35 (97.2 dots per inch), without alpha, as pdf_png_tolvani_NNNNN.png.
// Stops before the next page once `annulation` is set.
Resultat rasteriser_pdf(const QString &pdf, const QString &repertoire, const JetonAnnulation &annulation);

// The page pictures of the folder framed in grey (10 pixels of rgb(100, 100,
// 100) all round), each replacing its file, then stacked from the top at the
// smallest width (wider ones shrunk, Lanczos) into pdf_png_final.png.
Resultat traitement_image_pour_visionnage(const QString &repertoire, const JetonAnnulation &annulation);

// Everything a conversion reads, taken when it starts.
struct ParametresConversion
{
    QString repertoire; // the data folder: working files and preview pictures
    QString document;   // the catalogue document
    QString outil;      // the converter program
    Plateforme plateforme = plateforme_courante();
    QString chemin_pdf; // where the user wants the PDF (PDF conversion only)
    int delai_ms = 600'000;
};

// The whole image conversion in the calling thread: html_vers_image.jpg
// removed, then written by wkhtmltoimage; it succeeds when that file is a
// picture, whatever the tool's exit status. A stop ends the tool at once.
Resultat convertir_html_en_image(const ParametresConversion &parametres,
                                 const std::shared_ptr<JetonAnnulation> &annulation);

// The whole PDF conversion in the calling thread: the PDF written by
// wkhtmltopdf under a temporary name beside chemin_pdf, checked with MuPDF
// (a readable PDF is kept whatever the exit code of a tool that ended by
// itself) and renamed into place, then its pages rendered, framed and
// stacked. A stop before the rename leaves chemin_pdf as it was.
Resultat convertir_html_en_pdf(const ParametresConversion &parametres,
                               const std::shared_ptr<JetonAnnulation> &annulation);

// A worker of the catalogue conversion: the dialogs hold either kind through it.
class TravailConversionHtml : public TravailExport
{
    Q_OBJECT

public:
    using TravailExport::TravailExport;
};

// The preview picture of the catalogue, html_vers_image.jpg in the data folder.
class CalculThreadHtmlImg final : public TravailConversionHtml
{
    Q_OBJECT

public:
    explicit CalculThreadHtmlImg(QObject *parent = nullptr);

    static QString recherche_installation_wkhtmltoimg_linux(const QString &name);
};

// The PDF at the path of data_chemin_sauv_pdf_, and its preview strip
// pdf_png_final.png in the data folder.
class CalculThreadHtmlPDF final : public TravailConversionHtml
{
    Q_OBJECT

public:
    explicit CalculThreadHtmlPDF(QObject *parent = nullptr);

    static QString recherche_installation_wkhtmltopdf_linux(const QString &name);
};
