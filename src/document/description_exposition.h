#pragma once

#include "accrochage_oeuvre.h"
#include "registre_oeuvres.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QMetaType>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// A complete description of the wall and everything on it, enough to put it
// back exactly: the exhibition files and the undo history are both made of
// these. Pictures are implicitly shared, so taking a description costs no
// pixel copy; nothing here reads or writes a file.

enum class GenreElement {
    oeuvre,
    panneau,
    texte,
    decoration,
};

// Stored identifiers of the kinds ("oeuvre", "panneau", "texte", "decoration").
QString identifiant_genre(GenreElement genre);
std::optional<GenreElement> genre_de_identifiant(const QString &identifiant);

// Treatments, stored whatever the interface language: "photo_brute",
// "cadre_noir_classique", "sous_verre_bordure", "toile_peinte"; empty for an
// artwork as first hung.
QString identifiant_traitement_de_libelle(const QString &libelle_traduit);
bool est_identifiant_traitement(const QString &identifiant);

// Panel types by the name of their picture ("panneau_format_carre_coins_arrondis", ...).
QString identifiant_type_panneau(int index_type);
// The index in types_panneaux of a stored identifier; -1 for anything else.
int index_type_panneau(const QString &identifiant);

struct OmbreElement
{
    bool presente = false;
    qreal rayon = 0;
    QPointF decalage;
    QColor couleur;
    bool operator==(const OmbreElement &autre) const
    {
        return presente == autre.presente && rayon == autre.rayon && decalage == autre.decalage &&
               couleur == autre.couleur;
    }
};

// The settings a treatment was applied with, as the data files held them.
struct ReglagesTraitement
{
    int baguette = 0;
    int epaisseur = 0;
    QColor couleur_bordure;
    int largeur_bordure = 0;
    int hauteur_bordure = 0;
    bool reflet = false;
    int intensite_reflet = 0;
    bool operator==(const ReglagesTraitement &autre) const
    {
        return baguette == autre.baguette && epaisseur == autre.epaisseur &&
               couleur_bordure == autre.couleur_bordure && largeur_bordure == autre.largeur_bordure &&
               hauteur_bordure == autre.hauteur_bordure && reflet == autre.reflet &&
               intensite_reflet == autre.intensite_reflet;
    }
};
// The treatment settings of the data files now; unreadable ones read as their start values.
ReglagesTraitement lire_reglages_traitement();

// What an item cannot tell of itself, kept with it from its creation.
struct DetailsElement
{
    GenreElement genre = GenreElement::oeuvre;
    // Artworks: the source image at intermediate size as hung (it stands for
    // the source when that is missing), the treatment and its settings.
    QImage image_intermediaire;
    // The same picture as a PNG file held it, when it came from one: an
    // exhibition file takes it as it is instead of encoding it again.
    QByteArray png_intermediaire;
    QString traitement;
    ReglagesTraitement reglages;
    // How the installer hangs it (the hanging plan).
    AccrochageOeuvre accrochage;
    // Panels.
    QString type_panneau;
    QSize taille_panneau;
    QColor couleur_panneau;
    int contour = 0;
    int arrondi = 0;
    // Decorations: the catalogue picture's file name.
    QString ressource;
};
Q_DECLARE_METATYPE(DetailsElement)

struct ElementMur
{
    DetailsElement details;
    QString identite;
    QPointF position;
    qreal echelle = 1;
    qreal rotation = 0;
    qreal z = 0;
    OmbreElement ombre;
    // Artworks and decorations: the picture shown (a pixmap's own image,
    // shared; usable from any thread, unlike the pixmap).
    QImage image;
    // The same picture as an exhibition file held it, when it was read from
    // one: saved again as is. Not kept by the item: only its picture stays.
    QByteArray png_image;
    // Artworks: their source path and register index (-1 when unregistered).
    QString chemin_original;
    int index_registre = -1;
    // Texts.
    QString contenu;
    QFont police;
    QColor couleur_texte;
};

struct EtatMur
{
    // "mur_001"...; empty while the start logo is shown.
    QString mur;
    // Bottom to top, as drawn.
    QVector<ElementMur> elements;

    // The artwork register and what it is built from.
    QStringList pre_collecte;
    QStringList images_oeuvres;
    QStringList identites_collectees;
    QVector<TripletRegistre> registre;
    QStringList identites_supprimees;
    quint64 prochaine_identite = 1;
    bool cadre_en_attente = false;
    bool sous_verre_en_attente = false;

    // The loaded and deleted artwork lists, entries ending with a newline.
    QStringList oeuvres_chargees;
    QStringList oeuvres_supprimees;
};

// Equal descriptions: same pictures (by content), same values.
bool memes_etats(const EtatMur &a, const EtatMur &b);
