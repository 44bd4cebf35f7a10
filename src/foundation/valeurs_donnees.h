#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// Parsers and writers of the value forms that several pages share. Each takes
// any text, however malformed, and gives nothing rather than a wrong value.

// A whole number within [minimum, maximum], surrounding spaces allowed.
std::optional<int> analyser_entier(const QString &texte, int minimum, int maximum);

// A chosen resolution, "1366 x 768".
std::optional<QSize> analyser_resolution_choisie(const QString &texte);
QString former_resolution_choisie(QSize taille);

// A screen or window size, "1366x728".
std::optional<QSize> analyser_taille_ecran(const QString &texte);
QString former_taille_ecran(QSize taille);

// A colour, "111/139/238/74": four whole numbers from 0 to 255.
struct CouleurRgba
{
    int rouge = 0;
    int vert = 0;
    int bleu = 0;
    int alpha = 255;
    bool operator==(const CouleurRgba &autre) const
    {
        return rouge == autre.rouge && vert == autre.vert && bleu == autre.bleu && alpha == autre.alpha;
    }
};
std::optional<CouleurRgba> analyser_couleur(const QString &texte);
QString former_couleur(const CouleurRgba &couleur);

// A font, "family,style,size": the size is the last field, the style the one
// before it, and the family everything before (a family name may hold commas).
struct ClePolice
{
    QString famille;
    QString style;
    int taille = 12;
};
std::optional<ClePolice> analyser_police(const QString &texte);
QString former_police(const ClePolice &police);

// The thumbnail width list: one width per line. A line that is not a width
// from 50 to 500 gives the default 200; the list has at least twenty entries.
QVector<int> analyser_liste_largeurs(const QStringList &lignes);
QString former_liste_largeurs(const QVector<int> &largeurs);
