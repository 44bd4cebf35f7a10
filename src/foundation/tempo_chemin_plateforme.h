#pragma once

#include <QString>

// The platforms whose data-file conventions differ. The naming and resolving
// logic takes the platform as a parameter so that every form can be tested
// on any machine; callers leave it at the running one.
enum class Plateforme { Windows, Linux, MacOS };

Plateforme plateforme_courante();

// Resolves the per-user data directory. It never creates it. Empty on Linux
// and macOS when HOME is unset.
class Chemin_Rep_Tempo final
{
public:
    explicit Chemin_Rep_Tempo(Plateforme plateforme = plateforme_courante());
    QString chemin_tempo() const { return m_chemin; }

private:
    QString m_chemin;
};

// The process's current working directory, the fallback for every data file.
QString repertoire_secours();
