/*
 * Turns failures of file operations into short French reasons. An error number is looked up in the
 * table directly; a message text is matched first against the system's or Qt's wording of each
 * known error, then against the openings of other Qt messages. raison_fichier() takes the text
 * from a file object and falls back on a general reason when it names no error. What no table
 * knows is given in the words it came with.
 */
#include "raison_systeme.h"

#include "traduction.h"

#include <QFileDevice>

#include <cerrno>
#include <cstring>

namespace {

struct RaisonConnue
{
    int numero;
    // Qt's own wording of the same error, where Qt does not ask the system.
    const char *mots_qt;
    const char *raison;
};

// Kept short: the failures a user meets when saving or opening a file.
const RaisonConnue raisons[] = {
    {ENOSPC, "No space left on device", N_("disque plein")},
    {EDQUOT, nullptr, N_("quota de disque dépassé")},
    {EFBIG, nullptr, N_("fichier trop grand")},
    {EROFS, nullptr, N_("système de fichiers en lecture seule")},
    {EACCES, "Permission denied", N_("permission refusée")},
    {EPERM, nullptr, N_("opération non permise")},
    {EISDIR, nullptr, N_("le chemin désigne un dossier")},
    {ENOTDIR, nullptr, N_("un élément du chemin n'est pas un dossier")},
    {ENOENT, "No such file or directory", N_("fichier ou dossier introuvable")},
    {EEXIST, nullptr, N_("le fichier existe déjà")},
    {ENAMETOOLONG, nullptr, N_("nom de fichier trop long")},
    {ELOOP, nullptr, N_("trop de liens symboliques")},
    {EMFILE, "Too many open files", N_("trop de fichiers ouverts")},
    {ENFILE, nullptr, N_("trop de fichiers ouverts dans le système")},
    {EIO, nullptr, N_("erreur d'entrée-sortie du disque")},
    {EBUSY, nullptr, N_("périphérique ou ressource occupé")},
    {ETXTBSY, nullptr, N_("fichier en cours d'utilisation")},
    {EXDEV, nullptr, N_("déplacement impossible d'un disque à un autre")},
    {ENOMEM, nullptr, N_("mémoire insuffisante")},
};

// Qt's messages that name no system error.
struct MotsQt
{
    const char *debut;
    const char *raison;
};
// Compared as openings, so details that follow them in the message do not prevent the match.
const MotsQt mots_qt[] = {
    {"Filename refers to a directory", N_("le chemin désigne un dossier")},
    {"file to open is a directory", N_("le chemin désigne un dossier")},
    {"Existing file", N_("le fichier existant ne peut pas être remplacé")},
    {"No file engine available", N_("le chemin n'est pas utilisable")},
    {"Writing canceled by application", N_("écriture interrompue")},
};

QString systeme(int numero)
{
    // strerror may answer in the language of the current locale, so the text to compare with is
    // asked for at each call and not written in the table.
    return QString::fromLocal8Bit(std::strerror(numero));
}

} // namespace

QString raison_systeme(int numero)
{
    for (const RaisonConnue &r : raisons)
        if (r.numero == numero)
            return traduire(r.raison);
    return systeme(numero);
}

QString raison_en_francais(const QString &message)
{
    // Only the comparisons use the trimmed text; a message that matches nothing is returned
    // exactly as it came, spaces included.
    const QString texte = message.trimmed();
    if (texte.isEmpty())
        return message;
    // ENOSPC, for one, is found by the system's text for it or by Qt's English "No space left on
    // device"; both give "disque plein".
    for (const RaisonConnue &r : raisons)
        if (texte == systeme(r.numero) || (r.mots_qt && texte == QLatin1String(r.mots_qt)))
            return traduire(r.raison);
    for (const MotsQt &m : mots_qt)
        if (texte.startsWith(QLatin1String(m.debut)))
            return traduire(m.raison);
    return message;
}

QString raison_fichier(const QFileDevice &fichier)
{
    const QString message = fichier.errorString();
    // With no error recorded, no text or only "Unknown error", there is nothing to translate, so a
    // general reason takes its place.
    if (fichier.error() == QFileDevice::NoError || message.isEmpty() ||
        message == QLatin1String("Unknown error"))
        return traduire("Disque plein ou fichier trop grand");
    return raison_en_francais(message);
}
