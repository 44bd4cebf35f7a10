// One program at a time on the data folder: a second start is refused and
// touches nothing, a lock left by a killed program does not block the next
// start, and the copy a configuration restart starts waits for the program
// it replaces.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "redemarrage_suite_modifs.h"
#include "reinitialisation.h"
#include "verrou_donnees.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QThread>
#include <QtTest>

#include <iostream>
#include <thread>

namespace {

// Created by the parent when the child may let the lock go.
QString fichier_liberation()
{
    return QDir::homePath() + QStringLiteral("/liberer");
}

// The child: holds the data folder's lock like a running program, says so,
// and lets it go when the parent asks (or never, until it is killed).
int enfant_verrou(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (prendre_verrou_donnees(preparer_repertoire_donnees(), 0) != EtatVerrou::pris)
        return 2;
    std::cout << "PRIS" << std::endl;
    while (!QFileInfo::exists(fichier_liberation()))
        QThread::msleep(20);
    liberer_verrou_donnees();
    return 0;
}

class DialoguesComptes final : public Dialogues
{
public:
    QStringList avertissements;
    int questions = 0;

    void avertir(QWidget *, const QString &, const QString &texte) override { avertissements << texte; }
    bool question_oui_non(QWidget *, const QString &, const QString &) override
    {
        ++questions;
        return false;
    }
    ChoixEnregistrement question_enregistrer(QWidget *, const QString &, const QString &) override
    {
        ++questions;
        return ChoixEnregistrement::ne_pas_enregistrer;
    }
};

// Every file of the folder with its content.
QMap<QString, QByteArray> contenu(const QString &repertoire)
{
    QMap<QString, QByteArray> fichiers;
    for (const QFileInfo &info : QDir(repertoire).entryInfoList(QDir::Files | QDir::Hidden)) {
        QFile f(info.filePath());
        fichiers.insert(info.fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("?"));
    }
    return fichiers;
}

void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(octets), octets.size());
}

} // namespace

class TestVerrouDonnees final : public QObject
{
    Q_OBJECT

    DialoguesComptes dialogues;
    QString rep;

    QString chemin_verrou() const { return rep + QLatin1Char('/') + QLatin1String(fichier_verrou_donnees); }

    // The child holding the lock, once it says so.
    bool lancer_enfant(QProcess &enfant)
    {
        enfant.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        enfant.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--enfant-verrou")});
        if (!enfant.waitForStarted(30000))
            return false;
        QByteArray sortie;
        while (!sortie.contains("PRIS")) {
            if (!enfant.waitForReadyRead(60000))
                return false;
            sortie += enfant.readAllStandardOutput();
        }
        return true;
    }

private Q_SLOTS:
    void initTestCase() { Dialogues::installer(&dialogues); }

    void init()
    {
        liberer_verrou_donnees();
        QFile::remove(fichier_liberation());
        QDir(repertoire_donnees()).removeRecursively();
        rep = preparer_repertoire_donnees();
        dialogues = DialoguesComptes();
    }

    void cleanupTestCase() { liberer_verrou_donnees(); }

    void pris_puis_libere()
    {
        QCOMPARE(prendre_verrou_donnees(rep, 0), EtatVerrou::pris);
        QVERIFY(QFileInfo(chemin_verrou()).isFile());
        // Held already: taken again at once.
        QCOMPARE(prendre_verrou_donnees(rep, 0), EtatVerrou::pris);
        liberer_verrou_donnees();
        QVERIFY(!QFileInfo::exists(chemin_verrou()));
        QVERIFY(demarrage_autorise());
        QVERIFY(dialogues.avertissements.isEmpty());
    }

    void dossier_sans_verrou_possible()
    {
        QCOMPARE(prendre_verrou_donnees(rep + QStringLiteral("/absent/plus_bas"), 0), EtatVerrou::impossible);
    }

    void seconde_session_refusee_sans_rien_toucher()
    {
        QProcess enfant;
        QVERIFY(lancer_enfant(enfant));
        // What a running program keeps there: its autosave, its working
        // picture, its lists.
        ecrire(chemin_donnees(QLatin1String(fichier_travail::autosauvegarde_exposition)), "autosauvegarde");
        ecrire(rep + QStringLiteral("/image_oeuvre_selectionnee.png"), "image de travail");
        QVERIFY(ecrire_donnee(cle::capture_oeuvres_chargees, QStringLiteral("/images/a.png\n")));
        const auto avant = contenu(rep);

        QVERIFY(!demarrage_autorise());
        QCOMPARE(dialogues.avertissements.size(), 1);
        QVERIFY2(dialogues.avertissements.first().contains(QStringLiteral("déjà en cours d'exécution")),
                 qPrintable(dialogues.avertissements.first()));
        QVERIFY(dialogues.avertissements.first().contains(QDir::toNativeSeparators(rep)));
        QCOMPARE(dialogues.questions, 0);
        QCOMPARE(contenu(rep), avant);

        // Killed: the lock it leaves names a program that no longer runs.
        enfant.kill();
        QVERIFY(enfant.waitForFinished(30000));
        QVERIFY(QFileInfo(chemin_verrou()).isFile());
        QVERIFY(demarrage_autorise());
        QCOMPARE(dialogues.avertissements.size(), 1);
        liberer_verrou_donnees();
    }

    void redemarrage_attend_le_programme_remplace()
    {
        QProcess enfant;
        QVERIFY(lancer_enfant(enfant));
        QCOMPARE(prendre_verrou_donnees(rep, 0), EtatVerrou::occupe);

        // The replaced program ends a moment after the new copy starts.
        std::thread fin([] {
            QThread::msleep(500);
            QFile f(fichier_liberation());
            f.open(QIODevice::WriteOnly);
        });
        qputenv(variable_redemarrage, "1");
        const bool autorise = demarrage_autorise();
        fin.join();
        QVERIFY(autorise);
        QVERIFY(dialogues.avertissements.isEmpty());
        QVERIFY(!qEnvironmentVariableIsSet(variable_redemarrage));
        QVERIFY(enfant.waitForFinished(30000));
        QCOMPARE(enfant.exitCode(), 0);
        liberer_verrou_donnees();
    }

    void redemarrer_marque_la_nouvelle_copie()
    {
        QByteArray marque;
        installer_lanceur_redemarrage([&](const QString &, const QStringList &) {
            marque = qgetenv(variable_redemarrage);
            return true;
        });
        redemarrer();
        installer_lanceur_redemarrage([](const QString &, const QStringList &) { return true; });
        QCOMPARE(marque, QByteArray::number(QCoreApplication::applicationPid()));
        QVERIFY(!qEnvironmentVariableIsSet(variable_redemarrage));
    }

    void reinitialisation_garde_le_verrou()
    {
        QCOMPARE(prendre_verrou_donnees(rep, 0), EtatVerrou::pris);
        QVERIFY(ecrire_donnee(cle::capture_oeuvres_chargees, QStringLiteral("/images/a.png\n")));
        const BilanReinitialisation bilan = vider_repertoire_donnees(rep, QDir::homePath());
        QVERIFY(bilan.permise && bilan.liste);
        QVERIFY(!bilan.supprimes.isEmpty());
        QVERIFY(!bilan.supprimes.contains(QLatin1String(fichier_verrou_donnees)));
        QCOMPARE(QDir(rep).entryList(QDir::Files), QStringList{QLatin1String(fichier_verrou_donnees)});
        liberer_verrou_donnees();
    }
};

int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--enfant-verrou")
        return enfant_verrou(argc, argv);
    QCoreApplication application(argc, argv);
    TestVerrouDonnees test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_verrou_donnees.moc"
