#pragma once

#include "capter_commandes_tolvani.h"
#include "capture_oeuvres_chargees_tolvani.h"
#include "capture_oeuvres_supprimees_tolvani.h"

#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class MaScene;
class QGraphicsItem;

// The wall view of the workshop: the chosen wall photograph, everything hung
// on it, and the mouse navigation (Shift + left drag pans, the wheel zooms
// about the pointer). Scene units are wall photograph pixels, the wall sitting
// unscaled at (0, 0).
//
// Operations on the hung items are further methods of this class; each reads
// its settings from the data directory when it runs and acts on the current
// selection.
class MonGraphiqueVueMur : public QGraphicsView
{
    Q_OBJECT
public:
    static inline const QColor backgroundcolor{100, 100, 100};

    // Reads the screen keys the main window wrote, sizes itself and shows the start logo.
    explicit MonGraphiqueVueMur(QWidget *parent = nullptr);

    MaScene *scene_mur() const { return scene_expo; }

    // Fixes the view's size for the screen (see taille_vue_mur()).
    void affichage_placement_resolution(int res_x, int res_y, int espac_dispo_x, int espac_dispo_y);
    void affichage_du_logo();

    // The stored wall identifier, or the resource path of "mur_001.jpg" (which
    // is no identifier) when none is stored.
    QString recup_choix_mur();
    // The photograph of the chosen wall; wall 1 (recorded as the choice) when
    // the choice gives nothing usable. A null image when even wall 1 is missing.
    QImage recup_image_mur();

    // First non-empty line of a folder setting of the data directory, looked
    // up by its key's two forms; nothing when none is found.
    std::optional<QString> repertoire_chemin_configuration(const QString &chem_tempo_1,
                                                           const QString &chem_tempo_2) const;

public Q_SLOTS:
    void toggleDragMode();
    // Empties the scene and shows the chosen wall fitted in the view. The
    // argument (a button's checked state) is ignored.
    void afficher_mur(bool images = false);
    // Keeps the items selected at the last selection change.
    virtual void selection_changee();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

    // Applies a zoom factor keeping the scene point at position_vue (viewport
    // coordinates) under it.
    void zoomer_autour(const QPointF &position_vue, double facteur);

    MaScene *scene_expo = nullptr;
    QList<QGraphicsItem *> selection_courante;

    CapterCommandesTolVani capter_commandes_tolvani;
    CapterToutesOeuvresChargees capter_oeuvres_chargees;
    CapterToutesOeuvresSupprimees capter_oeuvres_supprimees;
    int drapeau_cadre_noir_classique = 0;
    int drapeau_sous_verre_avec_bordure = 0;

    QString chemin_tempo_system_exploit;
    int resolution_x = 0;
    int resolution_y = 0;
    int espace_dispo_x = 0;
    int espace_dispo_y = 0;

    QString lecture_choix_mur;
    QString image_du_mur;
    QImage img_mur;

private:
    void effacer_choix_mur_precedent();
    void ajuster_viewport();
};
