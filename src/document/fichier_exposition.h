#pragma once

#include "description_exposition.h"
#include "resultat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class JetonAnnulation;

// The exhibition file, "*.tolvani": a zip archive holding exposition.json
// (the wall's description) and beside it the pictures the items show, so
// that it opens where the original images are absent.
//
// Format 2 places the elements in centimetres: the root holds the wall's
// measures the file was written with ("mesures_mur": "echelle" in pixels per
// centimetre, "rang_sol", "largeur", "hauteur"), and each element its centre
// "centre_cm": [x, y] (from the wall's left edge and the floor line, y
// upwards) beside its "echelle", "rotation" and "z". The reader turns the
// centres into pixels with those stored measures, not the wall's current
// ones, so a file keeps its layout. One double in centimetres cannot hold
// every position in pixels: where the conversion back misses the item's
// position by its last bits (which the painter shows), the element also
// holds "ajustement_px": [dx, dy], added to the converted position.
// Format 1 stored each item's pixel position ("x", "y") instead; it is still
// read. A text's own size, which the centre needs, is laid out with its font
// on the reading or writing thread: Qt's fontconfig and FreeType engines (the
// Linux platforms) keep their caches per thread.

inline constexpr int version_format_exposition = 2;
inline constexpr char suffixe_exposition[] = ".tolvani";
inline constexpr char nom_entree_description[] = "exposition.json";

// Limits of what a reader accepts: a larger file, entry or picture is refused
// before it is read (a zip bomb says little of its true size).
inline constexpr qint64 taille_fichier_maximale = qint64(1) << 30;
inline constexpr qint64 taille_description_maximale = qint64(16) << 20;
inline constexpr qint64 taille_entree_image_maximale = qint64(128) << 20;
inline constexpr qint64 taille_totale_maximale = qint64(1) << 31;
// One picture: more than the larger treatments make (1600 pixels a side and a frame).
inline constexpr qint64 pixels_image_maximum = 25'000'000;
// The whole file's pictures once decoded, told from their headers before any
// is decoded (each picture counted once, however many items show it).
inline constexpr qint64 pixels_exposition_maximum = 400'000'000;
inline constexpr int elements_maximum = 2'000;
// Each list of the register and each artwork list.
inline constexpr int entrees_registre_maximum = 10'000;

// The values the interface can give an item; a file holding others was not
// made by the program and is refused. Scales are those of the phase pages'
// sliders (60 to 2200 thousandths), the shadow those of phase 2's boxes.
inline constexpr double echelle_minimum = 0.06;
inline constexpr double echelle_maximum = 2.2;
inline constexpr int rayon_ombre_minimum = 2;
inline constexpr int rayon_ombre_maximum = 80;
inline constexpr int decalage_ombre_minimum = 1;
inline constexpr int decalage_ombre_maximum = 100;
// A text's font: the sizes the font key holds.
inline constexpr int taille_police_maximum = 1000;

// How the pictures are encoded: one thread each, at the priority of the
// caller (a save the user waits for) or niced (the autosave, which must leave
// the processor to the interface). A picture already encoded for a recent
// archive is not encoded again.
enum class EncodageImages {
    en_parallele,
    en_retrait,
};

// The archive's bytes for a description; nothing when it cannot be made
// (or jeton asked to stop), raison then saying why in French. origine, for
// an autosave, is the exhibition file the wall belongs to.
std::optional<QByteArray> archive_exposition(const EtatMur &etat, QString *raison,
                                             const JetonAnnulation *jeton = nullptr,
                                             EncodageImages encodage = EncodageImages::en_parallele,
                                             const QString &origine = QString());

// Writes the archive under a temporary name beside chemin, then renames it.
Resultat ecrire_fichier_exposition(const EtatMur &etat, const QString &chemin,
                                   const JetonAnnulation *jeton = nullptr,
                                   EncodageImages encodage = EncodageImages::en_parallele,
                                   const QString &origine = QString());

// The PNG a picture was read from, so that saving it again encodes nothing
// (the picture is known by its cache key: a shared copy finds it too).
void retenir_encodage_image(const QImage &image, const QByteArray &png);
// How many pictures the writer has encoded since the process started.
quint64 nombre_encodages_images();

struct LectureExposition
{
    // Nothing when the file is refused as a whole.
    std::optional<EtatMur> etat;
    QString raison;
    // Items left out because a picture they need is missing or unreadable, by identity.
    QStringList elements_ignores;
    // An autosave's exhibition file; empty for a wall never saved, and for any other file.
    QString origine;
};

// Reads an archive's bytes; any bytes at all give an answer. Asked to stop
// through jeton, it refuses what it has not finished.
LectureExposition lire_exposition(const QByteArray &octets, const JetonAnnulation *jeton = nullptr);
LectureExposition lire_fichier_exposition(const QString &chemin, const JetonAnnulation *jeton = nullptr);

// What to say of a read: the refusal, or the items left out; empty for a clean read.
QString message_lecture(const LectureExposition &lecture, const QString &chemin);
