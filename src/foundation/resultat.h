#pragma once

#include <QString>

// The outcome of an operation that can fail: success, or a failure with a
// French reason meant for the user.
class [[nodiscard]] Resultat final
{
public:
    static Resultat succes() { return Resultat(true, {}); }
    static Resultat echec(const QString &raison) { return Resultat(false, raison); }

    bool reussi() const { return m_reussi; }
    explicit operator bool() const { return m_reussi; }
    const QString &raison() const { return m_raison; }

private:
    Resultat(bool reussi, const QString &raison) : m_reussi(reussi), m_raison(raison) {}

    bool m_reussi;
    QString m_raison;
};
