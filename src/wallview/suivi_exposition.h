#pragma once

#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QString>

class Exposition;
class MonGraphiqueVueMur;
class QGraphicsItem;

// Keeps the wall view's items on the exhibition model: when an undo or a
// redo changes the model, only the items of the elements it changed are
// made, changed or removed; the wall itself is shown again only when the
// change chose another wall. While the view itself reports a change it
// already shows, following is suspended.
class SuiviExposition final : public QObject
{
    Q_OBJECT
public:
    SuiviExposition(MonGraphiqueVueMur &vue, Exposition &exposition, QObject *parent = nullptr);

    void suspendre(bool suspendu) { this->suspendu = suspendu; }
    // What the view keeps beside its items once a step was replayed: the
    // last hung artwork, the cleared selection, the redrawn viewport.
    void terminer_rejeu();

    // Items made, changed or removed since the view was built: what tests count.
    quint64 nombre_mises_a_jour_items() const { return mises_a_jour; }

private:
    void element_ajoute(const QString &identite);
    void element_retire(const QString &identite);
    void element_modifie(const QString &identite);
    void registre_modifie();
    void mur_modifie(int index);

    // The item of an element, through an index of the items made once per
    // replay (a replay may make thousands of items: looking each up in the
    // scene would grow with the square of the wall).
    QGraphicsItem *item_de(const QString &identite);
    // Puts the item of the element of this identity in its place among the
    // items, after the item of the element below it in the model.
    void ranger(QGraphicsItem *item, const QString &identite);

    MonGraphiqueVueMur &vue;
    Exposition &exposition;
    bool suspendu = false;
    quint64 mises_a_jour = 0;
    // Items showing one picture share one pixmap, as when a wall is put back.
    QHash<qint64, QPixmap> pixmaps;
    QHash<QString, QGraphicsItem *> index_items;
    bool index_valide = false;
};
