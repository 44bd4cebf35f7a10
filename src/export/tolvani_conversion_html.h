#pragma once

#include <QSize>
#include <QString>
#include <QVector>

#include <optional>

// The catalogue document: one HTML page with the wall capture, the exhibition
// comment and one table row per exhibited artwork. Every reference in it is a
// bare file name, so the page works both in the data folder and unzipped.

struct OeuvreCatalogue
{
    QString nom_fichier; // bare file name as in the data folder and the archive
    QString commentaire; // plain text, inserted unescaped
    int position = 0;
    QSize taille_vignette; // width, height in pixels
};

struct DonneesCatalogue
{
    QString commentaire_exposition;   // plain text
    QVector<OeuvreCatalogue> oeuvres; // row order
};

// The document text; capture_presente chooses between the wall image with the
// exhibition comment and the warning that no capture was made.
QString composer_catalogue_html(const DonneesCatalogue &donnees, bool capture_presente);

// A file name made safe as the value of a src attribute: '%', '#' and '?'
// percent-encoded (else a browser reads them as an escape, a fragment or a
// query), then HTML-escaped.
QString attribut_src_html(const QString &nom_fichier);
// '&', '"', '<' and '>' as character references, for any attribute value.
QString echapper_attribut_html(const QString &texte);

// The fifteen accented lower-case letters of French as named references, for
// a page written in the Windows locale's encoding.
QString remplacer_accents_html(const QString &texte);

// Whether the folder holds a wall capture (a file whose name contains the
// capture's name).
bool capture_mur_presente(const QString &repertoire);

// The catalogue document last written, in the data folder (or the fallback
// folder when the writer had to go there); nothing when there is none.
std::optional<QString> chemin_catalogue_html();

// Composes the document and writes it to its data file on construction.
class Tolvani_Conversion_Html final
{
public:
    explicit Tolvani_Conversion_Html(const DonneesCatalogue &liste_parametres_export);

    // False when the data file could not be written.
    bool ecrit() const { return !m_chemin.isEmpty(); }
    // Full path of the written document; empty when not written.
    QString chemin() const { return m_chemin; }

    QString html_total;
    void fonction_parcing_accents_html();

private:
    QString m_chemin;
};
