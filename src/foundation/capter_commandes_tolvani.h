#pragma once

#include <QString>
#include <QStringList>

// The action journal. Every holder appends to one list shared by the whole
// process (the GIF worker thread too); one lock covers appending and writing.
class CapterCommandesTolVani final
{
public:
    void liste_capter_commandes(const QString &item);
    // Writes the whole journal to its data file, replacing it.
    bool liste_ecrire_commandes();

    // Appends one entry and writes the journal at once, as every caller does.
    void journaliser(const QString &item);

    // The journal as it stands, concatenated.
    static QString contenu();
};
