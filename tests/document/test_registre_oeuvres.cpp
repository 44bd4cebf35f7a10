/*
 * Checks the register that pairs artwork names with image paths, and the small rules around it:
 * which paths are kept, which belong to deleted items, which selection index is written, and how
 * item identities are made. Each test calls plain functions or one local object, so they share no
 * state and can run in any order.
 */
#include "registre_oeuvres.h"

#include <QtTest>

class TestRegistreOeuvres : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void registre_apparie_au_plus_court()
    {
        // Three names for two paths: the extra name is dropped, and each entry carries its
        // position as text.
        const auto registre = construire_registre({"Oeuvre_1", "Oeuvre_2", "Oeuvre_3"}, {"/a.jpg", "/b.jpg"});
        QCOMPARE(registre.size(), 2);
        QCOMPARE(registre[0], (TripletRegistre{"0", "Oeuvre_1", "/a.jpg"}));
        QCOMPARE(registre[1], (TripletRegistre{"1", "Oeuvre_2", "/b.jpg"}));
    }

    void chemins_du_repertoire_de_donnees_ecartes()
    {
        QCOMPARE(images_hors_repertoire_donnees(
                     {"/img/a.jpg", "/home/u/.tolvani/image_oeuvre.png", "/img/b.jpg"}, "/home/u/.tolvani"),
                 (QStringList{"/img/a.jpg", "/img/b.jpg"}));
    }

    void supprimes_dans_l_ordre_du_registre()
    {
        const auto registre = construire_registre({"O_1", "O_2", "O_3"}, {"/a.jpg", "/b.jpg", "/a.jpg"});
        // O_1 and O_3 share a path, which comes back once for each of them; a name absent from the
        // register adds nothing.
        QCOMPARE(chemins_supprimes(registre, {"O_3", "O_1", "Panneau_9"}), (QStringList{"/a.jpg", "/a.jpg"}));
        QVERIFY(chemins_supprimes(registre, {}).isEmpty());
    }

    void index_de_selection_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("drapeau");
        QTest::addColumn<int>("ecrit");
        QTest::newRow("0 sans") << 0 << false << 0;
        QTest::newRow("3 sans") << 3 << false << 3;
        // With the flag set, the expected values match halving rounded down: 1 gives 0, 3 gives 1,
        // 4 gives 2.
        QTest::newRow("1 avec") << 1 << true << 0;
        QTest::newRow("3 avec") << 3 << true << 1;
        QTest::newRow("4 avec") << 4 << true << 2;
    }
    void index_de_selection()
    {
        QFETCH(int, index);
        QFETCH(bool, drapeau);
        QFETCH(int, ecrit);
        QCOMPARE(index_selection_a_ecrire(index, drapeau), ecrit);
    }

    void identites_jamais_reutilisees()
    {
        // One object serves both prefixes, so an identity must be unique across them as well as
        // within each.
        IdentitesItems identites;
        QSet<QString> vues;
        for (int i = 0; i < 100; ++i) {
            const QString id =
                identites.nouvelle(i % 2 ? "MonGraphiquePixmapItemOeuvre" : "QGraphicsTextItem");
            QVERIFY(!vues.contains(id));
            QVERIFY(id.startsWith(i % 2 ? "MonGraphiquePixmapItemOeuvre" : "QGraphicsTextItem"));
            vues.insert(id);
        }
    }
};

QTEST_GUILESS_MAIN(TestRegistreOeuvres)
#include "test_registre_oeuvres.moc"
