#pragma once

#include "actions_mur.h"
#include "aimantation.h"
#include "capter_commandes_tolvani.h"
#include "capture_oeuvres_chargees_tolvani.h"
#include "capture_oeuvres_supprimees_tolvani.h"
#include "etat_mur.h"
#include "mesures_mur.h"
#include "registre_oeuvres.h"

#include <QByteArray>
#include <QColor>
#include <QGraphicsView>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSizeF>
#include <QString>
#include <QTransform>

#include <memory>
#include <optional>

class ChangementExposition;
class Exposition;
struct MesuresMur;
struct MurExposition;
class MaScene;
class RegleMur;
enum class Alignement;
struct Disposition;

// A wall photograph made ready off the interface thread: read, and gone
// through its JPEG working form, as the wall view shows it.
struct MurPrepare
{
    QString identifiant;
    QImage photo;
    QByteArray jpeg;
    QImage affichee;
};
// Reads and prepares a built-in wall ("mur_001"...), from any thread;
// nothing for another name or an unreadable picture.
std::optional<MurPrepare> preparer_mur(const QString &identifiant);
class MonGraphiquePixmapItemOeuvre;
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
    // The wheel zooms between these scales (screen pixels per wall pixel):
    // beyond, the wall shows nothing more and drawing it only costs.
    static constexpr double zoom_minimal = 0.1;
    static constexpr double zoom_maximal = 4.0;
    // The guides the view draws over the wall, never captured: the eye line,
    // and the guide a dragged selection snaps to.
    static inline const QColor couleur_ligne_des_yeux{255, 196, 64};
    static inline const QColor couleur_guide{255, 72, 200};

    // Reads the screen keys the main window wrote, sizes itself and shows the start logo.
    explicit MonGraphiqueVueMur(QWidget *parent = nullptr);
    // The scene goes first: its items' shadow effects still talk to the view.
    ~MonGraphiqueVueMur() override;

    MaScene *scene_mur() const { return scene_expo; }
    // The exhibition the wall shows: its history follows the view's changes
    // (see historique_mur.h) and the view follows its undos.
    Exposition &exposition() const { return *modele; }

    // The next afficher_mur() of this wall takes it as prepared instead of
    // reading and converting the photograph itself (an opening prepares its
    // wall in its worker).
    void retenir_mur_prepare(std::optional<MurPrepare> mur) { mur_prepare = std::move(mur); }

    // Fixes the view's size for the screen (see taille_vue_mur()).
    void affichage_placement_resolution(int res_x, int res_y, int espac_dispo_x, int espac_dispo_y);
    void affichage_du_logo();

    // The stored wall identifier, or the resource path of "mur_001.jpg" (which
    // is no identifier) when none is stored.
    QString recup_choix_mur();
    // The photograph of the chosen wall; wall 1 (recorded as the choice) when
    // the choice gives nothing usable. A null image when even wall 1 is missing.
    QImage recup_image_mur();

    // First non-empty line of the folder setting of this key (first form; the
    // reader finds it in the fallback directory too); nothing when none is found.
    std::optional<QString> repertoire_chemin_configuration(const QString &chem_tempo_1) const;

    // The identity of an item of this view: its class name and a mark never
    // reused while the view lives. Given on first use.
    QString identite_item(QGraphicsItem *item);

    // Artworks: hanging, register, selection, treatment, deletion.
    void afficher_image_oeuvre();
    // Hangs this picture as the artwork chosen in the loading tab, at its
    // real size in centimetres (taille_par_defaut() of the picture when none
    // is given), at the first free place on the eye line (see place_libre.h),
    // and selects it alone.
    bool widget_image_oeuvre(const QString &image, std::optional<QSizeF> taille_cm = std::nullopt);
    // Registers the last hung item as coming from this original.
    void pre_selection_oeuvre(const QString &chemin_original);
    // Replaces the first selected artwork by its treated copy, its picture
    // where it was (same position, rotation, scale and z-value), the frame or
    // border growing around it; other selected items stay. With no artwork
    // selected, only says so in the status bar.
    void traitement_de_l_oeuvre();
    void supprimer_image_oeuvre();
    // Whether anything but the wall photograph (or the start logo) is on the scene.
    bool mur_garni() const;
    // The wall photograph as shown (or the start logo); null before either.
    QImage image_du_fond() const;
    // The intermediate size artwork images are shrunk to; nothing when its setting is malformed.
    std::optional<int> taille_intermediaire() const;

    // Panels and texts, added beside the artwork hung last at label height
    // (see place_libre.h) and selected alone, and
    // decorations, standing on its floor line at their real height (see
    // pose_decoration.h), from the settings stored at that moment (see
    // elements_mur.h). They are never registered as artworks.
    void fonction_panneau();
    void fonction_texte();
    void fonction_ajout_image_alpha_map();

    // Item operations on the current selection.
    bool ombrage_oeuvre(QGraphicsItem *item);
    void relever_item();
    void rabaisser_item();
    void tourner_vers_la_droite();
    void tourner_vers_la_gauche();
    void redimensionner_selection(int valeur);

    // Arrangements of the selection (see disposition.h), each one step of
    // the history; false, the reason in the status bar, when nothing moved.
    bool centrer_sur_ligne_des_yeux();
    bool aligner_selection(Alignement sorte);
    bool repartir_egalement();
    bool repartir_avec_ecart(double ecart_cm);
    // Pushes a step built from the model (a value typed in a field) on its
    // history: the items follow, as on an undo. Nothing for an empty step.
    bool appliquer_changement(std::unique_ptr<ChangementExposition> commande);

    // The wall capture and the exports made from it.
    void image_de_l_exposition();
    void sauvegarder_image_entiere_expo();
    void sauvegarder_gif_anime();

    // Whether the wall is shown (not the start logo).
    bool mur_montre() const { return !logo_affiche && !mur_affiche.isEmpty(); }
    // The measures of the wall shown: the model's, unless the model has not
    // taken that wall yet (a view without its history).
    MesuresMur mesures_affichees() const;
    // The eye line's height above the floor, read from its setting each time.
    int hauteur_ligne_des_yeux_cm() const;
    // The rulers and the eye line, drawn by the view only: the capture and
    // the exports never hold them. Shown by default.
    void montrer_guides(bool montres);
    bool guides_montres() const { return guides_visibles; }
    // The guide holding the dragged selection, while a drag lasts.
    const Aimantation &aimantation_du_glissement() const { return aimantation_courante; }
    bool glissement_en_cours() const { return glissement_actif; }

    const QVector<TripletRegistre> &registre() const { return liste_fondu_images_et_pixmap; }
    MonGraphiquePixmapItemOeuvre *dernier_item() const { return item_pixmap; }
    const QStringList &oeuvres_chargees() const { return capter_oeuvres_chargees.liste(); }
    const QStringList &oeuvres_supprimees() const { return capter_oeuvres_supprimees.liste(); }
    // The wall shown ("mur_001"...), empty while the start logo is.
    const QString &mur_affiche_actuel() const { return mur_affiche; }
    // The catalogue picture the decoration working image was last copied from.
    void definir_ressource_decoration(const QString &nom) { ressource_decoration = nom; }

    friend EtatMur etat_du_mur(MonGraphiqueVueMur &vue);
    friend void restaurer_etat_mur(MonGraphiqueVueMur &vue, const EtatMur &etat);
    friend class SuiviExposition;

Q_SIGNALS:
    // After each change the user made to the wall: hanging, treating,
    // deleting, adding, moving, turning, scaling, stacking, another wall.
    void mur_modifie();
    // The same change, named for the undo history.
    void action_sur_mur(ActionMur action);
    // A description was put back (an opened file, an undo): the wall shown,
    // "mur_001"..., empty for the start logo.
    void mur_restaure(const QString &mur);

public Q_SLOTS:
    void toggleDragMode();
    // Empties the scene and shows the chosen wall fitted in the view.
    void afficher_mur();
    // The user's change of wall: the chosen wall shown, told as a change.
    void changer_de_mur();
    // Keeps the items selected at the last selection change.
    virtual void selection_changee();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // While items are dragged: the snapping to guides (not with Alt held)
    // and the read-outs of gaps and height.
    void mouseMoveEvent(QMouseEvent *event) override;
    void drawForeground(QPainter *painter, const QRectF &rect) override;
    void wheelEvent(QWheelEvent *event) override;
    // From the keyboard: Tab and Shift+Tab (or Page Down and Page Up) select
    // the next or previous item on the wall, going round, Ctrl+A selects them
    // all, the arrows move the selection by 1 cm of the wall (10 with Shift),
    // Delete takes it off the wall as the minus button does.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    // The viewport's size changes with the style's frame (the style is set
    // after the view is built): the start logo is placed again.
    void resizeEvent(QResizeEvent *event) override;

    // Writes the wall capture to the data directory; the rendered picture.
    QImage capture_du_mur();

    MaScene *scene_expo = nullptr;
    Exposition *modele = nullptr;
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

    // Artwork register (see registre_oeuvres.h). Items are remembered by
    // identity: a wall display destroys them, the register stays.
    MonGraphiquePixmapItemOeuvre *item_pixmap = nullptr;
    QStringList liste_pre_collecte_images_oeuvres;
    QStringList liste_images_oeuvres;
    QStringList liste_collecte_item_pixmap;
    QVector<TripletRegistre> liste_fondu_images_et_pixmap;
    QStringList item_oeuvre_supprime;
    IdentitesItems identites;

    // The last paths chosen for the exhibition image and the GIF.
    QString enregistrer_fichier_image_exposition;
    QString enregistrer_fichier_gif_anime;

    QString lecture_choix_mur;
    QString image_du_mur;
    QImage img_mur;
    std::optional<MurPrepare> mur_prepare;

private:
    // Hangs an artwork item of this pixmap at position, shadowed by the
    // phase 2 settings, and registers it as coming from chemin_original.
    // Nothing when the shadow cannot be read.
    MonGraphiquePixmapItemOeuvre *accrocher_oeuvre(const QPixmap &pixmap, const QPointF &position,
                                                   const QString &ligne_journal,
                                                   const DetailsElement &details,
                                                   const QString &chemin_original);
    // The original the register holds for the item of this identity; nothing when it has none.
    std::optional<QString> original_de(const QString &identite) const;
    // Writes the working image and the index key for the registered artwork
    // of this identity; false when it has no register entry or its source is unusable.
    bool preparer_image_de_travail(const QString &identite);
    // Writes the intermediate-size picture kept with the item of this
    // identity; false when it has none.
    bool ecrire_image_intermediaire(const QString &identite, const QString &chemin);
    // The first selected item that is a registered artwork.
    MonGraphiquePixmapItemOeuvre *oeuvre_selectionnee();
    // The artwork whose plain picture the working image holds; empty once treated.
    QString identite_image_de_travail;
    QString mur_affiche;
    QString mur_de_l_image; // the identifier of image_du_mur
    QString ressource_decoration;
    // Positions of the selection when a press began, to tell a drag from a click.
    QList<QPair<QGraphicsItem *, QPointF>> positions_a_l_appui;

    // The model's current wall as the view shows it, where new items are placed.
    MurExposition mur_pour_placement() const;
    // Puts a new panel or text of this local size where place_nouveau_cartel() says.
    void placer_cartel(QGraphicsItem *item, const QSizeF &taille_locale);
    // Selects this new item alone, as the phase pages then show it.
    void selectionner_seul(QGraphicsItem *item);
    // Tells both signals of a change the user made.
    void signaler_modification(ActionMur action);
    // Pushes the arrangement on the model's history: the items follow it.
    bool appliquer_disposition(ActionMur action, const Disposition &disposition);
    QStringList identites_selectionnees();
    void effacer_choix_mur_precedent();
    void ajuster_viewport();
    // Scales and centres the start logo in the viewport as it is now.
    void placer_logo();
    QPixmap logo;
    bool logo_affiche = false;

    // The rulers in the view's margins, shown with the wall only.
    RegleMur *regle_haut = nullptr;
    RegleMur *regle_gauche = nullptr;
    bool guides_visibles = true;
    // The transformation the rulers last showed: they follow its changes.
    QTransform transformation_des_regles;
    void disposer_regles();
    // The drag under way: the box around the moved selection (wall pixels)
    // and the guide holding it.
    bool glissement_actif = false;
    QRectF boite_glissee;
    Aimantation aimantation_courante;
    void suivre_glissement(bool sans_aimantation);
    void finir_glissement();
    void dessiner_guides(QPainter &peintre, const QTransform &vers_ecran);
};
