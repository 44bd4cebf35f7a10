/*
 * Checks how a background job ends and who hears of it: by itself, with a failure, after a stop
 * request, when the program quits, or when its object is destroyed. Each test hands TravailExport
 * a lambda as the job, and most attach a recorder to its signals before the start. The job runs in
 * the worker's thread and sees a stop through its token, while the signals are queued to the
 * test's thread. A test must therefore let its event loop run before it reads the outcome.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "travail_export.h"
#include "travaux_en_cours.h"

#include <QDir>
#include <QThread>
#include <QtTest>

#include <atomic>

namespace {

constexpr const char message_essai[] = "L'essai a échoué : %1";

// What a worker reported, and in which thread, received here as a dialog receives it.
struct Compte_rendu
{
    explicit Compte_rendu(TravailExport &travail)
    {
        QObject::connect(&travail, &TravailExport::fini, &contexte, [this](bool stop) {
            fins.append(stop);
            fils.append(QThread::currentThread());
        });
        QObject::connect(&travail, &TravailExport::echec, &contexte, [this](const QString &raison) {
            echecs.append(raison);
            fils.append(QThread::currentThread());
        });
    }
    // Lives in the thread that builds the recorder. A signal emitted by the worker is therefore
    // queued to that thread, and the lists are filled there without a lock.
    QObject contexte;
    QVector<bool> fins;
    QStringList echecs;
    QVector<QThread *> fils;
};

// The size is that of the log noted earlier, so what remains are the entries added since; this
// holds as long as the log just grows.
QString journal_depuis(int taille)
{
    return CapterCommandesTolVani::contenu().mid(taille);
}

} // namespace

class TestTravailExport final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(QDir().mkpath(repertoire_donnees())); }

    void issue_data()
    {
        QTest::addColumn<bool>("reussi");
        QTest::addColumn<bool>("arret");
        QTest::addColumn<QVector<bool>>("fins");
        QTest::addColumn<QStringList>("echecs");
        QTest::addColumn<QString>("journal");

        QTest::newRow("réussite") << true << false << QVector<bool>{false} << QStringList() << QString();
        QTest::newRow("échec et sa raison")
            << false << false << QVector<bool>{false} << QStringList{"disque plein"}
            << "(* Info) L'essai a échoué : disque plein\n";
        // The stop reaches the job only through its token: a job that ended
        // anyway has done its work.
        QTest::newRow("arrêt trop tard")
            << true << true << QVector<bool>{false} << QStringList() << QString();
        QTest::newRow("arrêt") << false << true << QVector<bool>{true} << QStringList() << QString();
    }

    // The outcome reaches the receiving thread, after the job ran in its own.
    void issue()
    {
        QFETCH(bool, reussi);
        QFETCH(bool, arret);
        QFETCH(QVector<bool>, fins);
        QFETCH(QStringList, echecs);
        QFETCH(QString, journal);
        // Declared before the job, which writes to it by reference, so that it is destroyed after
        // the job. It is atomic because two threads use it.
        std::atomic<QThread *> fil_de_la_tache{nullptr};
        TravailExport travail(message_essai, [&](const std::shared_ptr<JetonAnnulation> &) {
            fil_de_la_tache = QThread::currentThread();
            return reussi ? Resultat::succes() : Resultat::echec(QStringLiteral("disque plein"));
        });
        Compte_rendu rendu(travail);
        if (arret)
            travail.arreter();
        const int taille = CapterCommandesTolVani::contenu().size();
        travail.start();
        QVERIFY(travail.wait(10000));
        // Queued: nothing arrives before this thread's events run.
        QCOMPARE(rendu.fins, QVector<bool>());
        QTRY_COMPARE(rendu.fins, fins);
        QCOMPARE(rendu.echecs, echecs);
        QCOMPARE(journal_depuis(taille), journal);
        // The worker is itself the QThread, so the current thread seen inside the job must be that
        // very object.
        QCOMPARE(fil_de_la_tache.load(), static_cast<QThread *>(&travail));
        for (QThread *fil : rendu.fils)
            QCOMPARE(fil, QThread::currentThread());
    }

    // A stop asked before the start reaches the job at once.
    void arret_avant_le_depart()
    {
        std::atomic<bool> vu_annule{false};
        TravailExport travail(message_essai, [&](const std::shared_ptr<JetonAnnulation> &annulation) {
            vu_annule = annulation->annule();
            return Resultat::echec(QStringLiteral("interrompu"));
        });
        Compte_rendu rendu(travail);
        travail.arreter();
        QVERIFY(travail.arret_demande());
        travail.start();
        QTRY_COMPARE(rendu.fins, QVector<bool>{true});
        QVERIFY(vu_annule);
        QCOMPARE(rendu.echecs, QStringList());
    }

    // While it runs the job is registered: quitting stops it and waits for it.
    void quitter_arrete_le_travail()
    {
        std::atomic<bool> commence{false};
        TravailExport travail(message_essai, [&](const std::shared_ptr<JetonAnnulation> &annulation) {
            commence = true;
            // The job cannot end by itself: only the token releases this loop, so a finished job
            // proves that the stop reached it.
            while (!annulation->annule())
                QThread::msleep(5);
            return Resultat::echec(QStringLiteral("interrompu"));
        });
        Compte_rendu rendu(travail);
        // Counts against a starting value, since the register is shared by the whole program.
        const int avant = nombre_travaux_en_cours();
        travail.start();
        QTRY_VERIFY(commence);
        QCOMPARE(nombre_travaux_en_cours(), avant + 1);
        QVERIFY(annuler_travaux_en_cours(10000));
        QVERIFY(travail.arret_demande());
        QVERIFY(travail.wait(10000));
        QCOMPARE(nombre_travaux_en_cours(), avant);
        QTRY_COMPARE(rendu.fins, QVector<bool>{true});
        QCOMPARE(rendu.echecs, QStringList());
    }

    // Destroyed while running: the job is stopped and waited for.
    void destruction_en_cours()
    {
        // Both flags stand outside the inner block, as they are read or written until the job's
        // destructor has returned.
        std::atomic<bool> commence{false};
        std::atomic<bool> termine{false};
        {
            TravailExport travail(message_essai, [&](const std::shared_ptr<JetonAnnulation> &annulation) {
                commence = true;
                while (!annulation->annule())
                    QThread::msleep(5);
                termine = true;
                return Resultat::echec(QStringLiteral("interrompu"));
            });
            travail.start();
            QTRY_VERIFY(commence);
        }
        // The flag is set after the loop has seen the stop. Finding it true right after the block
        // shows that the destructor waited for the job's last steps.
        QVERIFY(termine);
    }
};

QTEST_MAIN(TestTravailExport)
#include "test_travail_export.moc"
