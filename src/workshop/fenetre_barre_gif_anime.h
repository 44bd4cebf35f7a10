#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class GifAnimeThread;
class PushButtonIconeGauche;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QMovie;
class QProgressBar;
class QPushButton;
class QShowEvent;

// Where the top-left corner of a window frame of size `cadre` goes so that the
// frame is centred as the stored resolution mode asks: "Résolution programmée"
// centres it on the available desktop area `disponible`; "Résolution au
// choix" centres it on half the stored desktop resolution ("1366x768", halves
// rounded down). Nothing (the window stays where it is) for any other mode or
// an unreadable resolution. Centres are those of QRect::center().
std::optional<QPoint> coin_fenetre_centree(const QString &mode, const QString &resolution_bureau,
                                           const QRect &disponible, const QSize &cadre);

// The animated GIF dialog of the wall view: launches the worker that makes the
// GIF from the wall capture, then shows where it went and lets the user play
// it, or says why it could not be made. Constructing it runs it modally: the
// constructor returns once it has been closed. One dialog makes at most one GIF.
class Fenetre_barre_Gif_Anime final : public QDialog
{
    Q_OBJECT

public:
    explicit Fenetre_barre_Gif_Anime(QWidget *parent = nullptr);
    // Stops a run still going and waits for it.
    ~Fenetre_barre_Gif_Anime() override;

public Q_SLOTS:
    void lancement(bool coche = false);
    // The end of a run; fin_anormale when it was stopped.
    void stop(bool fin_anormale);
    void fonction_jouer_gif_anime();
    void fonction_stop_gif_anime();
    // Escape goes through here without a close event: the run stops as on closing.
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The frame is known only once the window exists: centred again then.
    void showEvent(QShowEvent *event) override;

private:
    void centrer();
    void arreter_travail();
    void memoriser_echec(const QString &raison);

    QString enregistrer_fichier_gif_anime;
    QString type_de_resolution;
    // The reason the last run gave for failing; nothing when it did not fail.
    std::optional<QString> raison_echec;
    bool deja_montree = false;

    PushButtonIconeGauche *depart = nullptr;
    QProgressBar *progress = nullptr;
    QLabel *label_vision_gif_anime = nullptr;
    QPushButton *bout_play_gif_anime = nullptr;
    QPushButton *bout_stop_gif_anime = nullptr;
    QLabel *label_chemin_d_enregistrement = nullptr;
    QLineEdit *ligne_chem_enregistr_anim_gif = nullptr;
    PushButtonIconeGauche *bouton_fermer = nullptr;

    GifAnimeThread *calcul_thread_gif_anime = nullptr;
    QMovie *animation_gif = nullptr;
};
