#pragma once

#include "capter_commandes_tolvani.h"

#include <QAbstractTableModel>
#include <QFontDatabase>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLineEdit;
class QTableView;
class PushButtonIconeGauche;

// One row of the font table: a family, one of its styles, one of its sizes.
struct LignePolice
{
    QString famille;
    QString style;
    int taille;
};

// Every installed family, style and size, in the font database's order.
QVector<LignePolice> lignes_des_polices(QFontDatabase &base);

// The font table's model: read-only cells, columns "Police", "Style", "Taille".
class ModelePolices final : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit ModelePolices(QVector<LignePolice> lignes, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    const LignePolice &ligne(int rang) const { return m_lignes.at(rang); }

private:
    QVector<LignePolice> m_lignes;
};

// The "Choix police" tab: the table of installed fonts, the sample line and
// the way back to the workshop.
class SelectionPolice final : public QWidget
{
    Q_OBJECT
public:
    explicit SelectionPolice(QWidget *parent = nullptr);

    void collecte_et_affichage_tableau_police();
    QTableView *table() const { return tableau; }
    QLineEdit *echantillon() const { return ligneedit; }

public Q_SLOTS:
    void selection_ligne_de_tableau();
    void direction_onglet_conception_exportation();

Q_SIGNALS:
    void customSignal_onglet_retour_reglages(int index);

private:
    CapterCommandesTolVani capter_commandes_tolvani;
    QString chemin_tempo_system_exploit;
    QFontDatabase database;
    QTableView *tableau = nullptr;
    ModelePolices *modele = nullptr;
    QLineEdit *ligneedit = nullptr;
    PushButtonIconeGauche *bout_retour_aux_reglages = nullptr;
};
