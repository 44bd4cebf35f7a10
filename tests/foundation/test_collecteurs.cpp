/*
 * Tests the collectors that gather entries and write them to the data folder: the command journal,
 * and the lists of loaded and deleted works. The journal is common to the whole process, whichever
 * object writes to it, and it grows from test to test, so later tests compare it with an earlier
 * copy or with its file. The list collectors are built afresh in each test, and their file is
 * expected to hold just what that object accepted. initTestCase() creates the folder they all
 * write to.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "capture_oeuvres_chargees_tolvani.h"
#include "capture_oeuvres_supprimees_tolvani.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <thread>

namespace {
void toucher(const QString &chemin)
{
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write("x");
}
} // namespace

class TestCollecteurs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QDir().mkpath(repertoire_donnees())); }

    // Expects the whole journal to be these two lines, so it must stay ahead of the other journal
    // tests; QtTest runs the slots in the order they are declared. The second object's write has
    // to contain the first one's entry.
    void un_journal_pour_tous_les_porteurs()
    {
        CapterCommandesTolVani fenetre;
        CapterCommandesTolVani atelier;
        fenetre.liste_capter_commandes("(* Info) un\n");
        QVERIFY(fenetre.liste_ecrire_commandes());
        atelier.liste_capter_commandes("(* Action) deux\n");
        QVERIFY(atelier.liste_ecrire_commandes());
        QCOMPARE(lire_texte(cle::retour_commandes).value(), QStringLiteral("(* Info) un\n(* Action) deux\n"));
        QCOMPARE(CapterCommandesTolVani::contenu(), lire_texte(cle::retour_commandes).value());
    }

    void journal_partage_entre_fils()
    {
        // The GIF worker journals while the interface thread does.
        const QString avant = CapterCommandesTolVani::contenu();
        // Each thread has its own object, so what is tested is the journal they share.
        auto ecrivain = [](const QString &prefixe) {
            CapterCommandesTolVani capter;
            for (int i = 0; i < 100; ++i)
                capter.journaliser(QStringLiteral("%1 %2\n").arg(prefixe).arg(i));
        };
        std::thread a(ecrivain, QStringLiteral("(* Info) a"));
        std::thread b(ecrivain, QStringLiteral("(* Info) b"));
        a.join();
        b.join();
        const QString apres = CapterCommandesTolVani::contenu();
        // Two threads of 100 one-line entries add 200 line breaks. The difference is taken because
        // earlier tests have already written.
        QCOMPARE(apres.count('\n') - avant.count('\n'), 200);
        QCOMPARE(lire_texte(cle::retour_commandes).value(), apres);
        // Each thread's entries keep their own order.
        QVERIFY(apres.indexOf("(* Info) a 10\n") < apres.indexOf("(* Info) a 11\n"));
    }

    void dix_mille_entrees_de_deux_fils()
    {
        const QString avant = CapterCommandesTolVani::contenu();
        auto ecrivain = [](char fil) {
            CapterCommandesTolVani capter;
            // Each entry has two lines, so another thread's text slipping into the middle of one
            // would separate "suite" from its first line.
            for (int i = 0; i < 5000; ++i)
                capter.journaliser(QStringLiteral("(* Info) fil %1 entrée %2\nsuite\n").arg(fil).arg(i));
        };
        std::thread a(ecrivain, 'a');
        std::thread b(ecrivain, 'b');
        a.join();
        b.join();
        const QString apres = CapterCommandesTolVani::contenu();
        QCOMPARE(lire_texte(cle::retour_commandes).value(), apres);

        // Every entry whole, none lost, each thread's in its own order.
        const QStringList lignes = apres.mid(avant.size()).split('\n', Qt::SkipEmptyParts);
        // 2 threads × 5000 entries × 2 lines.
        QCOMPARE(lignes.size(), 20000);
        // The next number expected from each thread, "a" at index 0 and "b" at index 1. Requiring
        // equality at each step rules out a lost, repeated or reordered entry, while the two
        // threads may alternate freely.
        int suivante[2] = {0, 0};
        for (int i = 0; i < lignes.size(); i += 2) {
            const QRegularExpressionMatch m =
                QRegularExpression("^\\(\\* Info\\) fil ([ab]) entrée (\\d+)$").match(lignes[i]);
            QVERIFY2(m.hasMatch(), qPrintable(lignes[i]));
            QCOMPARE(lignes[i + 1], QStringLiteral("suite"));
            const int fil = m.captured(1) == "a" ? 0 : 1;
            QCOMPARE(m.captured(2).toInt(), suivante[fil]);
            ++suivante[fil];
        }
        QCOMPARE(suivante[0], 5000);
        QCOMPARE(suivante[1], 5000);
    }

    void journal_reecrit_quand_le_fichier_a_change()
    {
        CapterCommandesTolVani capter;
        capter.journaliser("(* Info) avant\n");
        // Something else truncates or removes the file: the next write puts
        // the whole journal back, never only the new entries.
        QFile::resize(repertoire_donnees() + "/" + cle::retour_commandes + ".txt", 3);
        capter.journaliser("(* Info) après troncature\n");
        // The copy in memory is the reference: after the file was cut to 3 bytes, one new entry
        // must bring back all the earlier ones.
        QCOMPARE(lire_texte(cle::retour_commandes).value(), CapterCommandesTolVani::contenu());
        QVERIFY(QFile::remove(repertoire_donnees() + "/" + cle::retour_commandes + ".txt"));
        capter.journaliser("(* Info) après suppression\n");
        QCOMPARE(lire_texte(cle::retour_commandes).value(), CapterCommandesTolVani::contenu());
    }

    void oeuvres_chargees_sans_doublon()
    {
        CapterToutesOeuvresChargees chargees;
        for (const char *item : {"/images/A.jpg\n", "/images/B.png\n", "/images/A.jpg\n"})
            chargees.liste_capter_oeuvres_chargees(item);
        QVERIFY(chargees.liste_ecrire_oeuvres_chargees());
        // A, B, A gives A, B: the repeat is dropped and the first position kept. The entries read
        // back still have their line breaks.
        QCOMPARE(lire_donnee(cle::capture_oeuvres_chargees).value(),
                 (QStringList{"/images/A.jpg\n", "/images/B.png\n"}));
    }

    void supprimees_retire_les_copies_seulement()
    {
        // The work lies in "/images", and its copy in the data folder bears the same file name.
        // The neighbours hold that name at their start or end, so a match by substring, prefix or
        // suffix would remove one of them too.
        const QString rep = repertoire_donnees();
        toucher(rep + "/portrait.jpg");
        toucher(rep + "/portrait.jpg.bak");
        toucher(rep + "/mon_portrait.jpg");
        toucher(rep + "/paysage.png");
        CapterToutesOeuvresSupprimees supprimees;
        supprimees.liste_capter_oeuvres_supprimees("/images/portrait.jpg\n");
        supprimees.liste_capter_oeuvres_supprimees("/images/portrait.jpg\n");
        QVERIFY(supprimees.liste_ecrire_oeuvres_supprimees());
        // Captured twice, listed once.
        QCOMPARE(lire_donnee(cle::capture_oeuvres_supprimees).value(), QStringList{"/images/portrait.jpg\n"});
        QVERIFY(!QFile::exists(rep + "/portrait.jpg"));
        for (const char *reste : {"/portrait.jpg.bak", "/mon_portrait.jpg", "/paysage.png"})
            QVERIFY2(QFile::exists(rep + reste), reste);
    }

    void chemin_sur_une_ligne_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("accepte");
        QTest::newRow("ordinaire") << "/images/portrait.jpg" << true;
        QTest::newRow("espaces et accents") << "/images/Été à Arles/n° 2 .png" << true;
        // A backslash followed by the letter "n" is two ordinary characters, not a line break.
        QTest::newRow("barre inverse n") << "C:\\images\\nuit.png" << true;
        QTest::newRow("vide") << "" << true;
        QTest::newRow("saut de ligne") << "/images/ligne\nsuite.png" << false;
        // A break at the very end is refused too, so a caller holding a list entry must take off
        // its closing line break before asking.
        QTest::newRow("saut de ligne final") << "/images/portrait.png\n" << false;
        QTest::newRow("dossier a saut de ligne") << "/images/un\ndeux/a.png" << false;
        QTest::newRow("retour chariot") << "/images/ligne\rsuite.png" << false;
        QTest::newRow("retour chariot final") << "/images/portrait.png\r" << false;
    }
    void chemin_sur_une_ligne()
    {
        QFETCH(QString, chemin);
        QFETCH(bool, accepte);
        // The leading "::" is needed because this test has the same name as the function and would
        // hide it.
        QCOMPARE(::chemin_sur_une_ligne(chemin), accepte);
        const auto raison = raison_chemin_refuse(chemin);
        // A reason is given exactly when the path is refused, so the two functions can't disagree.
        QCOMPARE(!raison, accepte);
        if (raison) {
            // Said on one line, the break shown.
            QVERIFY(!raison->contains('\n') && !raison->contains('\r'));
            QVERIFY2(raison->contains("retour à la ligne"), qPrintable(*raison));
        }
    }

    // A name with a line break would be two entries of the one-path-per-line
    // list: never captured.
    void oeuvres_a_saut_de_ligne_refusees()
    {
        CapterToutesOeuvresChargees chargees;
        // The final line break only closes the entry and is accepted; one inside the path makes
        // the capture return false.
        QVERIFY(chargees.liste_capter_oeuvres_chargees("/images/A.jpg\n"));
        QVERIFY(!chargees.liste_capter_oeuvres_chargees("/images/ligne\nsuite.png\n"));
        QVERIFY(!chargees.liste_capter_oeuvres_chargees("/images/ligne\rsuite.png\n"));
        QVERIFY(chargees.liste_ecrire_oeuvres_chargees());
        // Refused entries leave no trace, and the one accepted before them is still written.
        QCOMPARE(lire_donnee(cle::capture_oeuvres_chargees).value(), QStringList{"/images/A.jpg\n"});

        CapterToutesOeuvresSupprimees supprimees;
        QVERIFY(!supprimees.liste_capter_oeuvres_supprimees("/images/ligne\nsuite.png\n"));
        // An earlier refusal doesn't prevent the same collector from taking the next entry.
        QVERIFY(supprimees.liste_capter_oeuvres_supprimees("/images/A.jpg\n"));
        QVERIFY(supprimees.liste_ecrire_oeuvres_supprimees());
        QCOMPARE(lire_donnee(cle::capture_oeuvres_supprimees).value(), QStringList{"/images/A.jpg\n"});
    }
};

// Runs on a QCoreApplication, as nothing here needs a screen.
QTEST_GUILESS_MAIN(TestCollecteurs)
#include "test_collecteurs.moc"
