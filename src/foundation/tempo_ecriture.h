#pragma once

#include "tempo_chemin_plateforme.h"

#include <QString>

// Writes one data file on construction; holds nothing afterwards but the outcome.
//
// The value goes first to a temporary name that holds no key, is renamed into
// place, and only then are the key's other files deleted: a reader never finds
// the key without a file, nor a half-written file. When anything fails in the
// data directory, the value goes to the fallback directory under the key's
// second form. When that fails too, reussi() is false and one line naming the
// key is printed as a diagnostic.
class Tempo_ecriture final
{
public:
    Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
                   const QString &nom_recherche_1, const QString &nom_recherche_2, const QString &suffixe,
                   const QString &ecrire, Plateforme plateforme = plateforme_courante());

    bool reussi() const { return m_reussi; }
    // Full path of the file written, empty on failure.
    QString chemin_ecrit() const { return m_chemin_ecrit; }

private:
    bool m_reussi = false;
    QString m_chemin_ecrit;
};

// The names of a listing that are temporaries of this writer, left behind by a
// write that was interrupted (the process killed between creating and renaming).
QStringList provisoires_abandonnes(const QStringList &noms);

// The eight random characters of a Windows data file name (a-z, 0-9, _).
QString huit_caracteres_aleatoires();

// Text as stored on disk for a platform: CR LF line ends on Windows, UTF-8 on
// Linux and macOS, the locale's encoding on Windows.
QByteArray encoder_contenu_donnee(const QString &texte, Plateforme plateforme);
QString decoder_contenu_donnee(const QByteArray &octets, Plateforme plateforme);
