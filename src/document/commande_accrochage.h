#pragma once

#include "accrochage_oeuvre.h"
#include "commandes_exposition.h"

#include <QString>

#include <memory>

// Gives an artwork another hanging, one step of the history. Empty (vide())
// when the identity names no artwork or the hanging is already that one.
std::unique_ptr<ChangementExposition> commande_accrochage(const Exposition &exposition,
                                                          const QString &identite,
                                                          const AccrochageOeuvre &accrochage);

// The line the action journal gets for that change.
QString ligne_journal_accrochage(const AccrochageOeuvre &accrochage);
