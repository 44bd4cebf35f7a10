/*
 * Writes a key's value to disk so that the old file stays in place until the new one is complete.
 * The bytes are encoded for the platform, written to a temporary file, renamed to the final name,
 * and then the key's other files are removed. The constructor runs this sequence on the first
 * directory and, if any step fails, on the second one with the second name form. Recognising
 * leftover temporaries and decoding stored bytes also live here, since both must match what the
 * writer produces.
 */
#include "tempo_ecriture.h"

#include "diagnostics.h"
#include "listing_repertoire.h"
#include "noms_provisoires.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cstdio>

namespace {

// Reading is required as well as writing, because ecrire_dans() lists the directory to find the
// key's old files.
bool repertoire_utilisable(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.isDir() && info.isReadable() && info.isWritable();
}

QStringList entrees(const QString &chemin)
{
    QStringList noms;
    for (const EntreeRepertoire &e : lister_repertoire(chemin).value_or(QList<EntreeRepertoire>()))
        noms << e.nom;
    return noms;
}

// Moves a finished temporary file over its final name in one step.
bool remplacer(const QString &source, const QString &cible, Plateforme plateforme)
{
    // On Windows std::rename() fails when the target exists, so the target has to go first;
    // elsewhere the rename replaces it.
    if (plateforme == Plateforme::Windows && QFile::exists(cible))
        QFile::remove(cible);
    return std::rename(QFile::encodeName(source).constData(), QFile::encodeName(cible).constData()) == 0;
}

// Writes the bytes under a name that holds no key, then renames them to
// nom_final and removes every other file whose name contains forme.
bool ecrire_dans(const QString &repertoire, const QString &forme, const QString &nom_final,
                 const QByteArray &octets, Plateforme plateforme, QString *chemin_ecrit)
{
    if (!repertoire_utilisable(repertoire))
        return false;

    QTemporaryFile tempo(repertoire + QStringLiteral("/.tolvani_ecriture_XXXXXX"));
    tempo.setAutoRemove(true);
    if (!tempo.open())
        return false;
    // The flush pushes out buffered bytes, so a full disk shows here, before the rename touches
    // the old file. Returning early lets the destructor delete the temporary.
    if (tempo.write(octets) != octets.size() || !tempo.flush())
        return false;
    tempo.close();

    const QString cible = repertoire + QLatin1Char('/') + nom_final;
    if (!remplacer(tempo.fileName(), cible, plateforme))
        return false;
    // The file now bears its final name, so automatic removal must no longer apply to it.
    tempo.setAutoRemove(false);
    oublier_listing(repertoire);

    // The match is by substring: with forme "k1", a file named "k12" would be removed too. No
    // key's form may therefore be contained in another key's file name.
    for (const QString &nom : entrees(repertoire)) {
        if (nom == nom_final || !nom.contains(forme))
            continue;
        if (!QFile::remove(repertoire + QLatin1Char('/') + nom)) {
            // An old file of the key stays: readers would keep choosing it,
            // so the value goes to the fallback directory instead.
            QFile::remove(cible);
            oublier_listing(repertoire);
            return false;
        }
    }
    oublier_listing(repertoire);
    *chemin_ecrit = cible;
    return true;
}

QString nom_windows_libre(const QString &repertoire, const QString &forme, const QString &suffixe)
{
    QString nom;
    do {
        nom = forme + huit_caracteres_aleatoires() + suffixe;
    } while (QFileInfo::exists(repertoire + QLatin1Char('/') + nom));
    return nom;
}

} // namespace

// The pattern is anchored at both ends, so ".tolvani_essai_a1B2c3" is kept but the same name with
// an extension is not. It has to follow the template used in ecrire_dans().
QStringList provisoires_abandonnes(const QStringList &noms)
{
    // QTemporaryFile replaces XXXXXX by six letters or digits.
    static const QRegularExpression motif(QStringLiteral("^\\.tolvani_(ecriture|essai)_[A-Za-z0-9]{6}$"));
    QStringList resultat;
    for (const QString &nom : noms)
        if (motif.match(nom).hasMatch())
            resultat << nom;
    return resultat;
}

QString huit_caracteres_aleatoires()
{
    return caracteres_aleatoires(8, QLatin1String("abcdefghijklmnopqrstuvwxyz0123456789_"));
}

QByteArray encoder_contenu_donnee(const QString &texte, Plateforme plateforme)
{
    if (plateforme == Plateforme::Windows) {
        QString avec_crlf = texte;
        // Expects bare line feeds: "a\nb" is stored as "a\r\nb", and decoder_contenu_donnee()
        // turns it back.
        avec_crlf.replace(QLatin1String("\n"), QLatin1String("\r\n"));
        return avec_crlf.toLocal8Bit();
    }
    return texte.toUtf8();
}

QString decoder_contenu_donnee(const QByteArray &octets, Plateforme plateforme)
{
    if (plateforme == Plateforme::Windows) {
        QString texte = QString::fromLocal8Bit(octets);
        texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return texte;
    }
    return QString::fromUtf8(octets);
}

Tempo_ecriture::Tempo_ecriture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
                               const QString &nom_recherche_1, const QString &nom_recherche_2,
                               const QString &suffixe, const QString &ecrire, Plateforme plateforme)
{
    const QByteArray octets = encoder_contenu_donnee(ecrire, plateforme);

    // A Windows name is new at each write, so the previous file is left for the cleanup to remove;
    // elsewhere the name is fixed and the rename replaces it.
    const QString nom_principal = plateforme == Plateforme::Windows
                                      ? nom_windows_libre(chemin_recherche_1, nom_recherche_1, suffixe)
                                      : nom_recherche_1 + suffixe;
    m_reussi =
        ecrire_dans(chemin_recherche_1, nom_recherche_1, nom_principal, octets, plateforme, &m_chemin_ecrit);
    // The fallback name has no random part on any platform.
    if (!m_reussi)
        m_reussi = ecrire_dans(chemin_recherche_2, nom_recherche_2, nom_recherche_2 + suffixe, octets,
                               plateforme, &m_chemin_ecrit);
    if (!m_reussi)
        diagnostic(QStringLiteral("TolVani : écriture impossible de la donnée ") + nom_recherche_1);
}
