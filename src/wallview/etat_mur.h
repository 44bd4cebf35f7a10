#pragma once

#include "description_exposition.h"

#include <optional>

class QGraphicsItem;

// The item data slots of the wall view: identity and details.
inline constexpr int role_identite_item = 0x746f6c;
inline constexpr int role_details_item = 0x746f6d;

// The details kept on an item; nothing for an item the wall view did not make.
std::optional<DetailsElement> details_element(const QGraphicsItem *item);
void definir_details_element(QGraphicsItem *item, const DetailsElement &details);

class MonGraphiqueVueMur;
// The wall view's description now.
EtatMur etat_du_mur(MonGraphiqueVueMur &vue);
// Puts the description back into the view: the wall, every item in order,
// the register and the lists; the selection is cleared. Writes the lists'
// data files as any change of them does.
void restaurer_etat_mur(MonGraphiqueVueMur &vue, const EtatMur &etat);
