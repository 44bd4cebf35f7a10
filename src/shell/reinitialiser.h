#pragma once

#include <QWidget>

class PushButtonIconeGauche;

// The configuration page that empties the data directory and restarts the
// program, which then starts as on a first run (Linux and macOS only).
class Reinitialiser final : public QWidget
{
    Q_OBJECT
public:
    explicit Reinitialiser(QWidget *parent = nullptr);

public Q_SLOTS:
    // True when the data directory could be emptied (some files may stay):
    // the restart follows only then.
    bool supprimer_et_reinitialiser();

private:
    PushButtonIconeGauche *bouton_reinitialiser = nullptr;
};
