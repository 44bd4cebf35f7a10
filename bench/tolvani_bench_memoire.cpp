// Resident memory over repeated hang / "Cadre noir classique" / delete cycles
// of one 4000 x 3000 JPEG on the wall, driven as the phase 2 buttons do:
// "+", a click on the artwork, "Appliquer", a click on the framed copy, "-".
// Prints VmRSS after the first cycle and after the last: what grows past the
// first cycle is what the process keeps from each cycle. Also the median
// time of a cycle, to see what the memory settings cost.
//
//   tolvani-bench-memoire [cycles] [--trace]      (default: 50 cycles)
//
// It makes its own program folder (wall and reflection pictures) and home.
// --trace prints, after every cycle, the anonymous resident memory and glibc's
// heap figures: bytes in use, bytes freed but kept in the arenas, bytes
// mapped apart. A leak grows the first; allocator retention the second.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>
#include <vips/vips8>

namespace {

// No one answers questions here: every artwork takes the size offered.
class TailleProposee final : public Dialogues
{
public:
    std::optional<QSizeF> taille_oeuvre(QWidget *, const QString &, const QString &, const QSizeF &proposee,
                                        double) override
    {
        return proposee;
    }
};

// A figure in kB of /proc/self/status ("VmRSS", "RssAnon"); -1 when absent.
long statut_ko(const QByteArray &champ)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QByteArray debut = champ + ':';
    for (QByteArray ligne = status.readLine(); !ligne.isEmpty(); ligne = status.readLine())
        if (ligne.startsWith(debut))
            return ligne.mid(debut.size()).trimmed().split(' ').value(0).toLong();
    return -1;
}

// Processor time of all threads so far, in ms, and minor page faults.
struct Usage
{
    double cpu_ms = 0;
    long fautes = 0;
};

Usage usage()
{
    struct rusage u
    {
    };
    getrusage(RUSAGE_SELF, &u);
    const auto ms = [](const timeval &t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return {ms(u.ru_utime) + ms(u.ru_stime), u.ru_minflt};
}

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// glibc's view: bytes in use, bytes held free in the arenas, bytes mapped apart.
void tas(long &utilise_ko, long &libre_ko, long &mmap_ko)
{
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
    const struct mallinfo2 m = mallinfo2();
    utilise_ko = long(m.uordblks / 1024);
    libre_ko = long(m.fordblks / 1024);
    mmap_ko = long(m.hblkhd / 1024);
#else
    utilise_ko = libre_ko = mmap_ko = -1;
#endif
}

// Smooth colour fields and grain, so that the JPEG has photo-like content.
vips::VImage photo(int largeur, int hauteur)
{
    using vips::VImage;
    auto bande = [&](int cellule, int graine) {
        return VImage::perlin(
            largeur, hauteur,
            VImage::option()->set("cell_size", cellule)->set("uchar", true)->set("seed", graine));
    };
    const VImage rgb = bande(300, 1).bandjoin(bande(200, 7)).bandjoin(bande(500, 3));
    const VImage bruit = VImage::gaussnoise(largeur, hauteur, VImage::option()->set("sigma", 6.0));
    return (rgb + bruit)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

bool ecrire_image(const vips::VImage &image, const QString &chemin)
{
    try {
        image.write_to_file(QFile::encodeName(chemin).constData());
        return true;
    } catch (const vips::VError &erreur) {
        std::fprintf(stderr, "%s : %s\n", qPrintable(chemin), erreur.what());
        return false;
    }
}

void cliquer(MonGraphiqueVueMur &vue, QGraphicsItem *item)
{
    vue.scene()->clearSelection();
    item->setSelected(true);
    QApplication::processEvents();
}

void montrer(MonGraphiqueVueMur &vue)
{
    // The view paints the shadows as the screen would show them.
    vue.viewport()->repaint();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dossier;
    qputenv("HOME", QDir(dossier.path()).filePath(QStringLiteral("maison")).toLocal8Bit());
    if (VIPS_INIT(argv[0]))
        return 1;
    // As the program: working files are rewritten under the same names.
    vips_cache_set_max(0);
    QApplication application(argc, argv);
    TailleProposee reponses;
    Dialogues::installer(&reponses);

    int cycles = 50;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--trace")
            trace = true;
        else
            cycles = std::max(1, std::atoi(argv[i]));
    }

    // The program folder: resources are looked up from the current folder.
    QDir::setCurrent(dossier.path());
    QDir().mkpath(QStringLiteral("ressources_tolvani"));
    QDir().mkpath(repertoire_donnees());
    ecrire_donnee(cle::resolution_desktop, QStringLiteral("1920x1080"));
    ecrire_donnee(cle::espace_dispo_haut_desktop, QStringLiteral("1920x1040"));

    // Built first, as in the program, where the workshop comes before any image work.
    MonGraphiqueVueMur vue;
    const QString oeuvre = QDir(dossier.path()).filePath(QStringLiteral("photo_4000x3000.jpg"));
    if (!ecrire_image(photo(2520, 720), QStringLiteral("ressources_tolvani/mur_001.png")) ||
        !ecrire_image(photo(2520, 720).flip(VIPS_DIRECTION_HORIZONTAL),
                      QStringLiteral("ressources_tolvani/mur_001_reflet.png")) ||
        !ecrire_image(photo(4000, 3000), oeuvre + QStringLiteral("[Q=90]")))
        return 1;

    // What phase 1 and the start of phase 2 write.
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
    ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, QStringLiteral("24"));
    ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, QStringLiteral("8"));
    ecrire_donnee(cle::rayon_estompe_ombre_oeuvre, QStringLiteral("20"));
    ecrire_donnee(cle::decalage_horizontal_ombre_oeuvre, QStringLiteral("3"));
    ecrire_donnee(cle::decalage_vertical_ombre_oeuvre, QStringLiteral("3"));
    ecrire_donnee(cle::reflet_sur_oeuvre, QStringLiteral("Reflet sur l'oeuvre"));
    ecrire_donnee(cle::intensite_reflet_oeuvre, QStringLiteral("44"));
    ecrire_donnee(cle::ombre_portee_sur_oeuvre, QStringLiteral("Ombre portée oeuvre"));
    ecrire_donnee(cle::choix_media_oeuvre, QStringLiteral("Cadre noir classique"));
    ecrire_donnee(cle::chemin_image_oeuvre, oeuvre);
    vue.afficher_mur();
    vue.show();
    montrer(vue);

    std::printf("départ : VmRSS %ld ko\n", statut_ko("VmRSS"));
    long apres_premier = -1;
    Usage usage_premier;
    std::vector<double> durees;
    for (int cycle = 1; cycle <= cycles; ++cycle) {
        QElapsedTimer chrono;
        chrono.start();
        vue.afficher_image_oeuvre();
        auto *accrochee = vue.dernier_item();
        if (!accrochee) {
            std::fprintf(stderr, "cycle %d : l'oeuvre n'a pas été accrochée\n", cycle);
            return 1;
        }
        montrer(vue);
        cliquer(vue, accrochee);
        vue.traitement_de_l_oeuvre();
        auto *encadree = vue.dernier_item();
        if (!encadree || encadree == accrochee) {
            std::fprintf(stderr, "cycle %d : le cadre n'a pas été posé\n", cycle);
            return 1;
        }
        montrer(vue);
        cliquer(vue, encadree);
        vue.supprimer_image_oeuvre();
        montrer(vue);
        if (vue.scene()->items().size() != 1) {
            std::fprintf(stderr, "cycle %d : %d items restent sur le mur\n", cycle,
                         int(vue.scene()->items().size()));
            return 1;
        }

        durees.push_back(chrono.nsecsElapsed() / 1e6);
        const long rss = statut_ko("VmRSS");
        if (cycle == 1) {
            apres_premier = rss;
            usage_premier = usage();
        }
        if (trace) {
            long utilise = 0, libre = 0, mmap = 0;
            tas(utilise, libre, mmap);
            std::printf(
                "cycle %3d : VmRSS %ld ko, anonyme %ld ko ; tas glibc : utilisé %ld ko, libre gardé %ld ko, "
                "mmap %ld ko\n",
                cycle, rss, statut_ko("RssAnon"), utilise, libre, mmap);
        }
    }
    const long apres_dernier = statut_ko("VmRSS");
    std::printf("après le cycle 1 : VmRSS %ld ko\n", apres_premier);
    std::printf("après le cycle %d : VmRSS %ld ko\n", cycles, apres_dernier);
    std::printf("croissance sur %d cycles après le premier : %.1f Mo\n", cycles - 1,
                (apres_dernier - apres_premier) / 1024.0);
    std::printf("durée médiane d'un cycle : %.0f ms\n", mediane(durees));
    if (cycles > 1) {
        const Usage fin = usage();
        std::printf(
            "par cycle après le premier : %.0f ms de processeur (tous fils), %ld fautes de page mineures\n",
            (fin.cpu_ms - usage_premier.cpu_ms) / (cycles - 1),
            (fin.fautes - usage_premier.fautes) / (cycles - 1));
    }
    return 0;
}
