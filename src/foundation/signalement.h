#pragma once

#include "resultat.h"

#include <QObject>
#include <QString>

// Where a failure the user must know about is reported. Any thread may call
// signaler_echec(): the journal gets one "(* Info)" line and the main window,
// connected to echec(), shows the reason in its status bar.
class Signalement final : public QObject
{
    Q_OBJECT
public:
    static Signalement &instance();

Q_SIGNALS:
    void echec(const QString &raison);

private:
    Signalement() = default;
};

void signaler_echec(const QString &raison);

// Reports the failure of a result, if it is one, and hands the result back.
Resultat signaler_si_echec(Resultat resultat);

// Writes a data key whose loss the user would notice, and reports a failure.
bool ecrire_donnee_signalee(const char *cle, const QString &valeur);
