// Times the exhibition file of a 30-item wall (10 artworks hung from 1900 x
// 1400 sources, so shown from 950 px intermediate pictures, 10 panels, 10
// decorations, all shadowed): the save, the opening (read and restore onto
// an empty view), the description taken on the interface thread, and the
// longest interface-thread stall while the autosave runs during a simulated
// drag, beside the same drag without autosave; then the opening and the
// saves as the menu runs them, as jobs beside the interface, with the
// interface thread's longest stall during each.
//
//   tolvani-bench-exposition [repetitions]      (run from the program folder)

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "etat_mur.h"
#include "fichier_exposition.h"
#include "gestion_exposition.h"
#include "initialisation_vips.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "sauvegarde_automatique.h"
#include "suivi_modifications.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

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

double mediane(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

QImage oeuvre_factice(int i)
{
    QImage image(1900, 1400, QImage::Format_RGB32);
    QPainter p(&image);
    QLinearGradient degrade(0, 0, 1900, 1400);
    degrade.setColorAt(0, QColor::fromHsv((i * 37) % 360, 180, 220));
    degrade.setColorAt(1, QColor::fromHsv((i * 37 + 120) % 360, 200, 90));
    p.fillRect(image.rect(), degrade);
    for (int k = 0; k < 60; ++k)
        p.fillRect(QRect((k * 97) % 1800, (k * 53) % 1300, 90, 90),
                   QColor::fromHsv((k * 29) % 360, 150, 200));
    return image;
}

// The longest gap between ticks of a 1 ms timer over duree_ms, while the
// first item moves every 10 ms and the wall says it changed.
double plus_long_arret(MonGraphiqueVueMur &vue, int duree_ms)
{
    QGraphicsItem *item = vue.dernier_item();
    QElapsedTimer chrono;
    chrono.start();
    qint64 precedent = chrono.nsecsElapsed();
    double pire = 0;
    QTimer horloge;
    horloge.setInterval(1);
    QObject::connect(&horloge, &QTimer::timeout, [&] {
        const qint64 maintenant = chrono.nsecsElapsed();
        pire = std::max(pire, (maintenant - precedent) / 1e6);
        precedent = maintenant;
    });
    QTimer glisser;
    glisser.setInterval(10);
    int pas = 0;
    QObject::connect(&glisser, &QTimer::timeout, [&] {
        item->moveBy((pas++ / 50) % 2 ? -1 : 1, 0);
        Q_EMIT vue.mur_modifie();
    });
    horloge.start();
    glisser.start();
    while (chrono.elapsed() < duree_ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    return pire;
}

struct Mesure
{
    double duree = 0;
    // The longest gap between two ticks: as the clock runs, and in the
    // processor time of this thread alone (the machine's other work left out).
    double arret = 0;
    double arret_processeur = 0;
};

double temps_processeur_fil_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Runs action, which turns the event loop until it is done, while a 1 ms
// timer of this thread records the longest gap between its ticks, until
// 100 ms after the action.
template <typename Action> Mesure mesurer(Action action)
{
    QElapsedTimer chrono;
    chrono.start();
    qint64 precedent = chrono.nsecsElapsed();
    double processeur_precedent = temps_processeur_fil_ms();
    Mesure mesure;
    const auto tic = [&] {
        const qint64 maintenant = chrono.nsecsElapsed();
        const double processeur = temps_processeur_fil_ms();
        mesure.arret = std::max(mesure.arret, (maintenant - precedent) / 1e6);
        mesure.arret_processeur = std::max(mesure.arret_processeur, processeur - processeur_precedent);
        precedent = maintenant;
        processeur_precedent = processeur;
    };
    QTimer horloge;
    horloge.setInterval(1);
    QObject::connect(&horloge, &QTimer::timeout, tic);
    horloge.start();
    action();
    mesure.duree = chrono.nsecsElapsed() / 1e6;
    // What the action left to the event loop (the view's first paint of the
    // restored wall, shadows blurred) is the interface thread's work too.
    const qint64 fin = chrono.nsecsElapsed() + 100'000'000;
    while (chrono.nsecsElapsed() < fin)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    tic();
    return mesure;
}

void afficher(const char *quoi, std::vector<Mesure> mesures)
{
    std::vector<double> durees, arrets, processeur;
    for (const Mesure &m : mesures) {
        durees.push_back(m.duree);
        arrets.push_back(m.arret);
        processeur.push_back(m.arret_processeur);
    }
    std::printf("%s : médiane %.0f ms (min %.0f, max %.0f)\n  plus long arrêt du fil de l'interface : "
                "médiane %.1f ms, max %.1f ; en temps processeur du fil : médiane %.1f ms, max %.1f\n",
                quoi, mediane(durees), *std::min_element(durees.begin(), durees.end()),
                *std::max_element(durees.begin(), durees.end()), mediane(arrets),
                *std::max_element(arrets.begin(), arrets.end()), mediane(processeur),
                *std::max_element(processeur.begin(), processeur.end()));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir maison;
    qputenv("HOME", maison.path().toLocal8Bit());
    if (!initialiser_vips(argv[0]))
        return 1;
    QApplication application(argc, argv);
    TailleProposee reponses;
    Dialogues::installer(&reponses);
    const int repetitions = argc > 1 ? std::max(2, atoi(argv[1])) : 9;

    QDir().mkpath(repertoire_donnees());
    ecrire_donnee(cle::resolution_desktop, QStringLiteral("1920x1080"));
    ecrire_donnee(cle::espace_dispo_haut_desktop, QStringLiteral("1920x1040"));
    ecrire_donnee(cle::ombre_portee_sur_oeuvre, QStringLiteral("Ombre portée oeuvre"));
    for (const ReglageEntier &r :
         {reglage::rayon_estompe_ombre, reglage::decalage_horizontal_ombre, reglage::decalage_vertical_ombre,
          reglage::largeur_contour_panneau, reglage::arrondi_panneau})
        r.ecrire_depart();
    reglage::ombrage_panneau_ou_texte.ecrire(1);
    reglage::ombrage_image_alpha_map.ecrire(1);

    MonGraphiqueVueMur vue;
    ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
    vue.afficher_mur();
    QTemporaryDir sources;
    for (int i = 0; i < 10; ++i) {
        const QString chemin = sources.filePath(QStringLiteral("oeuvre_%1.jpg").arg(i));
        oeuvre_factice(i).save(chemin, "JPEG", 90);
        ecrire_donnee(cle::chemin_image_oeuvre, chemin);
        vue.afficher_image_oeuvre();
        vue.dernier_item()->setPos(30 + i * 245, 60 + (i % 3) * 40);
        vue.dernier_item()->setScale(0.55);

        vue.fonction_panneau();

        QImage deco(300 + 20 * i, 500, QImage::Format_ARGB32);
        deco.fill(QColor::fromHsv(i * 30, 200, 150, 200));
        deco.save(chemin_donnees(fichier_travail::image_ajout_perso));
        vue.fonction_ajout_image_alpha_map();
    }
    const EtatMur etat = etat_du_mur(vue);
    if (etat.elements.size() != 30) {
        std::fprintf(stderr, "mur incomplet : %d éléments\n", int(etat.elements.size()));
        return 1;
    }

    std::vector<double> description;
    for (int i = 0; i < repetitions * 10; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        const EtatMur e = etat_du_mur(vue);
        description.push_back(chrono.nsecsElapsed() / 1e6);
    }

    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("mur_30.tolvani"));
    std::vector<double> sauvegarde;
    for (int i = 0; i < repetitions; ++i) {
        QElapsedTimer chrono;
        chrono.start();
        if (!ecrire_fichier_exposition(etat_du_mur(vue), fichier))
            return 1;
        sauvegarde.push_back(chrono.nsecsElapsed() / 1e6);
    }

    // Every opening gives new pictures: the save that follows encodes them all.
    MonGraphiqueVueMur autre;
    std::vector<double> lecture, ouverture, premiere;
    const QString copie = dossier.filePath(QStringLiteral("copie.tolvani"));
    for (int i = 0; i < repetitions; ++i) {
        restaurer_etat_mur(autre, EtatMur());
        QElapsedTimer chrono;
        chrono.start();
        const LectureExposition lue = lire_fichier_exposition(fichier);
        lecture.push_back(chrono.nsecsElapsed() / 1e6);
        if (!lue.etat)
            return 1;
        restaurer_etat_mur(autre, *lue.etat);
        ouverture.push_back(chrono.nsecsElapsed() / 1e6);
        chrono.restart();
        if (!ecrire_fichier_exposition(etat_du_mur(autre), copie))
            return 1;
        premiere.push_back(chrono.nsecsElapsed() / 1e6);
    }

    std::printf("mur de 30 éléments (10 oeuvres de 950 px), fichier %.2f Mo\n",
                QFileInfo(fichier).size() / 1e6);
    std::printf("description prise (fil de l'interface) : médiane %.3f ms sur %d\n", mediane(description),
                int(description.size()));
    std::printf("premier enregistrement du mur composé (toutes les images à encoder) : %.0f ms\n",
                sauvegarde.front());
    std::printf("premier enregistrement après une ouverture : médiane %.0f ms sur %d, min %.0f, max %.0f\n",
                mediane(premiere), repetitions, *std::min_element(premiere.begin(), premiere.end()),
                *std::max_element(premiere.begin(), premiere.end()));
    sauvegarde.erase(sauvegarde.begin());
    std::printf("enregistrement suivant (images inchangées) : médiane %.0f ms sur %d, min %.0f, max %.0f\n",
                mediane(sauvegarde), int(sauvegarde.size()),
                *std::min_element(sauvegarde.begin(), sauvegarde.end()),
                *std::max_element(sauvegarde.begin(), sauvegarde.end()));
    std::printf("ouverture (lecture + mur restauré) : médiane %.0f ms sur %d (lecture seule %.0f), min %.0f, "
                "max %.0f\n",
                mediane(ouverture), repetitions, mediane(lecture),
                *std::min_element(ouverture.begin(), ouverture.end()),
                *std::max_element(ouverture.begin(), ouverture.end()));

    // The menu's way: a job reads, decodes and writes beside the interface;
    // this thread takes the description before and puts the wall up after.
    {
        MonGraphiqueVueMur vue_travail;
        GestionExposition gestion(&vue_travail, nullptr);
        const QString ouvert = dossier.filePath(QStringLiteral("ouvert.tolvani"));
        std::vector<Mesure> ouvertures, ouvertures_logo, premiers, seconds;
        std::vector<double> remises, differes;
        // Onto the same wall, empty (its photograph stays), and onto the start logo.
        EtatMur meme_mur;
        meme_mur.mur = etat.mur;
        QElapsedTimer remise;
        QObject::connect(&vue_travail, &MonGraphiqueVueMur::mur_restaure, [&] {
            if (remise.isValid())
                remises.push_back(remise.nsecsElapsed() / 1e6);
        });
        for (int i = 0; i < repetitions; ++i) {
            QFile::remove(ouvert);
            QFile::copy(fichier, ouvert);
            bool ouvert_ok = true;
            for (auto *liste : {&ouvertures_logo, &ouvertures}) {
                restaurer_etat_mur(vue_travail, liste == &ouvertures ? meme_mur : EtatMur());
                liste->push_back(mesurer([&] {
                    gestion.ouvrir_fichier(ouvert);
                    ouvert_ok = ouvert_ok && !gestion.suivi()->modifie() && vue_travail.mur_garni();
                }));
            }
            if (!ouvert_ok)
                return 1;
            // The wall put up on this thread, timed alone on the same description.
            const LectureExposition lue = lire_fichier_exposition(ouvert);
            restaurer_etat_mur(vue_travail, meme_mur);
            remise.start();
            restaurer_etat_mur(vue_travail, *lue.etat);
            remise.invalidate();
            QElapsedTimer differe;
            differe.start();
            QCoreApplication::processEvents();
            differes.push_back(differe.nsecsElapsed() / 1e6);
            bool ecrit = false;
            premiers.push_back(mesurer([&] { ecrit = gestion.enregistrer(); }));
            seconds.push_back(mesurer([&] { ecrit = ecrit && gestion.enregistrer(); }));
            if (!ecrit)
                return 1;
        }
        afficher("ouverture par le menu (travail), le même mur affiché", ouvertures);
        std::printf(
            "  le mur remis sur le fil de l'interface (restaurer_etat_mur), seul : médiane %.0f ms, "
            "puis ce qu'il laisse à la boucle d'événements (le premier dessin du mur) : médiane %.0f ms\n",
            mediane(remises), mediane(differes));
        afficher("ouverture par le menu (travail), depuis le logo", ouvertures_logo);
        afficher("premier enregistrement après l'ouverture (travail)", premiers);
        afficher("second enregistrement, rien de changé (travail)", seconds);
    }

    // The same drag, without and then with the autosave.
    const double sans = plus_long_arret(vue, 10000);
    SauvegardeAutomatique autosauvegarde(&vue, chemin_donnees(fichier_travail::autosauvegarde_exposition));
    int ecritures = 0;
    QObject::connect(&vue, &MonGraphiqueVueMur::mur_modifie, &autosauvegarde,
                     &SauvegardeAutomatique::changement);
    QObject::connect(&autosauvegarde, &SauvegardeAutomatique::ecrite, [&ecritures] { ++ecritures; });
    const double avec = plus_long_arret(vue, 10000);
    std::printf("plus long arrêt du fil de l'interface pendant un glisser de 10 s : %.1f ms sans "
                "autosauvegarde, %.1f ms avec (%d écritures)\n",
                sans, avec, ecritures);
    return 0;
}
