/*
 * Writes a flat zip archive in two stages. The entries are checked first, so a refused name, a
 * duplicate or a missing file ends the call before anything is created; then the archive is built
 * in a temporary file, which replaces the target as the last step. The inner functions return the
 * bare reason of a failure, and ecrire_archive_zip removes the temporary and wraps that reason in
 * a sentence naming the target.
 */
#include "archive_zip.h"

#include "entrees_sorties_image.h"
#include "fichiers_provisoires_image.h"
#include "noms_provisoires.h"
#include "traduction.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <system_error>
#include <zip.h>

namespace {

// A separator would put the entry in a subfolder, and a backslash counts as one on Windows. The
// dot names are refused only as whole names: ..a.png passes, photos/a.png does not.
bool nom_entree_acceptable(const QString &nom)
{
    return !nom.isEmpty() && nom != QLatin1String(".") && nom != QLatin1String("..") &&
           !nom.contains(QLatin1Char('/')) && !nom.contains(QLatin1Char('\\'));
}

QString message_zip(zip_error_t *erreur)
{
    return QString::fromLocal8Bit(zip_error_strerror(erreur));
}

QString message_zip(int code)
{
    zip_error_t erreur;
    // The error text belongs to this object, so it is copied into a QString before zip_error_fini
    // releases it.
    zip_error_init_with_code(&erreur, code);
    const QString message = message_zip(&erreur);
    zip_error_fini(&erreur);
    return message;
}

// libzip writes no file for an archive without entries: its end record alone.
bool ecrire_archive_vide(const QString &chemin)
{
    // The end record is 22 bytes long: the 4-byte signature, then 18 zero bytes for its counts,
    // size, offset and comment length.
    QByteArray fin("PK\x05\x06", 4);
    fin.append(18, '\0');
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(fin) == fin.size() && f.flush();
}

Resultat ecrire_provisoire(const QString &provisoire, const QVector<EntreeArchive> &entrees)
{
    // The empty reason makes the caller use its general wording.
    if (entrees.isEmpty())
        return ecrire_archive_vide(provisoire) ? Resultat::succes() : Resultat::echec(QString());

    // The temporary is ours, made empty just before; libzip writes the
    // archive under a name of its own beside it and renames it over.
    int code = 0;
    zip_t *archive = zip_open(QFile::encodeName(provisoire).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive)
        return Resultat::echec(message_zip(code));
    for (const EntreeArchive &entree : entrees) {
        zip_source_t *source =
            zip_source_file(archive, QFile::encodeName(entree.chemin_source).constData(), 0, 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, entree.nom_entree.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8)
                   : -1;
        // zip_file_add takes the source over only when it succeeds. After a failed add the source
        // is still ours to free; after a failed compression setting it belongs to the archive, and
        // zip_discard frees it.
        if (index < 0 || zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0) < 0) {
            if (source && index < 0)
                zip_source_free(source);
            const QString message = message_zip(zip_get_error(archive));
            zip_discard(archive);
            return Resultat::echec(QStringLiteral("%1 (%2)").arg(message, entree.nom_entree));
        }
    }
    // The files are read now, while the archive is written.
    if (zip_close(archive) < 0) {
        // A failed zip_close leaves the archive open. Its error is read first, because zip_discard
        // frees it with the archive.
        const QString message = message_zip(zip_get_error(archive));
        zip_discard(archive);
        return Resultat::echec(message);
    }
    return Resultat::succes();
}

} // namespace

Resultat ecrire_archive_zip(const QString &chemin_archive, const QVector<EntreeArchive> &entrees)
{
    const auto echec = [&chemin_archive](const QString &detail) {
        return Resultat::echec(
            traduire("L'archive zip n'a pas pu être enregistrée ici : %1 (%2)").arg(chemin_archive, detail));
    };

    QSet<QString> noms;
    for (const EntreeArchive &entree : entrees) {
        if (!nom_entree_acceptable(entree.nom_entree))
            return echec(traduire("nom de fichier refusé dans l'archive : %1").arg(entree.nom_entree));
        if (noms.contains(entree.nom_entree))
            return echec(traduire("deux fichiers portent le nom %1").arg(entree.nom_entree));
        noms.insert(entree.nom_entree);
        // Nothing but regular files: reading a FIFO would block.
        if (!QFileInfo(entree.chemin_source).isFile())
            return echec(traduire("fichier introuvable : %1").arg(entree.chemin_source));
    }

    const auto cree = creer_fichier_provisoire(modele_fichier_provisoire(chemin_archive));
    if (!cree)
        return echec(traduire("écriture impossible"));
    const QString provisoire = *cree;
    const Resultat ecrit = ecrire_provisoire(provisoire, entrees);
    if (!ecrit) {
        QFile::remove(provisoire);
        return echec(ecrit.raison().isEmpty() ? traduire("écriture impossible") : ecrit.raison());
    }
    if (const std::error_code erreur = remplacer_par(provisoire, chemin_archive)) {
        QFile::remove(provisoire);
        return echec(QString::fromLocal8Bit(erreur.message().c_str()));
    }
    return Resultat::succes();
}
