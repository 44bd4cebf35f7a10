// The wall view follows the exhibition model: an undo or a redo changes the
// items of what the step changed, nothing else, and never builds the wall again.

#include "commandes_exposition.h"
#include "etat_mur.h"
#include "exposition.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mur_compose.h"
#include "suivi_exposition.h"

#include <QAction>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;

namespace {

// A wall of n artworks put back as an opened file would.
EtatMur mur_de(int n)
{
    EtatMur etat;
    etat.mur = QStringLiteral("mur_001");
    for (int i = 0; i < n; ++i) {
        ElementMur e;
        e.details.genre = GenreElement::oeuvre;
        e.identite = QStringLiteral("MonGraphiquePixmapItemOeuvre_%1").arg(i + 1);
        QImage image(60, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor::fromHsv((i * 7) % 360, 200, 200));
        e.image = image;
        e.details.image_intermediaire = image;
        e.position = QPointF(14.0 * (i % 170), 100 + 300 * (i / 170));
        e.ombre = {true, 12, {3, 3}, QColor(0, 0, 0, 160)};
        etat.elements << e;
    }
    etat.prochaine_identite = quint64(n) + 1;
    return etat;
}

QHash<QString, QGraphicsItem *> items_par_identite(MonGraphiqueVueMur &vue)
{
    QHash<QString, QGraphicsItem *> items;
    for (QGraphicsItem *item : vue.scene()->items())
        items.insert(item->data(role_identite_item).toString(), item);
    return items;
}

} // namespace

class TestSuiviExposition final : public QObject
{
    Q_OBJECT

    std::unique_ptr<MonGraphiqueVueMur> vue;
    std::unique_ptr<HistoriqueMur> historique;

private Q_SLOTS:
    void initTestCase() { QVERIFY(initialiser_vips("test_suivi_exposition")); }

    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        vue = std::make_unique<MonGraphiqueVueMur>();
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
        vue->afficher_mur();
        historique = std::make_unique<HistoriqueMur>(vue.get());
    }

    void cleanup()
    {
        historique.reset();
        vue.reset();
    }

    void une_annulation_touche_un_item_data()
    {
        QTest::addColumn<bool>("relever");
        QTest::newRow("flèche") << false;
        QTest::newRow("relever") << true;
    }

    // On a wall of 180 items, undoing and redoing one item's change updates
    // that item alone; the others, and the wall, stay the same objects.
    void une_annulation_touche_un_item()
    {
        QFETCH(bool, relever);
        restaurer_etat_mur(*vue, mur_de(180));
        historique->repartir();
        const QHash<QString, QGraphicsItem *> avant = items_par_identite(*vue);
        QCOMPARE(avant.size(), 181);
        const QString cible = QStringLiteral("MonGraphiquePixmapItemOeuvre_90");
        QGraphicsItem *item = avant.value(cible);
        const QPointF depart = item->pos();
        const qreal z = item->zValue();
        selectionner(*vue, item);
        if (relever) {
            vue->relever_item();
        } else {
            vue->setFocus();
            QTest::keyClick(vue.get(), Qt::Key_Right);
        }
        QVERIFY(item->pos() != depart || item->zValue() != z);
        QCOMPARE(historique->pile()->count(), 1);

        const quint64 mises_a_jour = historique->suivi().nombre_mises_a_jour_items();
        historique->action_annuler()->trigger();
        QCOMPARE(historique->suivi().nombre_mises_a_jour_items() - mises_a_jour, quint64(1));
        QCOMPARE(item->pos(), depart);
        QCOMPARE(item->zValue(), z);
        QCOMPARE(items_par_identite(*vue), avant);

        historique->action_retablir()->trigger();
        QCOMPARE(historique->suivi().nombre_mises_a_jour_items() - mises_a_jour, quint64(2));
        QCOMPARE(items_par_identite(*vue), avant);
    }

    // Undoing a change of wall on a large wall puts every item back, each
    // once, in its place among the others.
    void changement_de_mur_annule_sur_un_grand_mur()
    {
        restaurer_etat_mur(*vue, mur_de(2000));
        historique->repartir();
        const EtatMur avant = etat_du_mur(*vue);
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_003"));
        vue->changer_de_mur();
        QCOMPARE(items_par_identite(*vue).size(), 1);
        const quint64 mises_a_jour = historique->suivi().nombre_mises_a_jour_items();
        historique->action_annuler()->trigger();
        QCOMPARE(historique->suivi().nombre_mises_a_jour_items() - mises_a_jour, quint64(2000));
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_001"));
        QVERIFY(memes_etats(etat_du_mur(*vue), avant));
    }

    // The model holds the wall in centimetres: the view's description is the
    // model's, and a move in the view moves the element on the model.
    void le_modele_suit_la_vue()
    {
        restaurer_etat_mur(*vue, mur_de(3));
        historique->repartir();
        QVERIFY(memes_etats(historique->exposition().etat(), etat_du_mur(*vue)));
        const QString cible = QStringLiteral("MonGraphiquePixmapItemOeuvre_2");
        const QPointF centre = historique->exposition().element(cible)->pose.centre;
        QGraphicsItem *item = items_par_identite(*vue).value(cible);
        selectionner(*vue, item);
        vue->setFocus();
        QTest::keyClick(vue.get(), Qt::Key_Right);
        QTest::keyClick(vue.get(), Qt::Key_Up);
        // One centimetre right and one up the wall, whatever its scale.
        const QPointF attendu = centre + QPointF(1, 1);
        const QPointF maintenant = historique->exposition().element(cible)->pose.centre;
        QVERIFY(qAbs(maintenant.x() - attendu.x()) < 1e-9);
        QVERIFY(qAbs(maintenant.y() - attendu.y()) < 1e-9);
        QVERIFY(memes_etats(historique->exposition().etat(), etat_du_mur(*vue)));
    }
};

QTEST_MAIN(TestSuiviExposition)
#include "test_suivi_exposition.moc"
