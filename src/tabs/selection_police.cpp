/*
 * Lists the fonts of QFontDatabase in a table and stores the one the user clicks.
 * lignes_des_polices flattens the database into rows, ModelePolices serves them to the view, and a
 * click leads to selection_ligne_de_tableau, which takes the row back from the model by its
 * number, then logs it, stores it and shows a sample. Row numbers link view and data, so no
 * sorting proxy can be put between them without mapping the index back.
 */
#include "selection_police.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "police_choisie.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"
#include "valeurs_donnees.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QVBoxLayout>

QVector<LignePolice> lignes_des_polices(QFontDatabase &base)
{
    QVector<LignePolice> lignes;
    // One row per family, style and size: a family with 2 styles of 10 smooth sizes each gives 20
    // rows, and a style with no smooth size gives none.
    for (const QString &famille : base.families())
        for (const QString &style : base.styles(famille))
            for (int taille : base.smoothSizes(famille, style))
                lignes.append({famille, style, taille});
    return lignes;
}

ModelePolices::ModelePolices(QVector<LignePolice> lignes, QObject *parent)
    : QAbstractTableModel(parent), m_lignes(std::move(lignes))
{
}

int ModelePolices::rowCount(const QModelIndex &parent) const
{
    // A valid parent is a cell of the table; cells have no children, so a table model must answer
    // 0 for it.
    return parent.isValid() ? 0 : m_lignes.size();
}

int ModelePolices::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ModelePolices::data(const QModelIndex &index, int role) const
{
    // Roles other than display get an empty QVariant, which leaves font, colours and alignment to
    // the view; the row test keeps at() within its range.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= m_lignes.size())
        return {};
    const LignePolice &l = m_lignes.at(index.row());
    switch (index.column()) {
    case 0:
        return l.famille;
    case 1:
        return l.style;
    default:
        return QString::number(l.taille);
    }
}

QVariant ModelePolices::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Translated at each call, not here; the order must match the columns in data().
    static const char *const titres[] = {N_("Police"), N_("Style"), N_("Taille")};
    return section >= 0 && section < 3 ? traduire(titres[section]) : QVariant();
}

Qt::ItemFlags ModelePolices::flags(const QModelIndex &index) const
{
    // Read-only: a size edited into text would reach the stored choice.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

SelectionPolice::SelectionPolice(QWidget *parent) : QWidget(parent)
{
    chemin_tempo_system_exploit = repertoire_donnees();

    tableau = new QTableView;
    tableau->setObjectName(QStringLiteral("tableau"));
    tableau->setAccessibleName(traduire("Polices installées"));
    tableau->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableau->setSelectionMode(QAbstractItemView::SingleSelection);
    tableau->verticalHeader()->hide();
    tableau->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows of one height: the view never measures tens of thousands of them.
    tableau->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tableau->verticalHeader()->setDefaultSectionSize(tableau->fontMetrics().height() + 8);
    // Needs tableau to exist already, since it sets the model on it.
    collecte_et_affichage_tableau_police();

    ligneedit = new QLineEdit;
    ligneedit->setObjectName(QStringLiteral("ligneedit"));
    ligneedit->setAccessibleName(traduire("Exemple de la police choisie"));

    bout_retour_aux_reglages = new PushButtonIconeGauche(
        traduire("Retour aux réglages"),
        QIcon(ressource_tolvani(QStringLiteral("icone_3_fleches_gauche_tolvani_256x256.png"))),
        QSize(16, 16));
    bout_retour_aux_reglages->setFixedWidth(350);

    auto *colonne = new QVBoxLayout(this);
    colonne->addWidget(tableau);
    colonne->addWidget(ligneedit);
    colonne->addWidget(bout_retour_aux_reglages, 0, Qt::AlignHCenter);

    connect(tableau, &QTableView::clicked, this, &SelectionPolice::selection_ligne_de_tableau);
    connect(bout_retour_aux_reglages, &QPushButton::clicked, this,
            &SelectionPolice::direction_onglet_conception_exportation);
}

void SelectionPolice::collecte_et_affichage_tableau_police()
{
    // A view does not own its model, so the tab is made its parent. setModel also gives the view a
    // new selection model: a connection made to the former one would no longer follow the table.
    modele = new ModelePolices(lignes_des_polices(database), this);
    tableau->setModel(modele);
}

void SelectionPolice::selection_ligne_de_tableau()
{
    // Ctrl+click on the selected row deselects it and still emits clicked, so the list can be
    // empty.
    const QModelIndexList choisies = tableau->selectionModel()->selectedRows();
    if (choisies.isEmpty())
        return;
    const LignePolice &l = modele->ligne(choisies.first().row());
    const QString taille = QString::number(l.taille);
    diagnostic(QStringLiteral("Police de caractere choisie : %1 %2 %3").arg(l.famille, l.style, taille));
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) Police de caractere choisie (police : %1, style : %2, taille : %3)")
            .arg(l.famille, l.style, taille) +
        QLatin1Char('\n'));
    // The stored text and the sample's font are both made from this one key.
    const ClePolice choix{l.famille, l.style, l.taille};
    ecrire_donnee(cle::police_de_caractere_choisie, former_police(choix));
    ligneedit->setFont(police_de_cle(choix));
    ligneedit->setText(QStringLiteral("aAbBcCdDeEfFgGhHiIjJkKlLmMnN"));
}

void SelectionPolice::direction_onglet_conception_exportation()
{
    Q_EMIT customSignal_onglet_retour_reglages(0);
}
