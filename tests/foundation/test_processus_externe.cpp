// Outside programs: argument lists, working directory, time limit, cancellation.

#include "processus_externe.h"
#include "travaux_en_cours.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <thread>

// Needed for the state to be a test data column and to be fetched back by type.
Q_DECLARE_METATYPE(ResultatProcessus::Etat)

namespace {

// Goes through the launcher installed at the moment of the call, so a replacement set by a test
// receives the command. The default token is built anew at each call: cancelling one run does not
// carry over to the next.
ResultatProcessus lancer(const QString &programme, const QStringList &arguments, int delai_ms = 30'000,
                         const std::shared_ptr<JetonAnnulation> &jeton = std::make_shared<JetonAnnulation>())
{
    return lanceur_processus().executer({programme, arguments, QDir::tempPath(), delai_ms}, jeton);
}

// Starts no program: it keeps the last command received and answers with a normal end and code 0,
// the two conditions that reussi() asks for.
class LanceurFactice final : public LanceurProcessus
{
public:
    CommandeExterne recue;
    ResultatProcessus executer(const CommandeExterne &commande,
                               const std::shared_ptr<JetonAnnulation> &) override
    {
        recue = commande;
        ResultatProcessus r;
        r.etat = ResultatProcessus::Etat::Termine;
        r.code_sortie = 0;
        return r;
    }
};

} // namespace

// Most tests run real programs such as sh and sleep through lancer(), then read the state, the
// exit code and the kept output in the result. The cancellation tests run it in a second thread,
// because the call blocks until the program ends.
class TestProcessusExterne : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The code is compared for programs that ended by themselves; the -1 of the other rows is not
    // looked at. In the literal argument row, the second "sh" fills $0, so the text with its
    // semicolon and $(id) arrives as $1 and must come back unchanged.
    void fins_data()
    {
        QTest::addColumn<QString>("programme");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("delai");
        QTest::addColumn<ResultatProcessus::Etat>("etat");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("derniere_ligne");
        QTest::newRow("réussi") << "sh" << QStringList{"-c", "exit 0"} << 30000
                                << ResultatProcessus::Etat::Termine << 0 << "";
        QTest::newRow("échoue avec un message")
            << "sh" << QStringList{"-c", "echo première >&2; echo 'dernière erreur' >&2; exit 3"} << 30000
            << ResultatProcessus::Etat::Termine << 3 << "dernière erreur";
        QTest::newRow("introuvable") << "programme-qui-n-existe-pas-tolvani" << QStringList{} << 30000
                                     << ResultatProcessus::Etat::NonDemarre << -1 << "";
        // The program would need 30 s and is given 200 ms, so it is the limit that ends the run.
        QTest::newRow("délai dépassé")
            << "sleep" << QStringList{"30"} << 200 << ResultatProcessus::Etat::DelaiDepasse << -1 << "";
        // $$ is the shell's own process number: it kills itself, and a death by signal must not be
        // reported as a normal end with a code.
        QTest::newRow("tué par un signal") << "sh" << QStringList{"-c", "kill -9 $$"} << 30000
                                           << ResultatProcessus::Etat::Plante << -1 << "";
        // Arguments are never read by a shell.
        QTest::newRow("argument littéral")
            << "sh" << QStringList{"-c", "echo \"$1\" >&2", "sh", "a; rm -rf x $(id)"} << 30000
            << ResultatProcessus::Etat::Termine << 0 << "a; rm -rf x $(id)";
    }

    void fins()
    {
        QFETCH(QString, programme);
        QFETCH(QStringList, arguments);
        QFETCH(int, delai);
        QFETCH(ResultatProcessus::Etat, etat);
        QFETCH(int, code);
        QFETCH(QString, derniere_ligne);
        const ResultatProcessus r = lancer(programme, arguments, delai);
        QCOMPARE(r.etat, etat);
        if (etat == ResultatProcessus::Etat::Termine)
            QCOMPARE(r.code_sortie, code);
        // Section -1 is the text after the last line break: "première\ndernière erreur" gives
        // "dernière erreur". An empty expectation means that the row makes no claim about the
        // error output.
        if (!derniere_ligne.isEmpty())
            QCOMPARE(r.dernieres_lignes_erreur.section('\n', -1), derniere_ligne);
        // Success needs both a normal end and code 0. The reason is empty in exactly that case,
        // and otherwise begins with the name the caller gave the tool.
        QCOMPARE(r.reussi(), etat == ResultatProcessus::Etat::Termine && code == 0);
        QCOMPARE(r.raison("outil").isEmpty(), r.reussi());
        if (!r.reussi())
            QVERIFY(r.raison("outil").startsWith("outil "));
    }

    // The name in the message is the one passed to raison(), not the program that ran, here sh.
    void raison_nomme_la_derniere_ligne()
    {
        const ResultatProcessus r = lancer("sh", {"-c", "echo 'Erreur : page introuvable' >&2; exit 1"});
        QCOMPARE(r.raison("wkhtmltopdf"),
                 QStringLiteral("wkhtmltopdf a échoué (code de sortie 1) : Erreur : page introuvable"));
    }

    // Sizes count the final line end: 18 characters and a "\n" make 19, 13 and a "\n" make 14. The
    // talkative row writes 1000000 bytes and must keep exactly sortie_gardee_octets of them.
    void sortie_standard_gardee_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<int>("taille");
        QTest::addColumn<QString>("debut");
        QTest::newRow("une ligne de version") << "echo 'wkhtmltopdf 0.12.6'" << 19 << "wkhtmltopdf 0.12.6\n";
        QTest::newRow("rien") << "exit 0" << 0 << "";
        QTest::newRow("échec qui parle") << "echo 'usage : outil'; exit 2" << 14 << "usage : outil\n";
        // A talkative program: only the beginning is kept, and it still runs to its end.
        QTest::newRow("bavard") << "yes ligne | head -c 1000000" << sortie_gardee_octets << "ligne\nligne\n";
    }
    void sortie_standard_gardee()
    {
        QFETCH(QString, script);
        QFETCH(int, taille);
        QFETCH(QString, debut);
        const ResultatProcessus r = lancer("sh", {"-c", script});
        // Checks the state rather than reussi(), since one row ends with code 2 and its output
        // must be kept all the same.
        QCOMPARE(r.etat, ResultatProcessus::Etat::Termine);
        QCOMPARE(r.sortie_standard.size(), taille);
        QCOMPARE(r.sortie_standard.left(debut.size()), debut);
    }

    // pwd -P prints the path with links resolved, so it is compared with the canonical path; the
    // temporary folder may itself be reached through a link. The folder applies to the child
    // alone: the current directory of the test must not move, as other threads share it.
    void repertoire_de_travail_propre()
    {
        QTemporaryDir dossier;
        const QString avant = QDir::currentPath();
        const ResultatProcessus r = lanceur_processus().executer(
            {"sh", {"-c", "pwd -P >&2"}, dossier.path(), 30000}, std::make_shared<JetonAnnulation>());
        QVERIFY(r.reussi());
        QCOMPARE(r.dernieres_lignes_erreur, QDir(dossier.path()).canonicalPath());
        QCOMPARE(QDir::currentPath(), avant);
        // Without an existing working directory nothing starts.
        const ResultatProcessus sans = lanceur_processus().executer(
            {"sh", {"-c", "exit 0"}, dossier.path() + "/absent", 30000}, std::make_shared<JetonAnnulation>());
        QCOMPARE(sans.etat, ResultatProcessus::Etat::NonDemarre);
    }

    void annulation_rapide()
    {
        auto jeton = std::make_shared<JetonAnnulation>();
        ResultatProcessus r;
        // Set after r is assigned. Seeing it true in the test thread therefore also makes the
        // result ready to read, before the join.
        std::atomic<bool> fini{false};
        std::thread travail([&] {
            r = lancer("sleep", {"30"}, 60'000, jeton);
            fini = true;
        });
        // Joined whatever happens below: a failed check must not leave it running.
        const auto attente = qScopeGuard([&] { travail.join(); });
        // Waits until the run is counted as work in progress, so the cancellation reaches a run
        // already under way and not one still to come.
        QTRY_COMPARE(nombre_travaux_en_cours(), 1);
        jeton->annuler();
        // Far less than the program's 30 s: the cancel ended it, not the program.
        QTRY_VERIFY_WITH_TIMEOUT(fini, 15'000);
        QCOMPARE(r.etat, ResultatProcessus::Etat::Annule);
        QCOMPARE(nombre_travaux_en_cours(), 0);
    }

    // No token is kept here, so the general stop is the only thing that can end the program before
    // its 30 s. It is given up to 3000 ms and must report that the work has ended.
    void quitter_arrete_les_travaux()
    {
        ResultatProcessus r;
        std::thread travail([&] { r = lancer("sleep", {"30"}, 60'000); });
        QTRY_COMPARE(nombre_travaux_en_cours(), 1);
        QVERIFY(annuler_travaux_en_cours(3000));
        // r is a plain variable written by the other thread; the join has to come before it is
        // read.
        travail.join();
        QCOMPARE(r.etat, ResultatProcessus::Etat::Annule);
        QVERIFY(annuler_travaux_en_cours(0)); // nothing left to wait for
    }

    void lanceur_remplacable()
    {
        LanceurFactice factice;
        installer_lanceur_processus(&factice);
        const ResultatProcessus r = lancer("wkhtmltopdf", {"a.html", "b.pdf"});
        // The installed pointer refers to a local object, so it is withdrawn before that object
        // dies, and before the checks, which leave the function on failure. A null pointer ends
        // the replacement.
        installer_lanceur_processus(nullptr);
        QVERIFY(r.reussi());
        QCOMPARE(factice.recue.programme, QStringLiteral("wkhtmltopdf"));
        // The outer parentheses keep the comma inside the braces from being taken as a separator
        // between macro arguments.
        QCOMPARE(factice.recue.arguments, (QStringList{"a.html", "b.pdf"}));
    }
};

QTEST_GUILESS_MAIN(TestProcessusExterne)
#include "test_processus_externe.moc"
