/*
 * Builds the catalogue page as one HTML string, saves it under a data key and finds it again
 * later. The constructor checks the data folder for a wall capture, hands the answer to the
 * composer, rewrites accented letters on Windows and then saves html_total, so that rewriting has
 * to come before the write. The composing and escaping functions work on strings alone, while
 * folders are read by the lookup helpers. A saved page is found again by listing names, not by
 * remembering the path, so another run of the program can find it too.
 */
#include "tolvani_conversion_html.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "listing_repertoire.h"
#include "tempo_chemin_plateforme.h"

#include <QDir>

#include <utility>

namespace {

// Shared by the write in the constructor and the filter in document_dans: a page saved under
// another suffix would not be found again.
const QString suffixe_html = QStringLiteral(".html");

// The file of the key in a folder: the last name (in name order) that
// contains the key's form and ends with ".html".
std::optional<QString> document_dans(const QString &repertoire, const QString &forme)
{
    const auto noms = lister_fichiers_reguliers(repertoire);
    // A folder that cannot be listed gives the same answer as one without a page.
    if (!noms)
        return std::nullopt;
    // The walk goes backwards and returns on the first match, so it relies on the listing being
    // sorted: if a1.html and a2.html both contain the form, a2.html is returned.
    for (auto it = noms->crbegin(); it != noms->crend(); ++it)
        if (it->contains(forme) && it->endsWith(suffixe_html))
            return QDir(repertoire).filePath(*it);
    return std::nullopt;
}

} // namespace

QString echapper_attribut_html(const QString &texte)
{
    QString resultat;
    resultat.reserve(texte.size());
    // One pass over the source text, so an ampersand brought in by a reference is never escaped a
    // second time.
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case '&':
            resultat += QLatin1String("&amp;");
            break;
        case '"':
            resultat += QLatin1String("&quot;");
            break;
        case '<':
            resultat += QLatin1String("&lt;");
            break;
        case '>':
            resultat += QLatin1String("&gt;");
            break;
        // The apostrophe also lands here and stays as it is, so the result belongs in an attribute
        // written between double quotes, as the image attributes of this page are.
        default:
            resultat += c;
        }
    }
    return resultat;
}

QString attribut_src_html(const QString &nom_fichier)
{
    QString encode = nom_fichier;
    // '%' first, so the escapes added next are not encoded again.
    encode.replace(QLatin1Char('%'), QLatin1String("%25"));
    // For "a#1%.png" the percent step has given "a#1%25.png" and this one gives "a%231%25.png". In
    // the opposite order the "%23" would itself become "%2523" and name another file.
    encode.replace(QLatin1Char('#'), QLatin1String("%23"));
    encode.replace(QLatin1Char('?'), QLatin1String("%3F"));
    // Percent-encoding adds none of the four characters escaped here, so this last step leaves its
    // output intact.
    return echapper_attribut_html(encode);
}

// Appends the pieces in page order. Rows follow the order of the vector, not the position field,
// and an empty vector gives a table without rows.
QString composer_catalogue_html(const DonneesCatalogue &donnees, bool capture_presente)
{
    QString html;
    html += QLatin1String("<html><head><title></title>\n");
    html += QLatin1String("<style type=\"text/css\">\n");
    html += QLatin1String(
        "body { background-color:#ffffff;color:#000000 } table { "
        "align:center;border-collapse:collapse;border-style:solid;border-width:1px;border-color:black;"
        "font-size:7pt;font-family: \"DejaVu Sans\" } td { border: 1px solid black; } p { line-height : "
        "20px; } div { line-height : 20px; }\n");
    html += QLatin1String("</style>\n");
    html += QLatin1String("</head>\n");
    html += QLatin1String("<body><meta http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-8\">\n");
    // The exhibition comment belongs to the capture branch: without a capture the warning takes
    // its place and the comment does not appear.
    if (capture_presente) {
        html += QLatin1String("<div align=\"center\"><img src=\"");
        html += QLatin1String(fichier_travail::capture_scene);
        html += QLatin1String("\" width=\"1600\" height=\"457\" /></div><p align=\"center\"><b>");
        html += donnees.commentaire_exposition;
        html += QLatin1String("</b></p>\n");
    } else {
        // This text has accented letters, which take two bytes in UTF-8: QLatin1String would turn
        // each of those bytes into a letter of its own.
        html += QStringLiteral(
            "<p align=\"center\"><b><u>Problème (!) :</u> votre mur d'exposition (avec l'accrochage des "
            "oeuvres) n'apparaît pas ici car vous n'avez pas cliqué sur le bouton Visuel au cours de la "
            "construction de l'exposition. Fermez TolVani et recommencez svp !</b></p>\n");
    }
    html += QLatin1String("<table width=\"100%\" cellpadding=\"10\" cellspacing=\"10\">\n");
    for (const OeuvreCatalogue &oeuvre : donnees.oeuvres) {
        html += QLatin1String("<tr>\n");
        html += QLatin1String("<td width=\"2%\"><div align=\"center\"><img src=\"");
        html += attribut_src_html(oeuvre.nom_fichier);
        html += QLatin1String("\" width=\"");
        html += QString::number(oeuvre.taille_vignette.width());
        html += QLatin1Char('"');
        html += QLatin1String(" height=\"");
        html += QString::number(oeuvre.taille_vignette.height());
        html += QLatin1String("\" /></div>");
        html += QLatin1String("</td>\n");
        // The comment goes in as typed: markup in it takes effect in the page.
        html += QLatin1String("<td width=\"98%\"><div align=\"left\"><font color=\"#000000\" size=\"3\" "
                              "family=\"DejaVu Sans\"><u>Commentaire :</u> ");
        html += oeuvre.commentaire;
        html += QLatin1String("</b></font><br /></div></td></tr>");
    }
    html += QLatin1String("\n</table>\n");
    html += QLatin1String("</body></html>");
    return html;
}

QString remplacer_accents_html(const QString &texte)
{
    // Keys are single code points, such as 0xE9 for the acute e. A letter stored as a plain e
    // followed by a combining accent does not match, and neither do capitals.
    static const std::pair<QChar, const char *> table[] = {
        {QChar(0xE0), "&agrave;"}, {QChar(0xE2), "&acirc;"},  {QChar(0xE4), "&auml;"},
        {QChar(0xE9), "&eacute;"}, {QChar(0xE8), "&egrave;"}, {QChar(0xEA), "&ecirc;"},
        {QChar(0xEB), "&euml;"},   {QChar(0xE7), "&ccedil;"}, {QChar(0xEE), "&icirc;"},
        {QChar(0xEF), "&iuml;"},   {QChar(0xF4), "&ocirc;"},  {QChar(0xF6), "&ouml;"},
        {QChar(0xF9), "&ugrave;"}, {QChar(0xFB), "&ucirc;"},  {QChar(0xFC), "&uuml;"}};
    QString resultat = texte;
    // The references are plain ASCII, so no replacement disturbs an earlier one: the table's order
    // is free and a second call changes nothing.
    for (const auto &[lettre, reference] : table)
        resultat.replace(lettre, QLatin1String(reference));
    return resultat;
}

bool capture_mur_presente(const QString &repertoire)
{
    const auto noms = lister_fichiers_reguliers(repertoire);
    // An unreadable folder counts as having no capture, so the page then carries the warning.
    if (!noms)
        return false;
    for (const QString &nom : *noms)
        if (nom.contains(QLatin1String(fichier_travail::capture_scene)))
            return true;
    return false;
}

std::optional<QString> chemin_catalogue_html()
{
    // The data folder is searched with the key itself, the fallback folder with the key's second
    // form. A match in the data folder wins without the fallback being looked at.
    const QString cle = QLatin1String(cle::index_exposition_html);
    if (auto chemin = document_dans(repertoire_donnees(), cle))
        return chemin;
    return document_dans(repertoire_secours(), seconde_forme(cle));
}

Tolvani_Conversion_Html::Tolvani_Conversion_Html(const DonneesCatalogue &liste_parametres_export)
    : html_total(composer_catalogue_html(liste_parametres_export, capture_mur_presente(repertoire_donnees())))
{
    // Windows writes data files in the locale's encoding, which has no room
    // for every letter: named references survive any encoding.
#ifdef Q_OS_WIN
    fonction_parcing_accents_html();
#endif
    // A failed write is stored as an empty path, which is what ecrit() tests.
    m_chemin = ecrire_donnee_chemin(QLatin1String(cle::index_exposition_html), html_total, suffixe_html)
                   .value_or(QString());
}

// Changes the text in memory only. A call after construction does not touch the file already
// written.
void Tolvani_Conversion_Html::fonction_parcing_accents_html()
{
    html_total = remplacer_accents_html(html_total);
}
