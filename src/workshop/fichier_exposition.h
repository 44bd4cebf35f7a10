#pragma once

#include "etat_mur.h"
#include "resultat.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

class JetonAnnulation;

// The exhibition file, "*.tolvani": a zip archive holding exposition.json
// (the wall's description) and beside it the pictures the items show, so
// that it opens where the original images are absent.

inline constexpr int version_format_exposition = 1;
inline constexpr char suffixe_exposition[] = ".tolvani";
inline constexpr char nom_entree_description[] = "exposition.json";

// Limits of what a reader accepts: a larger file, entry or picture is refused
// before it is read (a zip bomb says little of its true size).
inline constexpr qint64 taille_fichier_maximale = qint64(1) << 30;
inline constexpr qint64 taille_description_maximale = qint64(16) << 20;
inline constexpr qint64 taille_entree_image_maximale = qint64(128) << 20;
inline constexpr qint64 taille_totale_maximale = qint64(1) << 31;
inline constexpr qint64 pixels_image_maximum = 50'000'000;
inline constexpr int elements_maximum = 10'000;

// How the pictures are encoded: one thread each, at the priority of the
// caller (a save the user waits for) or niced (the autosave, which must leave
// the processor to the interface). A picture already encoded for a recent
// archive is not encoded again.
enum class EncodageImages {
    en_parallele,
    en_retrait,
};

// The archive's bytes for a description; nothing when it cannot be made
// (or jeton asked to stop), raison then saying why in French.
std::optional<QByteArray> archive_exposition(const EtatMur &etat, QString *raison,
                                             const JetonAnnulation *jeton = nullptr,
                                             EncodageImages encodage = EncodageImages::en_parallele);

// Writes the archive under a temporary name beside chemin, then renames it.
Resultat ecrire_fichier_exposition(const EtatMur &etat, const QString &chemin,
                                   const JetonAnnulation *jeton = nullptr,
                                   EncodageImages encodage = EncodageImages::en_parallele);

struct LectureExposition
{
    // Nothing when the file is refused as a whole.
    std::optional<EtatMur> etat;
    QString raison;
    // Items left out because a picture they need is missing or unreadable, by identity.
    QStringList elements_ignores;
};

// Reads an archive's bytes; any bytes at all give an answer.
LectureExposition lire_exposition(const QByteArray &octets);
LectureExposition lire_fichier_exposition(const QString &chemin);

// What to say of a read: the refusal, or the items left out; empty for a clean read.
QString message_lecture(const LectureExposition &lecture, const QString &chemin);
