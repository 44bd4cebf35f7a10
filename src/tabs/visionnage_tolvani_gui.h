#pragma once

#include "capter_commandes_tolvani.h"

#include <QDateTime>
#include <QPixmap>
#include <QWidget>

class QGraphicsPixmapItem;
class QGraphicsScene;
class QGraphicsView;
class QLineEdit;
class QTimer;
class PushButtonIconeGauche;

// The viewer tab: the wall capture at full resolution with zoom and pan,
// refreshed every second, and the path of the last saved exhibition image.
class Visionnage final : public QWidget
{
    Q_OBJECT
public:
    explicit Visionnage(QWidget *parent = nullptr);

    static constexpr int temps_de_latence_vision = 1000;

    QGraphicsView *vue() const { return m_vue; }
    QLineEdit *ligne_chemin() const { return m_chemin; }

public Q_SLOTS:
    void afficher();
    void afficher_zoom_avant();
    void afficher_zoom_arriere();
    void afficher_zoom_taille_defaut();
    void afficher_taille_adaptee();
    void direction_onglet_conception_exportation();
    void toggleDragMode();

Q_SIGNALS:
    void customSignal_onglet_retour_conception_exportation(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Shown (its tab chosen, after "Visuel" for one): the capture as it is
    // now, read again whatever its date says, not at the next refresh.
    void showEvent(QShowEvent *event) override;

private:
    QGraphicsPixmapItem *travail_affichage();
    QPixmap image_a_montrer();
    void ajouter_par_bouton(const char *ligne_journal);
    // Until the user sets a zoom, a picture larger than the view is shown whole.
    void ajuster_si_pas_de_zoom_choisi();
    bool m_zoom_choisi = false;

    CapterCommandesTolVani capter_commandes_tolvani;
    QGraphicsScene *m_scene;
    QGraphicsView *m_vue;
    QLineEdit *m_chemin;
    QTimer *m_minuterie;

    // The picture is decoded again only when its file changed.
    QString m_fichier_en_cache;
    QDateTime m_date_en_cache;
    qint64 m_taille_en_cache = -1;
    QPixmap m_image_en_cache;
};
