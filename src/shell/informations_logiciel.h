#pragma once

#include "conversion_html_threads.h"
#include "tempo_chemin_plateforme.h"

#include <QString>

#include <optional>

// What the information tab shows, as pure functions: the versions found at
// run time, the computer's facts, the documentation links and the page.

struct VersionsComposants
{
    QString libvips;
    QString libzip;
    QString mupdf; // empty when the build holds no MuPDF
    QString qt;
    // As shown after the name: a version, or why there is none yet.
    QString wkhtmltopdf;
};

// The versions of the libraries the program runs with; wkhtmltopdf's is
// asked apart (LectureVersionWkhtmltopdf), so it is left empty here.
VersionsComposants versions_bibliotheques();

struct RenseignementsSysteme
{
    QString processeur;
    QString systeme; // Windows, Linux or Darwin
    QString version;
    QString noyau;
};
RenseignementsSysteme renseignements_systeme();

// The system's name as usually written, from Qt's kernel type ("linux" -> "Linux").
QString nom_systeme(const QString &type_noyau);

// The version in a program's answer to --version ("wkhtmltopdf 0.12.6 (with
// patched qt)" -> "0.12.6 (with patched qt)"); nothing when there is none.
std::optional<QString> version_dans_sortie(const QString &sortie);

// Where wkhtmltopdf is looked for: where the catalogue's PDF export looks.
using DossiersWkhtmltopdf = DossiersOutils;
DossiersWkhtmltopdf dossiers_wkhtmltopdf_du_processus();

// The wkhtmltopdf the program would run: the one shipped beside the program,
// else (Linux) the one installed; nothing when neither is there.
std::optional<QString> emplacement_wkhtmltopdf(Plateforme plateforme, const DossiersWkhtmltopdf &dossiers);

// The whole page, as HTML. chemin_logo is a local file path.
QString document_informations(const VersionsComposants &versions, const RenseignementsSysteme &systeme,
                              const QString &chemin_logo);
