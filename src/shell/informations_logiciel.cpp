/*
 * Gathers the versions, system facts and manual links of the information page and assembles them
 * into one HTML string. The structures filled by versions_bibliotheques() and
 * renseignements_systeme() are handed back by the caller to document_informations(), which reads
 * nothing from the system itself apart from the manual's addresses. Values found at run time are
 * escaped there, at the point where they enter the HTML, so the structures hold plain text.
 */
#include "informations_logiciel.h"

#include "largeurs_ecran_acceptees.h"
#include "manuel.h"
#include "recherche_navigateur_web_linux.h"
#include "traduction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <vips/vips.h>
#include <zip.h>

// The MuPDF the build compiles against; its version is only known from its header.
#if __has_include(<mupdf/fitz/version.h>)
#include <mupdf/fitz/version.h>
#endif

#if defined(Q_OS_UNIX)
#include <sys/utsname.h>
#endif

namespace {

// libelle is the untranslated text, marked by N_ and translated in liens() when the page is built;
// the table is static, so a translation made in it could come before the language is chosen.
struct LienDocumentation
{
    const char *libelle;
    const char *section;
};

// Until the program has a site, the documentation is its installed manual.
const LienDocumentation documentation_texte[] = {
    {N_("Prise en main (phases 1 à 5) :"), section_manuel::utilisation},
    {N_("Configuration du logiciel :"), section_manuel::configuration},
    {N_("Exportation HTML et PDF :"), section_manuel::catalogue},
};

// Writes one line per entry of the half-open range [debut, fin). An entry whose manual section has
// no address keeps its label and gets a note in place of the link.
QString liens(const LienDocumentation *debut, const LienDocumentation *fin)
{
    QString html;
    for (const LienDocumentation *lien = debut; lien != fin; ++lien) {
        html += traduire(lien->libelle).toHtmlEscaped() + QLatin1Char(' ');
        // Never a link that leads nowhere.
        if (const auto adresse = adresse_manuel(QLatin1String(lien->section)))
            html += QStringLiteral("<a href=\"") + adresse->toString(QUrl::FullyEncoded).toHtmlEscaped() +
                    QStringLiteral("\">") + traduire("Voir ici") + QStringLiteral("</a>");
        else
            html += traduire("(manuel absent de cette installation)");
        html += QStringLiteral("<br />");
    }
    return html;
}

// Gives an empty version a readable text; the result is plain text, which the caller still has to
// escape.
QString ou_absente(const QString &version)
{
    return version.isEmpty() ? traduire("(absente de cette construction)") : version;
}

} // namespace

VersionsComposants versions_bibliotheques()
{
    VersionsComposants v;
    // libvips, libzip and Qt are asked through functions, so these are the versions actually
    // loaded, whereas FZ_VERSION is fixed at compile time.
    v.libvips = QString::fromUtf8(vips_version_string());
    v.libzip = QString::fromUtf8(zip_libzip_version());
#ifdef FZ_VERSION
    // Without MuPDF's header the macro is undefined and the field stays empty, which ou_absente()
    // turns into a note on the page.
    v.mupdf = QStringLiteral(FZ_VERSION);
#endif
    v.qt = QString::fromUtf8(qVersion());
    return v;
}

QString nom_systeme(const QString &type_noyau)
{
    if (type_noyau == QLatin1String("winnt"))
        return QStringLiteral("Windows");
    if (type_noyau == QLatin1String("darwin"))
        return QStringLiteral("Darwin");
    if (type_noyau == QLatin1String("linux"))
        return QStringLiteral("Linux");
    if (type_noyau.isEmpty())
        return QStringLiteral("?");
    // A kernel not named above just gets a capital: "freebsd" becomes "Freebsd".
    return type_noyau.left(1).toUpper() + type_noyau.mid(1);
}

RenseignementsSysteme renseignements_systeme()
{
    RenseignementsSysteme s;
    s.processeur = QSysInfo::currentCpuArchitecture();
    s.systeme = nom_systeme(QSysInfo::kernelType());
    s.noyau = QSysInfo::kernelVersion();
#if defined(Q_OS_UNIX)
    struct utsname nom;
    // If uname() fails, the architecture from Qt stays and the version is filled by the fallback
    // below.
    if (uname(&nom) == 0) {
        s.version = QString::fromLocal8Bit(nom.version);
        if (!QString::fromLocal8Bit(nom.machine).isEmpty())
            s.processeur = QString::fromLocal8Bit(nom.machine);
    }
#endif
    // Reached with an empty version where uname() does not exist, as on Windows, or where it gave
    // nothing.
    if (s.version.isEmpty())
        s.version = QSysInfo::productVersion();
    return s;
}

std::optional<QString> version_dans_sortie(const QString &sortie)
{
    // At least one dot is required, so a lone number is passed over: "outil 3, version 1.2.10"
    // gives "1.2.10". The bracketed remark must follow on the same line, since [^\S\n] accepts
    // blanks but no line break.
    static const QRegularExpression version(QStringLiteral("(\\d+(?:\\.\\d+)+)([^\\S\\n]+\\([^)\\n]*\\))?"));
    const QRegularExpressionMatch m = version.match(sortie);
    if (!m.hasMatch())
        return std::nullopt;
    // The second group carries its own leading space and is empty when there is no remark, so the
    // two parts join without a test.
    return m.captured(1) + m.captured(2);
}

DossiersWkhtmltopdf dossiers_wkhtmltopdf_du_processus()
{
    return dossiers_outils_du_processus();
}

std::optional<QString> emplacement_wkhtmltopdf(Plateforme plateforme, const DossiersWkhtmltopdf &dossiers)
{
    return emplacement_outil(OutilConversion::Wkhtmltopdf, plateforme, dossiers);
}

QString document_informations(const VersionsComposants &v, const RenseignementsSysteme &s,
                              const QString &chemin_logo)
{
    const QString regle = QStringLiteral("# ========================================= #");
    QString html;
    // The path becomes an encoded file URL, so spaces and accents survive, and is then escaped
    // because it sits inside a quoted attribute.
    html += QStringLiteral("<p align=\"center\"><img src=\"") +
            QUrl::fromLocalFile(chemin_logo).toString(QUrl::FullyEncoded).toHtmlEscaped() +
            QStringLiteral("\" width=\"664\" height=\"280\" /></p>");

    html += traduire("<p><b><u>Version du logiciel :</u></b></p>");
    html += traduire("<b>TolVani</b> version %1").arg(QLatin1String(version_tolvani));

    html += traduire("<p><b><u>Versions embarquées :</u></b></p>");
    // The five values go into a single arg() call, which replaces the markers in one pass: a "%2"
    // inside a version would not be taken for a marker.
    html += traduire("TolVani fonctionne avec libvips %1, libzip %2, MuPDF %3, wkhtmltopdf %4 et Qt %5.")
                .arg(v.libvips.toHtmlEscaped(), v.libzip.toHtmlEscaped(), ou_absente(v.mupdf).toHtmlEscaped(),
                     v.wkhtmltopdf.toHtmlEscaped(), v.qt.toHtmlEscaped());

    html += traduire("<p><b><u>Développement :</u></b></p>");
    html +=
        traduire("Conception et programmation : l'équipe TolVani, avec Qt, libvips, libzip, libimagequant, "
                 "MuPDF et wkhtmltopdf.");

    html +=
        traduire("<p><b><u>Autres Renseignements (processeur, système d'exploitation, ...) :</u></b></p>");
    html += traduire("Type de processeur : %1<br />").arg(s.processeur.toHtmlEscaped());
    html += traduire("Système d'exploitation : %1<br />").arg(s.systeme.toHtmlEscaped());
    html += traduire("Version du système : %1<br />").arg(s.version.toHtmlEscaped());
    html += traduire("Version du noyau : %1<br />").arg(s.noyau.toHtmlEscaped());

    // HTML collapses ordinary spaces, so the heading between the two rules is indented with
    // non-breaking ones.
    html += QStringLiteral("<p><b>") + regle + QStringLiteral("<br />") +
            QStringLiteral("&nbsp;").repeated(18) + traduire("DOCUMENTATION / AIDE") +
            QStringLiteral("<br />") + regle + QStringLiteral("</b></p>");

    html += traduire("<p><b><u>Documentation texte :</u></b></p>");
    html += liens(std::begin(documentation_texte), std::end(documentation_texte));
    html += traduire("<p><b><u>Documentation vidéo :</u></b></p>");
    html += traduire("Aucune vidéo n'est encore publiée : le manuel ci-dessus décrit chaque phase.") +
            QStringLiteral("<br />");
    return html;
}
