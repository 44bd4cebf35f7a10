#pragma once

#include <QString>
#include <QWidget>

class QTextEdit;
class PushButtonIconeGauche;

// The "Retour commandes" tab: the action journal of the run as it stood when
// the tab was built or last refreshed.
class Retour_Commandes final : public QWidget
{
    Q_OBJECT
public:
    explicit Retour_Commandes(QWidget *parent = nullptr);

    void fonte(QWidget *widget);

public Q_SLOTS:
    // Shows the journal again, as typed: an entry is never read as markup.
    void ecriture_commandes();

private:
    void afficher_journal();

    QString chemin_tempo_system_exploit;
    QTextEdit *texte_edit_retour_commandes = nullptr;
    PushButtonIconeGauche *bout_maj = nullptr;
};
