// The "Disposer" submenu of the main window: an arrangement of the selected
// items is one step of the history; the items follow it, undo and redo.

#include "acces_donnees.h"
#include "dialogues_exposition.h"
#include "exposition.h"
#include "fabrique_tolvani_gui.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "menu_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "mur_compose.h"
#include "pile_commandes.h"
#include "tolvani_gui.h"

#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QStatusBar>
#include <QtTest>

namespace {

MonGraphiqueVueMur *vue_de(TOLVANI_GUI &fenetre)
{
    return fenetre.findChild<Fabrique *>()->vue_mur();
}

// The entry of the "Disposer" submenu of the exhibition menu.
QAction *entree(TOLVANI_GUI &fenetre, const QString &nom)
{
    for (QAction *a : fenetre.menu_exposition()->menu()->actions())
        if (a->menu() && a->menu()->objectName() == QLatin1String("menu_disposer"))
            for (QAction *e : a->menu()->actions())
                if (e->objectName() == nom)
                    return e;
    return nullptr;
}

template <class Item> Item *premier(MonGraphiqueVueMur *vue)
{
    for (QGraphicsItem *item : vue->scene()->items())
        if (auto *trouve = qgraphicsitem_cast<Item *>(item))
            return trouve;
    return nullptr;
}

bool proches(const QPointF &a, const QPointF &b)
{
    return qAbs(a.x() - b.x()) < 1e-6 && qAbs(a.y() - b.y()) < 1e-6;
}

} // namespace

class TestDisposerFenetre final : public QObject
{
    Q_OBJECT

    DialoguesExposition dialogues;

    // A panel and a text on wall 1, the panel taken 200 px lower (its top
    // below the text's) and 600 px to the right (its centre right of the
    // text's) by the arrow keys; both selected.
    void composer(TOLVANI_GUI &fenetre, QGraphicsItem *&panneau, QGraphicsItem *&texte)
    {
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        vue->fonction_panneau();
        vue->fonction_texte();
        panneau = premier<QGraphicsPathItem>(vue);
        texte = premier<QGraphicsTextItem>(vue);
        QVERIFY(panneau && texte);
        mur_compose::selectionner(*vue, panneau);
        const QPointF depart = panneau->pos();
        // Wall 1 is drawn at 2 px/cm; Shift moves by 10 cm.
        for (int i = 0; i < 10; ++i)
            QTest::keyClick(vue, Qt::Key_Down, Qt::ShiftModifier);
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(vue, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(panneau->pos(), depart + QPointF(600, 200));
        texte->setSelected(true);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_disposer_fenetre"));
        Dialogues::installer(&dialogues);
    }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        mur_compose::preparer();
        dialogues = DialoguesExposition();
    }

    void entrees_du_sous_menu()
    {
        TOLVANI_GUI fenetre;
        QStringList textes;
        for (const char *nom :
             {"action_centrer_ligne_des_yeux", "action_aligner_hauts", "action_aligner_bas",
              "action_aligner_centres", "action_repartir_egalement", "action_repartir_avec_ecart"}) {
            QAction *a = entree(fenetre, QLatin1String(nom));
            QVERIFY2(a, nom);
            QVERIFY(!a->statusTip().isEmpty());
            textes << a->text();
        }
        QCOMPARE(textes,
                 QStringList({"Centrer sur la ligne des yeux", "Aligner les hauts", "Aligner les bas",
                              "Aligner les centres", "Répartir également", "Répartir avec un écart…"}));
    }

    // Aligning the tops from the menu moves the panel up to the text's top
    // as one step; an undo puts it back, a redo aligns it again.
    void aligner_puis_annuler()
    {
        TOLVANI_GUI fenetre;
        QGraphicsItem *panneau = nullptr;
        QGraphicsItem *texte = nullptr;
        composer(fenetre, panneau, texte);
        if (QTest::currentTestFailed())
            return;
        HistoriqueMur *historique = fenetre.findChild<Fabrique *>()->historique();
        PileCommandes *pile = historique->pile();
        const int etapes = pile->count();
        const QPointF avant = panneau->pos();
        const QPointF texte_avant = texte->pos();

        entree(fenetre, QStringLiteral("action_aligner_hauts"))->trigger();
        QVERIFY(proches(panneau->pos(), QPointF(avant.x(), texte_avant.y())));
        QVERIFY(proches(texte->pos(), texte_avant));
        QCOMPARE(pile->count(), etapes + 1);
        QCOMPARE(historique->action_annuler()->text(), QStringLiteral("Annuler l'alignement des hauts"));
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Sans titre* - TolVani"));

        historique->action_annuler()->trigger();
        QVERIFY(proches(panneau->pos(), avant));
        QVERIFY(proches(texte->pos(), texte_avant));
        QCOMPARE(historique->action_annuler()->text(), QStringLiteral("Annuler le déplacement"));
        QCOMPARE(historique->action_retablir()->text(), QStringLiteral("Rétablir l'alignement des hauts"));

        historique->action_retablir()->trigger();
        QVERIFY(proches(panneau->pos(), QPointF(avant.x(), texte_avant.y())));
        QCOMPARE(pile->count(), etapes + 1);
    }

    // After an arrangement the view goes on making and removing items itself:
    // undoing a deletion brings the deleted item back.
    void supprimer_apres_disposition()
    {
        TOLVANI_GUI fenetre;
        QGraphicsItem *panneau = nullptr;
        QGraphicsItem *texte = nullptr;
        composer(fenetre, panneau, texte);
        if (QTest::currentTestFailed())
            return;
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        entree(fenetre, QStringLiteral("action_aligner_bas"))->trigger();
        const QPointF aligne = panneau->pos();
        mur_compose::selectionner(*vue, panneau);
        QTest::keyClick(vue, Qt::Key_Delete);
        QVERIFY(!premier<QGraphicsPathItem>(vue));

        fenetre.findChild<Fabrique *>()->historique()->action_annuler()->trigger();
        QGraphicsPathItem *revenu = premier<QGraphicsPathItem>(vue);
        QVERIFY(revenu);
        QVERIFY(proches(revenu->pos(), aligne));
    }

    void trop_peu_selectionne_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("un_element");
        QTest::addColumn<QString>("raison");
        const QString deux = QStringLiteral("Sélectionnez au moins deux éléments sur le mur");
        QTest::newRow("centrer, rien")
            << "action_centrer_ligne_des_yeux" << false << "Sélectionnez d'abord un élément sur le mur";
        QTest::newRow("aligner, un seul") << "action_aligner_centres" << true << deux;
        QTest::newRow("répartir, un seul")
            << "action_repartir_egalement" << true << "Sélectionnez au moins trois éléments sur le mur";
        QTest::newRow("écart, rien") << "action_repartir_avec_ecart" << false << deux;
    }

    // Too little selected: the status bar says why and nothing changes.
    void trop_peu_selectionne()
    {
        QFETCH(QString, nom);
        QFETCH(bool, un_element);
        QFETCH(QString, raison);
        TOLVANI_GUI fenetre;
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        vue->fonction_panneau();
        QGraphicsItem *panneau = premier<QGraphicsPathItem>(vue);
        // A new panel comes selected.
        if (un_element)
            mur_compose::selectionner(*vue, panneau);
        else
            vue->scene()->clearSelection();
        const QPointF avant = panneau->pos();
        dialogues.nombre = 30;
        PileCommandes *pile = fenetre.findChild<Fabrique *>()->historique()->pile();
        const int etapes = pile->count();
        entree(fenetre, nom)->trigger();
        QCOMPARE(fenetre.statusBar()->currentMessage(), raison);
        QCOMPARE(pile->count(), etapes);
        QCOMPARE(panneau->pos(), avant);
    }

    // The gap is asked through the dialog seam; cancelled, nothing moves.
    void repartir_avec_un_ecart()
    {
        TOLVANI_GUI fenetre;
        QGraphicsItem *panneau = nullptr;
        QGraphicsItem *texte = nullptr;
        composer(fenetre, panneau, texte);
        if (QTest::currentTestFailed())
            return;
        const QPointF compose = panneau->pos();
        PileCommandes *pile = fenetre.findChild<Fabrique *>()->historique()->pile();
        const int etapes = pile->count();
        QAction *ecart = entree(fenetre, QStringLiteral("action_repartir_avec_ecart"));

        dialogues.nombre.reset();
        ecart->trigger();
        QCOMPARE(dialogues.questions_nombre, 1);
        QCOMPARE(pile->count(), etapes);
        QCOMPARE(panneau->pos(), compose);

        // Cancelled, the gap new works keep stays; confirmed, it becomes the one asked.
        QVERIFY(!reglage::ecart_entre_oeuvres.lire());
        dialogues.nombre = 30;
        ecart->trigger();
        QCOMPARE(dialogues.questions_nombre, 2);
        QCOMPARE(reglage::ecart_entre_oeuvres.lire(), std::optional<int>(30));
        QCOMPARE(pile->count(), etapes + 1);
        QCOMPARE(pile->undoText(), QStringLiteral("la répartition avec un écart"));
        // The text comes first (its centre is left of the panel's), 30 cm before it.
        const double echelle = vue_de(fenetre)->exposition().mur_courant().mesures.echelle;
        const QSizeF taille_texte = texte->boundingRect().size();
        QVERIFY(qAbs(panneau->pos().x() - (texte->pos().x() + taille_texte.width() + 30 * echelle)) < 1e-6);
        QCOMPARE(panneau->pos().y(), compose.y());
    }
};

QTEST_MAIN(TestDisposerFenetre)
#include "test_disposer_fenetre.moc"
