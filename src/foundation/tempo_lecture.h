#pragma once

#include "tempo_chemin_plateforme.h"

#include <QString>
#include <QStringList>

// Chooses a key's file on construction; affichage() reads its lines.
class Tempo_lecture final
{
public:
    Tempo_lecture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
                  const QString &nom_recherche_1, const QString &nom_recherche_2,
                  Plateforme plateforme = plateforme_courante());

    // The chosen file's lines in order, each keeping its line feed; the last
    // one has none when the text does not end with one. Empty when the read fails.
    QStringList affichage();
    // False when neither directory gave a readable file (set by affichage()).
    bool reussi() const { return m_reussi; }
    QString nom_choisi() const { return m_nom_choisi; }

private:
    QString m_rep_1;
    QString m_rep_2;
    QString m_nom_choisi;
    Plateforme m_plateforme;
    bool m_reussi = false;
};

// Splits a text into lines that keep their line feeds.
QStringList decouper_lignes(const QString &texte);
