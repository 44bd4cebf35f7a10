/*
 * Stops the worker of a dialog on both ways of closing it and centres the dialog the first time it
 * is shown. showEvent calls centrer once; centrer reads the stored mode and resolution and passes
 * them to coin_fenetre_centree, which only computes a corner and moves nothing itself. Without a
 * corner the dialog stays where it is.
 */
#include "fenetre_travail.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "traduction.h"
#include "valeurs_donnees.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace {

// The mode is stored as the label of the configuration's choice, mnemonic included.
bool est_mode(const QString &mode, const char *libelle_source)
{
    return QString(mode).remove(QLatin1Char('&')) == traduire(libelle_source).remove(QLatin1Char('&'));
}

} // namespace

std::optional<QPoint> coin_fenetre_centree(const QString &mode, const QString &resolution_bureau,
                                           const QRect &disponible, const QSize &cadre)
{
    QRect rectangle(QPoint(0, 0), cadre);
    if (est_mode(mode, N_("Résolution programmée"))) {
        if (disponible.isEmpty())
            return std::nullopt;
        rectangle.moveCenter(disponible.center());
        return rectangle.topLeft();
    }
    if (est_mode(mode, N_("Résolution au choix"))) {
        const auto bureau = analyser_taille_ecran(resolution_bureau);
        if (!bureau)
            return std::nullopt;
        // A stored 1366x768 gives the centre (683, 384); a frame of 400x300 then gets its corner
        // at (484, 235).
        rectangle.moveCenter(QPoint(bureau->width() / 2, bureau->height() / 2));
        return rectangle.topLeft();
    }
    return std::nullopt;
}

void FenetreTravail::reject()
{
    arreter_travail();
    QDialog::reject();
}

void FenetreTravail::closeEvent(QCloseEvent *event)
{
    arreter_travail();
    QDialog::closeEvent(event);
}

void FenetreTravail::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window, and must not move a dialog the user has placed. The flag does the same for later
    // shows by the program.
    if (!deja_montree && !event->spontaneous()) {
        deja_montree = true;
        centrer();
    }
}

void FenetreTravail::centrer()
{
    type_de_resolution =
        lire_texte(QLatin1String(cle::type_de_resolution_fenetre_principale)).value_or(QString());
    const QScreen *ecran = QGuiApplication::primaryScreen();
    const auto coin = coin_fenetre_centree(
        type_de_resolution, lire_premiere_ligne(QLatin1String(cle::resolution_desktop)).value_or(QString()),
        ecran ? ecran->availableGeometry() : QRect(), frameGeometry().size());
    if (coin)
        move(*coin);
}
