#pragma once

#include <QObject>

// Whether the exhibition has changes not yet saved. The wall's changes set
// it, a save or an opening clears it; an undo history may drive it instead
// (its clean state).
class SuiviModifications final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool modifie() const { return m_modifie; }
    void definir_modifie(bool modifie)
    {
        if (modifie == m_modifie)
            return;
        m_modifie = modifie;
        Q_EMIT modification_changee(modifie);
    }

Q_SIGNALS:
    void modification_changee(bool modifie);

private:
    bool m_modifie = false;
};
