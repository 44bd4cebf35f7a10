#pragma once

#include "travaux_en_cours.h"

#include <QString>
#include <QStringList>

#include <memory>

// Running an outside program: an argument list (never a shell), its own
// working directory, a time limit and cancellation. Any thread may run one;
// the call returns when the program has ended, was stopped or failed.

struct CommandeExterne
{
    QString programme;
    QStringList arguments;
    // Required: the process-wide current directory is never used.
    QString repertoire_travail;
    int delai_ms = 120'000;
};

struct ResultatProcessus
{
    enum class Etat {
        Termine,      // ran to its end; see code_sortie
        NonDemarre,   // missing, not executable, no working directory
        DelaiDepasse, // stopped after delai_ms
        Annule,       // stopped on request
        Plante,       // ended by a signal
    };
    Etat etat = Etat::NonDemarre;
    int code_sortie = -1;
    // The last lines the program wrote on its standard error.
    QString dernieres_lignes_erreur;
    // The beginning of what it wrote on its standard output (sortie_gardee_octets at most).
    QString sortie_standard;

    bool reussi() const { return etat == Etat::Termine && code_sortie == 0; }
    // The failure in French for the user, naming the program; empty on success.
    QString raison(const QString &nom_programme) const;
};

// The seam: tests install their own runner.
class LanceurProcessus
{
public:
    virtual ~LanceurProcessus() = default;
    // Stops the program (terminate, then kill after a short grace) as soon as
    // annulation is set.
    virtual ResultatProcessus executer(const CommandeExterne &commande,
                                       const std::shared_ptr<JetonAnnulation> &annulation) = 0;
};

// The runner in use: QProcess unless a test installed another.
LanceurProcessus &lanceur_processus();
// nullptr puts the standard runner back; the caller keeps ownership.
void installer_lanceur_processus(LanceurProcessus *lanceur);

// How long a stopped program gets to end after it was asked to, before it is killed.
inline constexpr int grace_arret_ms = 2000;
// How many lines of standard error a result keeps.
inline constexpr int lignes_erreur_gardees = 5;
// How much of standard output a result keeps: enough for a version line,
// never the whole output of a talkative program.
inline constexpr int sortie_gardee_octets = 4096;
