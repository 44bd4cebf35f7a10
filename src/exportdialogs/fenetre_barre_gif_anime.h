#pragma once

#include "fenetre_travail.h"

#include <QString>

#include <optional>

class GifAnimeThread;
class PushButtonIconeGauche;
class QLabel;
class QLineEdit;
class QMovie;
class QProgressBar;
class QPushButton;

// The animated GIF dialog of the wall view: launches the worker that makes the
// GIF from the wall capture, then shows where it went and lets the user play
// it, or says why it could not be made. Constructing it runs it modally: the
// constructor returns once it has been closed. One dialog makes at most one GIF.
class Fenetre_barre_Gif_Anime final : public FenetreTravail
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

protected:
    void arreter_travail() override;

private:
    void memoriser_echec(const QString &raison);

    QString enregistrer_fichier_gif_anime;
    // The reason the last run gave for failing; nothing when it did not fail.
    std::optional<QString> raison_echec;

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
