#pragma once

#include "description_exposition.h"

#include <QHash>
#include <QPixmap>

#include <optional>

class QGraphicsItem;

// The item data slots of the wall view: identity and details.
inline constexpr int role_identite_item = 0x746f6c;
inline constexpr int role_details_item = 0x746f6d;

// The details kept on an item; nothing for an item the wall view did not make.
std::optional<DetailsElement> details_element(const QGraphicsItem *item);
void definir_details_element(QGraphicsItem *item, const DetailsElement &details);

// The item an element describes, not yet on a scene; nothing for a panel of
// unknown type. Items showing the same picture share one pixmap of pixmaps.
QGraphicsItem *creer_item(const ElementMur &element, QHash<qint64, QPixmap> &pixmaps);
// The drop shadow an item has, and setting one (nothing when it has none).
OmbreElement ombre_de(const QGraphicsItem *item);
void poser_ombre(QGraphicsItem *item, const OmbreElement &ombre);
// The mark of an identity ("MonGraphiquePixmapItemOeuvre_12" gives 12).
quint64 numero_identite(const QString &identite);

class MonGraphiqueVueMur;
// The wall view's description now.
EtatMur etat_du_mur(MonGraphiqueVueMur &vue);
// Puts the description back into the view: the wall, every item in order,
// the register and the lists; the selection is cleared. Writes the lists'
// data files as any change of them does. The view's exhibition becomes the
// one described, with a history of its own.
void restaurer_etat_mur(MonGraphiqueVueMur &vue, const EtatMur &etat);
