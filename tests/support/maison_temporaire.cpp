// Linked into every test executable: before main, HOME (and XDG_RUNTIME_DIR)
// point to a new empty folder, removed when the test ends. A child process
// the test starts inherits the same folder and leaves it alone.

#include <QByteArray>
#include <QDir>

#include <cstdlib>
#include <string>

namespace {

constexpr char marqueur[] = "TOLVANI_TEST_MAISON";

struct MaisonTemporaire
{
    std::string chemin;
    bool proprietaire = false;

    MaisonTemporaire()
    {
        const char *heritee = std::getenv(marqueur);
        const char *maison = std::getenv("HOME");
        if (heritee && maison && std::string(heritee) == maison)
            return;
        const char *tmp = std::getenv("TMPDIR");
        std::string modele = std::string(tmp && *tmp ? tmp : "/tmp") + "/tolvani-test-XXXXXX";
        if (!mkdtemp(modele.data()))
            std::abort(); // never run a test against the real home
        chemin = modele;
        proprietaire = true;
        setenv("HOME", chemin.c_str(), 1);
        setenv("XDG_RUNTIME_DIR", chemin.c_str(), 1);
        setenv(marqueur, chemin.c_str(), 1);
    }

    ~MaisonTemporaire()
    {
        if (proprietaire)
            QDir(QString::fromStdString(chemin)).removeRecursively();
    }
};

const MaisonTemporaire maison_temporaire;

} // namespace
