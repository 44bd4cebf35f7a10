#pragma once

#include "description_exposition.h"
#include "mesures_mur.h"
#include "pile_commandes.h"
#include "pose_element.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>
#include <vector>

// Where an element stands on its wall: its centre in centimetres from the
// wall's left edge (x, to the right) and from the floor line (y, upwards),
// its scale (the shown size over the element's own size: see taille_en_cm)
// and its turn in degrees (clockwise, as on screen).
struct PoseElement
{
    QPointF centre;
    qreal echelle = 1;
    qreal rotation = 0;
    bool operator==(const PoseElement &autre) const
    {
        return centre == autre.centre && echelle == autre.echelle && rotation == autre.rotation;
    }
    bool operator!=(const PoseElement &autre) const { return !(*this == autre); }
};

// The same pose, the centre within a hundred-thousandth of a millimetre
// (what going to pixels and back may leave).
bool memes_poses(const PoseElement &a, const PoseElement &b);

// One thing on a wall. What its kind needs: artworks their original, the
// intermediate picture, the treatment and its settings, the register index;
// panels their type, colour, outline and rounding; texts their content,
// font and colour; decorations their resource name (see DetailsElement).
struct ElementExposition
{
    QString identite;
    DetailsElement details;
    PoseElement pose;
    // Stacking: a higher z is drawn above; among equal z, later elements of
    // the wall's list are.
    qreal z = 0;
    OmbreElement ombre;
    // Artworks and decorations: the picture shown, and the bytes it was read
    // from when it came from a file (saved again as they are).
    QImage image;
    QByteArray png_image;
    QString chemin_original;
    int index_registre = -1;
    QString contenu;
    QFont police;
    QColor couleur_texte;
    // The placement in wall pixels the pose was taken from, while the pose
    // and the wall's measures are still those: putting the element back
    // puts its item on the very same pixels (a round trip through
    // centimetres may differ in the last bits, which the painter shows).
    struct PlacementVue
    {
        PoseElement pose;
        MesuresMur mesures;
        PoseItem item;
    };
    std::optional<PlacementVue> placement_vue;
};

// Equal elements: same values, same pictures (by content).
bool memes_elements(const ElementExposition &a, const ElementExposition &b);

// The element a description's entry stands for, on a wall of these measures, and back.
ElementExposition element_depuis_description(const MesuresMur &mesures, const ElementMur &element);
ElementMur description_depuis_element(const MesuresMur &mesures, const ElementExposition &element);

struct MurExposition
{
    // "mur_001"...; empty while no wall is chosen (the start logo).
    QString identifiant;
    MesuresMur mesures;
    // Bottom to top, as drawn.
    QVector<ElementExposition> elements;
};

// The wall a description's elements stand on, on a wall of these measures.
MurExposition mur_depuis_etat(const EtatMur &etat, const MesuresMur &mesures);

// The artwork register and the lists built beside it, as the data files and
// the catalogue use them (see registre_oeuvres.h).
struct RegistreExposition
{
    QStringList pre_collecte;
    QStringList images_oeuvres;
    QStringList identites_collectees;
    QVector<TripletRegistre> registre;
    QStringList identites_supprimees;
    bool cadre_en_attente = false;
    bool sous_verre_en_attente = false;
    QStringList oeuvres_chargees;
    QStringList oeuvres_supprimees;
    bool operator==(const RegistreExposition &autre) const;
    bool operator!=(const RegistreExposition &autre) const { return !(*this == autre); }
};

// The register a description holds.
RegistreExposition registre_de(const EtatMur &etat);

// The exhibition: its walls and everything on them, in centimetres, and the
// history of its changes. Every change goes through a command on its pile;
// views follow the signals.
class Exposition final : public QObject
{
    Q_OBJECT
public:
    static constexpr int nombre_etapes = 100;

    explicit Exposition(QObject *parent = nullptr);
    ~Exposition() override;

    const std::vector<MurExposition> &murs() const { return liste_murs; }
    // The wall shown and worked on (always one for now).
    int index_mur_courant() const { return index_courant; }
    const MurExposition &mur_courant() const { return liste_murs[index_courant]; }
    const RegistreExposition &registre() const { return registre_oeuvres; }
    quint64 prochaine_identite() const { return prochain_numero; }

    // The element of this identity on any wall; nothing when there is none.
    const ElementExposition *element(const QString &identite) const;
    // Its wall and its place in that wall's list; nothing when absent.
    std::optional<QPair<int, int>> place(const QString &identite) const;

    // The identity the next new element takes ("MonGraphiquePixmapItemOeuvre_12"...):
    // the prefix and a mark no element of this exhibition had. Adding the
    // element (commande_ajout, commande_traitement) moves the mark on.
    QString identite_suivante(const QString &prefixe) const;

    PileCommandes &pile() { return *pile_commandes; }

    // The description of the current wall in wall pixels, as the exhibition
    // file and the wall view read it; and the exhibition it describes (the
    // history starts again). The local sizes of texts come from their font.
    EtatMur etat() const;
    void charger(const EtatMur &etat);

    // What commands change. Each tells what it changed by a signal; nothing
    // else should call them.
    void inserer_element(int mur, int rang, const ElementExposition &element);
    void retirer_element(const QString &identite);
    void remplacer_element(const ElementExposition &element);
    void definir_registre(const RegistreExposition &registre);
    void definir_mur(int index, const QString &identifiant, const MesuresMur &mesures);
    void definir_prochaine_identite(quint64 numero) { prochain_numero = numero; }

Q_SIGNALS:
    void element_ajoute(const QString &identite);
    void element_retire(const QString &identite);
    void element_modifie(const QString &identite);
    void registre_modifie();
    // The wall's picture changed (another wall chosen).
    void mur_modifie(int index);
    // Everything was replaced (an exhibition loaded).
    void reinitialisee();

private:
    std::vector<MurExposition> liste_murs;
    int index_courant = 0;
    RegistreExposition registre_oeuvres;
    quint64 prochain_numero = 1;
    PileCommandes *pile_commandes;
};
