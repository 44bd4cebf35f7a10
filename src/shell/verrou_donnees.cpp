#include "verrou_donnees.h"

#include "acces_donnees.h"
#include "diagnostics.h"
#include "dialogues.h"
#include "redemarrage_suite_modifs.h"
#include "traduction.h"

#include <QDir>
#include <QLockFile>

#include <memory>

namespace {

// The program a restart replaces still stops its work (up to 3 s) and closes
// its window before it lets the folder go.
constexpr int attente_redemarrage_ms = 30000;

std::unique_ptr<QLockFile> &verrou()
{
    static std::unique_ptr<QLockFile> instance;
    return instance;
}

} // namespace

EtatVerrou prendre_verrou_donnees(const QString &repertoire, int attente_ms)
{
    if (verrou())
        return EtatVerrou::pris;
    auto nouveau =
        std::make_unique<QLockFile>(repertoire + QLatin1Char('/') + QLatin1String(fichier_verrou_donnees));
    // Held for the whole run, however long: only a holder that no longer
    // runs makes it stale, never its age.
    nouveau->setStaleLockTime(0);
    if (nouveau->tryLock(attente_ms)) {
        verrou() = std::move(nouveau);
        return EtatVerrou::pris;
    }
    return nouveau->error() == QLockFile::LockFailedError ? EtatVerrou::occupe : EtatVerrou::impossible;
}

void liberer_verrou_donnees()
{
    verrou().reset();
}

bool demarrage_autorise(QWidget *parent)
{
    const QString repertoire = preparer_repertoire_donnees();
    const bool redemarrage = retirer_marque_redemarrage();
    switch (prendre_verrou_donnees(repertoire, redemarrage ? attente_redemarrage_ms : 0)) {
    case EtatVerrou::pris:
        return true;
    case EtatVerrou::impossible:
        // A folder where no lock can be written still serves the data files
        // as before: the program starts without the lock.
        diagnostic(QStringLiteral("Verrou du dossier de données impossible dans ") + repertoire);
        return true;
    case EtatVerrou::occupe:
        break;
    }
    diagnostic(QStringLiteral("TolVani est déjà en cours d'exécution avec ") + repertoire);
    Dialogues::courant().avertir(
        parent, QStringLiteral("TolVani"),
        traduire("TolVani est déjà en cours d'exécution avec le dossier de données %1.\n"
                 "Un seul TolVani à la fois peut s'en servir : celui-ci se ferme sans rien modifier.")
            .arg(QDir::toNativeSeparators(repertoire)));
    return false;
}
