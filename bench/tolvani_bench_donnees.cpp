// tolvani-bench-donnees: the cost of a key read and of a journal entry as the
// data folder and the journal grow. Runs in a scratch HOME it makes itself.
//
//   tolvani-bench-donnees [frames]     (default 1000 frame files)

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double mediane(std::vector<double> valeurs)
{
    std::sort(valeurs.begin(), valeurs.end());
    return valeurs[valeurs.size() / 2];
}

// Median time in ms of one call, over n calls.
template <typename F> double mesurer(int n, F &&appel)
{
    std::vector<double> durees;
    durees.reserve(size_t(n));
    QElapsedTimer chrono;
    for (int i = 0; i < n; ++i) {
        chrono.start();
        appel(i);
        durees.push_back(chrono.nsecsElapsed() / 1e6);
    }
    return mediane(durees);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    const int frames = argc > 1 ? std::max(0, atoi(argv[1])) : 1000;
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toUtf8());
    const QString donnees = preparer_repertoire_donnees();

    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
    // The GIF's frames: many other files in the same folder.
    for (int i = 1; i <= frames; ++i) {
        QFile f(donnees + QStringLiteral("/img_decoup_coord_gif_%1.jpg").arg(i, 5, 10, QLatin1Char('0')));
        f.open(QIODevice::WriteOnly);
        f.write("x");
    }
    // A listing is only reused once the folder's time stamp is safely past.
    QThread::msleep(200);

    const double lecture = mesurer(2000, [](int) { lire_premiere_ligne(cle::choix_du_mur); });
    std::printf("lecture d'une clé, %d autres fichiers : %.4f ms (médiane de 2000)\n", frames, lecture);
    const double ecriture = mesurer(
        200, [](int i) { ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_00%1").arg(1 + i % 8)); });
    std::printf("écriture d'une clé, %d autres fichiers : %.4f ms (médiane de 200)\n", frames, ecriture);
    QThread::msleep(200);
    const double lecture_apres = mesurer(2000, [](int) { lire_premiere_ligne(cle::choix_du_mur); });
    std::printf("lecture après écritures : %.4f ms (médiane de 2000)\n", lecture_apres);

    // Journal entries of a typical length, measured around the 1,000th and the 10,000th.
    CapterCommandesTolVani journal;
    const QString entree = QStringLiteral(
        "(* Traitement) Chemin image (oeuvre) sélectionné dans la vue : /home/a/images/%1.jpg\n");
    int ecrites = 0;
    for (const int palier : {1000, 10000}) {
        while (ecrites < palier - 100)
            journal.journaliser(entree.arg(ecrites++));
        const double cout = mesurer(200, [&](int) { journal.journaliser(entree.arg(ecrites++)); });
        std::printf("entrée du journal vers la %de : %.4f ms (médiane de 200)\n", palier, cout);
    }
    return 0;
}
