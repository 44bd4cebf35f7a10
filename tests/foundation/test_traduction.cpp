#include "traduction.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

class TestTraduction : public QObject
{
    Q_OBJECT

    // An English catalogue compiled the way the build does it, in a folder
    // "locale" of the given program folder; entries follow the header.
    static bool compiler_catalogue_anglais(const QString &programme, const QByteArray &entrees)
    {
        const QString dossier = programme + "/locale/en/LC_MESSAGES";
        QFile po(programme + "/en.po");
        if (!QDir().mkpath(dossier) || !po.open(QIODevice::WriteOnly))
            return false;
        po.write("msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" + entrees);
        po.close();
        return QProcess::execute("msgfmt", {"-o", dossier + "/tolvani.mo", po.fileName()}) == 0;
    }

private Q_SLOTS:
    void langue_du_locale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("langue");
        QTest::newRow("fr_FR") << "fr_FR"
                               << "fr";
        QTest::newRow("en_US") << "en_US"
                               << "en";
        QTest::newRow("de") << "de"
                            << "de";
        QTest::newRow("C") << "C"
                           << "C";
    }
    void langue_du_locale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, langue);
        QCOMPARE(::langue_du_locale(locale), langue);
    }

    void catalogue_charge_depuis_locale()
    {
        // A catalogue compiled the way the build does it, in a folder "locale"
        // of the working directory.
        QTemporaryDir programme;
        QVERIFY(
            compiler_catalogue_anglais(programme.path(), "msgid \"Choix police\"\nmsgstr \"Font choice\"\n"));

        const QString avant = QDir::currentPath();
        QDir::setCurrent(programme.path());
        initialiser_catalogue("de_DE");
        QCOMPARE(traduire("Choix police"), QStringLiteral("Choix police"));
        initialiser_catalogue("en_GB");
        QCOMPARE(traduire("Choix police"), QStringLiteral("Font choice"));
        // Texts the catalogue does not hold stay French.
        QCOMPARE(traduire("Choix couleur"), QStringLiteral("Choix couleur"));
        QDir::setCurrent(avant);
    }

    // One French word, two roles: each role has its own entry.
    void contexte_separe_les_roles()
    {
        QTemporaryDir programme;
        QVERIFY(compiler_catalogue_anglais(programme.path(),
                                           "msgid \"Annuler\"\nmsgstr \"Cancel\"\n\n"
                                           "msgctxt \"historique\"\nmsgid \"Annuler\"\nmsgstr \"Undo\"\n"));

        const QString avant = QDir::currentPath();
        QDir::setCurrent(programme.path());
        initialiser_catalogue("en_GB");
        QCOMPARE(traduire("Annuler"), QStringLiteral("Cancel"));
        QCOMPARE(traduire_contexte("historique", "Annuler"), QStringLiteral("Undo"));
        // A context the catalogue does not know: the French text.
        QCOMPARE(traduire_contexte("bouton", "Annuler"), QStringLiteral("Annuler"));
        QCOMPARE(traduire_contexte("historique", "Rétablir"), QStringLiteral("Rétablir"));
        initialiser_catalogue("de_DE");
        QCOMPARE(traduire_contexte("historique", "Annuler"), QStringLiteral("Annuler"));
        QDir::setCurrent(avant);
    }
};

QTEST_GUILESS_MAIN(TestTraduction)
#include "test_traduction.moc"
