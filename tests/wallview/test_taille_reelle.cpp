// An artwork hangs at the real size the user gives, on the eye line, in the
// first free place from the left; labels land beside the work hung last.

#include "capter_commandes_tolvani.h"
#include "commande_accrochage.h"
#include "dialogues_essai.h"
#include "disposition.h"
#include "etat_mur.h"
#include "exposition.h"
#include "fichier_exposition.h"
#include "fixtures_mur.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "pose_element.h"
#include "reglages.h"
#include "signalement.h"
#include "tailles_oeuvres.h"
#include "types_panneaux.h"

#include <QAction>
#include <QFile>
#include <QGraphicsPathItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {

// The floor's pixel row in the test wall. Heights are counted up from it, so the eye line at 145
// cm is row 618 - 145 * 3 = 183.
constexpr int rang_sol = 618;
// Wall pixels per centimetre. This and rang_sol must agree with the measures line that
// initTestCase writes, or the capture checks compare against another wall.
constexpr double echelle = 3.0;

// Encodes in memory, so that a test can alter the bytes before they reach a file.
QByteArray octets_png(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// The PNG without its pHYs chunk: a picture that states no resolution.
QByteArray sans_phys(const QByteArray &png)
{
    // The 8-byte PNG signature is not a chunk and is copied as it stands.
    QByteArray sortie = png.left(8);
    int position = 8;
    // At least 8 bytes must remain, enough to read a chunk's length and type.
    while (position + 8 <= png.size()) {
        const quint32 longueur = qFromBigEndian<quint32>(png.constData() + position);
        // The length field counts the data alone; length, type and checksum add 4 bytes each,
        // hence the 12. A pHYs chunk with 9 data bytes takes up 21.
        const QByteArray morceau = png.mid(position, int(longueur) + 12);
        // Each chunk carries its own checksum, so leaving one out whole keeps the others valid.
        if (png.mid(position + 4, 4) != "pHYs")
            sortie += morceau;
        position += int(longueur) + 12;
    }
    return sortie;
}

// The JPEG with its JFIF density unit set to 0: a ratio, no resolution.
QByteArray sans_unite_jfif(QByteArray jpeg)
{
    // The explicit length of 5 keeps the zero byte in the search pattern. After those 5 bytes come
    // 2 of version, which puts the density unit at offset 7. Without a JFIF header the bytes come
    // back unchanged.
    const int jfif = jpeg.indexOf(QByteArray("JFIF\0", 5));
    if (jfif >= 0)
        jpeg[jfif + 7] = 0;
    return jpeg;
}

// A failed check returns from this function only; the calling test goes on, marked as failed.
void ecrire(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    QVERIFY(fichier.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(fichier.write(octets), qint64(octets.size()));
}

// With 0 points per metre the image keeps QImage's default density. That is not the same as
// stating none, so rows that need a file without a resolution also pass through sans_phys.
QImage image_unie(const QSize &taille, const QColor &couleur, int points_par_metre = 0)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(couleur);
    if (points_par_metre > 0) {
        image.setDotsPerMeterX(points_par_metre);
        image.setDotsPerMeterY(points_par_metre);
    }
    return image;
}

// The box of the pixels of this colour in the capture.
QRect boite_de(const QImage &image, const QColor &couleur)
{
    // A null rectangle united with another gives the other, so the first match starts the box.
    // When no pixel matches it stays null, with a width of 0.
    QRect boite;
    // The 32-bit format is what allows a scan line to be read as an array of QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) {
            const QColor c(ligne[x]);
            // Each channel may differ by up to 11: for a red of 30, values from 19 to 41 match.
            // Works that must be told apart in one capture need colours further apart than that.
            if (qAbs(c.red() - couleur.red()) < 12 && qAbs(c.green() - couleur.green()) < 12 &&
                qAbs(c.blue() - couleur.blue()) < 12)
                boite |= QRect(x, y, 1, 1);
        }
    }
    return boite;
}

} // namespace

// Lets a test table hold an optional size, as rien_d_accroche_data does. The macro must stand
// outside any namespace, so it comes after the anonymous one closes.
Q_DECLARE_METATYPE(std::optional<QSizeF>)

class TestTailleReelle final : public QObject
{
    Q_OBJECT

    QTemporaryDir base;
    // Kept for the whole run while init wipes only the data directory, so a later test that saves
    // under the same name overwrites the earlier picture.
    QTemporaryDir images;
    // Answers the program's questions in place of the user and records what was offered. It is
    // installed by address, so it must stay alive until cleanupTestCase takes it out.
    DialoguesEssai dialogues;
    std::unique_ptr<MonGraphiqueVueMur> vue;
    // Built on a plain pointer to the view, so it must go before the view does.
    std::unique_ptr<HistoriqueMur> historique;
    // The failure messages received since the last clear, in order; tests count them as well as
    // read them.
    QStringList messages;

    QString ressources() const { return base.filePath(QStringLiteral("ressources_tolvani")); }

    // Hangs the file, the size question answered by taille (nothing: the size offered).
    MonGraphiquePixmapItemOeuvre *accrocher(const QString &chemin, std::optional<QSizeF> taille)
    {
        // reset() and the assignment of an empty optional are two different answers: the first
        // accepts the size offered, the second is the cancelled case of rien_d_accroche. That is
        // why the two branches are not one assignment.
        if (taille)
            dialogues.reponse_taille = taille;
        else
            dialogues.reponse_taille.reset();
        // The path is passed through the data key, so it has to be written before
        // afficher_image_oeuvre runs.
        ecrire_donnee(cle::chemin_image_oeuvre, chemin);
        const int avant = vue->exposition().mur_courant().elements.size();
        vue->afficher_image_oeuvre();
        // Null means that the model did not gain exactly one element. Callers check for it before
        // they use the item.
        if (vue->exposition().mur_courant().elements.size() != avant + 1)
            return nullptr;
        return vue->dernier_item();
    }
    // The flat colour is what boite_de later looks for in the capture.
    QString oeuvre(const QString &nom, const QColor &couleur, const QSize &taille = QSize(1000, 700))
    {
        const QString chemin = images.filePath(nom);
        image_unie(taille, couleur).save(chemin);
        return chemin;
    }
    // Returns a reference into the model, so a caller that goes on to undo or delete must copy
    // what it needs first.
    const ElementExposition &element_de(QGraphicsItem *item)
    {
        const ElementExposition *e = vue->exposition().element(vue->identite_item(item));
        // A failing QVERIFY returns without a value, which does not compile in a function that
        // returns a reference; the lambda gives it a void function to leave.
        [&] { QVERIFY(e); }();
        return *e;
    }
    // Rebuilds the item's description from the model element to get its size before scaling, then
    // applies the pose and the wall's measures. The result therefore comes from the model and not
    // from the scene.
    QSizeF taille_cm(const ElementExposition &e)
    {
        const MesuresMur &m = vue->exposition().mur_courant().mesures;
        return taille_en_cm(m, e.pose, taille_locale(description_depuis_element(m, e)));
    }
    QImage capture()
    {
        vue->image_de_l_exposition();
        return QImage(chemin_donnees(QLatin1String(fichier_travail::capture_scene)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_taille_reelle"));
        // A wall of the default scale and width, its floor on row 618.
        QVERIFY(QDir().mkpath(ressources()));
        // 2520 px at 3 px a centimetre makes a wall 840 cm wide.
        QImage mur(2520, 720, QImage::Format_RGB32);
        mur.fill(QColor(230, 230, 225));
        QVERIFY(mur.save(QDir(ressources()).filePath(QStringLiteral("mur_001.png"))));
        QFile mesures(QDir(ressources()).filePath(QLatin1String(nom_fichier_mesures_murs)));
        QVERIFY(mesures.open(QIODevice::WriteOnly));
        // Wall name, pixels per centimetre and floor row, separated by tabs.
        mesures.write("mur_001\t3\t618\n");
        // Closing flushes the line to disk before anything reads the measures.
        mesures.close();
        // Points the program at the temporary base once its wall picture and measures are in
        // place.
        definir_base_installee(base.path(), QString());
        Dialogues::installer(&dialogues);
        connect(&Signalement::instance(), &Signalement::echec, this,
                [this](const QString &raison) { messages << raison; });
    }
    // Undoes the two global settings, so that neither the dialogues member nor the temporary
    // directory is referred to after this object is gone.
    void cleanupTestCase()
    {
        Dialogues::installer(nullptr);
        definir_base_installee(QString(), QString());
    }

    // The keys are written before the view is built and the wall shown, so both start from them.
    // The history comes last, and the tests count its steps from there.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran(QStringLiteral("1920x1080"), QStringLiteral("1920x1040"));
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_001"));
        // No shadow: the capture shows each work's own box.
        ecrire_donnee(cle::ombre_portee_sur_oeuvre, QString());
        ecrire_donnee(cle::reflet_sur_oeuvre, QString());
        ecrire_donnee(cle::fin_exportation_exposition_image, QStringLiteral("0"));
        vue = std::make_unique<MonGraphiqueVueMur>();
        vue->afficher_mur();
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_001"));
        historique = std::make_unique<HistoriqueMur>(vue.get());
        // The dialogues object lives for the whole run, so its records are emptied for each test.
        dialogues.tailles_proposees.clear();
        dialogues.rapports.clear();
        messages.clear();
    }
    void cleanup()
    {
        historique.reset();
        vue.reset();
    }

    // Works hung one after the other: each at its size, centred on the eye
    // line (145 cm) in the first free place from the left, 40 cm apart.
    void accrochage_data()
    {
        QTest::addColumn<QVector<QSizeF>>("avant");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<QSizeF>("taille");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<bool>("libre");

        // Has the ratio of 10 to 7 shared by the sizes given with it, such as 100 x 70 and 2 x
        // 1.4, so that no row asks for a distorted picture.
        const QSize paysage(1000, 700);
        // The gap also applies at the wall's left end: 40 + 100 / 2 = 90.
        QTest::newRow("100 x 70, le premier")
            << QVector<QSizeF>{} << paysage << QSizeF(100, 70) << QPointF(90, 145) << true;
        // The first work ends at 40 + 100 = 140; the next starts 40 further on and its centre lies
        // half its width, 25, beyond that.
        QTest::newRow("le second à sa droite")
            << QVector<QSizeF>{{100, 70}} << paysage << QSizeF(50, 35) << QPointF(140 + 40 + 25, 145) << true;
        // The second work covers 180 to 230, which puts the third's centre at 230 + 40 + 40 = 310.
        QTest::newRow("un troisième après les deux") << QVector<QSizeF>{{100, 70}, {50, 35}} << paysage
                                                     << QSizeF(80, 56) << QPointF(230 + 40 + 40, 145) << true;
        // 160 cm needs 480 px: more than the 400-px picture.
        QTest::newRow("grande oeuvre")
            << QVector<QSizeF>{} << paysage << QSizeF(160, 112) << QPointF(120, 145) << true;
        // 2 cm needs 6 px: a pixmap small enough for the least scale.
        QTest::newRow("toute petite")
            << QVector<QSizeF>{} << paysage << QSizeF(2, 1.4) << QPointF(41, 145) << true;
        // 180 + 700 cm passes the wall's 840 cm less the gap: the middle of the wall.
        QTest::newRow("trop grande pour la place restante") << QVector<QSizeF>{{100, 70}} << QSize(945, 135)
                                                            << QSizeF(700, 100) << QPointF(420, 145) << false;
    }
    // Hangs the earlier works, then the one under test, and follows it through the model, the
    // capture, the pixmap, a saved file and the journal. The checks on the selection come before
    // the capture.
    void accrochage()
    {
        QFETCH(QVector<QSizeF>, avant);
        QFETCH(QSize, pixels);
        QFETCH(QSizeF, taille);
        QFETCH(QPointF, centre);
        QFETCH(bool, libre);
        for (int i = 0; i < avant.size(); ++i)
            QVERIFY(accrocher(oeuvre(QStringLiteral("avant_%1.png").arg(i), QColor(200, 40, 40)), avant[i]));
        // Forgets messages about the earlier works, since the end of the test expects exactly as
        // many as the new one causes.
        messages.clear();
        // Far from the red of the earlier works, so that boite_de finds the new one alone.
        const QColor bleu(30, 60, 200);
        // The journal keeps growing, so its present length marks where the new work's entries will
        // start.
        const QString avant_journal = CapterCommandesTolVani::contenu();
        MonGraphiquePixmapItemOeuvre *item =
            accrocher(oeuvre(QStringLiteral("nouvelle.png"), bleu, pixels), taille);
        QVERIFY(item);

        // The model: the size given, the centre where it landed.
        const ElementExposition &e = element_de(item);
        const QSizeF en_cm = taille_cm(e);
        // An item has a single scale for both directions and its pixmap has whole rows, so the
        // height may miss the size asked by a fraction; the width may not.
        QVERIFY2(qAbs(en_cm.width() - taille.width()) < 0.01 && qAbs(en_cm.height() - taille.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(en_cm.width()).arg(en_cm.height())));
        QVERIFY2(qAbs(e.pose.centre.x() - centre.x()) < 0.01 && qAbs(e.pose.centre.y() - centre.y()) < 0.01,
                 qPrintable(QStringLiteral("%1, %2").arg(e.pose.centre.x()).arg(e.pose.centre.y())));

        // Selected alone (the capture below clears the selection).
        QCOMPARE(vue->scene()->selectedItems(), QList<QGraphicsItem *>{item});

        // The capture, in wall pixels: 3 px a centimetre, the floor on row 618.
        const QImage image = capture();
        // The capture has the wall's own width, so centimetres times 3 give its pixels directly.
        QCOMPARE(image.width(), 2520);
        const QRect boite = boite_de(image, bleu);
        const QSizeF attendue = taille * echelle;
        QVERIFY2(qAbs(boite.width() - attendue.width()) <= 1 && qAbs(boite.height() - attendue.height()) <= 1,
                 qPrintable(QStringLiteral("%1 x %2").arg(boite.width()).arg(boite.height())));
        // QRect::right() is the last column inside the box, hence the + 1. A work from 40 to 140
        // cm covers columns 120 to 419, and (120 + 419 + 1) / 2 = 270 = 90 * 3.
        const QPointF milieu((boite.left() + boite.right() + 1) / 2.0,
                             (boite.top() + boite.bottom() + 1) / 2.0);
        QVERIFY2(qAbs(milieu.x() - centre.x() * echelle) <= 1 &&
                     qAbs(milieu.y() - (rang_sol - 145 * echelle)) <= 1,
                 qPrintable(QStringLiteral("%1, %2").arg(milieu.x()).arg(milieu.y())));

        // A picture larger than 400 px when the wall needs it, so that it is not blurred.
        const QSize pixmap = item->pixmap().size();
        // The most detail that can be asked for: the picture's longest side, with a limit of 950.
        // The 160 cm work needs 480 px and must have them; the 700 cm one needs 2100 but its file
        // has only 945.
        const int intermediaire = std::min(950, std::max(pixels.width(), pixels.height()));
        const int besoin = int(std::ceil(std::max(attendue.width(), attendue.height())));
        QVERIFY2(besoin <= 400 ||
                     std::max(pixmap.width(), pixmap.height()) >= std::min(besoin, intermediaire),
                 qPrintable(QStringLiteral("%1 x %2").arg(pixmap.width()).arg(pixmap.height())));
        // Within the scales an exhibition file holds: saved, it reads back.
        QVERIFY(item->scale() >= echelle_minimum && item->scale() <= echelle_maximum);
        // A scale outside the limits would show here as a file that is written but cannot be read
        // back.
        const QString fichier = images.filePath(QStringLiteral("expo.tolvani"));
        QVERIFY(ecrire_fichier_exposition(etat_du_mur(*vue), fichier));
        QVERIFY(lire_fichier_exposition(fichier).etat);

        // The journal gives the real place; the status bar says when no free place was left.
        QVERIFY(CapterCommandesTolVani::contenu()
                    .mid(avant_journal.size())
                    .contains(QStringLiteral("(* Traitement) L'oeuvre est à l'origine placée aux coordonnées "
                                             "%1 (en x), %2 (en y), "
                                             "dans la vue\n")
                                  .arg(qRound(item->pos().x()))
                                  .arg(qRound(item->pos().y()))));
        QCOMPARE(messages.isEmpty(), libre);
        if (!libre)
            QVERIFY(messages.last().contains(QStringLiteral("place libre")));
    }

    // The gap the arrangement menu keeps is the one new works keep.
    void ecart_choisi()
    {
        // The gap of 10 replaces the 40 at the wall's end as well as between works: the first
        // covers 10 to 110, the second starts at 120 and has its centre at 170.
        QVERIFY(reglage::ecart_entre_oeuvres.ecrire(10));
        QVERIFY(accrocher(oeuvre(QStringLiteral("a.png"), Qt::red), QSizeF(100, 70)));
        MonGraphiquePixmapItemOeuvre *b =
            accrocher(oeuvre(QStringLiteral("b.png"), Qt::green), QSizeF(100, 70));
        QVERIFY(b);
        QVERIFY(qAbs(element_de(b).pose.centre.x() - (10 + 100 + 10 + 50)) < 0.01);
    }

    // A panel, then a text, land beside the work hung last, their centres at 120 cm.
    void cartel_a_cote_de_la_derniere_oeuvre()
    {
        QVERIFY(accrocher(oeuvre(QStringLiteral("a.png"), Qt::red), QSizeF(100, 70)));
        MonGraphiquePixmapItemOeuvre *b =
            accrocher(oeuvre(QStringLiteral("b.png"), Qt::green), QSizeF(60, 40));
        QVERIFY(b);
        // Taken before any label is added. The second work covers 180 to 240, so both labels start
        // at 250.
        const EmpriseElement oeuvre_b =
            emprise_en_cm(vue->exposition().mur_courant().mesures, element_de(b).pose,
                          taille_locale(description_depuis_element(vue->exposition().mur_courant().mesures,
                                                                   element_de(b))));
        // The text gets the same starting edge as the panel added just before it, so a label
        // neither becomes the last work nor pushes the next label along.
        for (const auto &ajout :
             {&MonGraphiqueVueMur::fonction_panneau, &MonGraphiqueVueMur::fonction_texte}) {
            const int avant = vue->exposition().mur_courant().elements.size();
            (vue.get()->*ajout)();
            const auto &elements = vue->exposition().mur_courant().elements;
            QCOMPARE(elements.size(), avant + 1);
            const ElementExposition &cartel = elements.last();
            const QSizeF taille = taille_cm(cartel);
            QVERIFY2(qAbs(cartel.pose.centre.x() - (oeuvre_b.droite + 10 + taille.width() / 2)) < 0.01,
                     qPrintable(QString::number(cartel.pose.centre.x())));
            QVERIFY(qAbs(cartel.pose.centre.y() - 120) < 0.01);
            const QList<QGraphicsItem *> selection = vue->scene()->selectedItems();
            QCOMPARE(selection.size(), 1);
            QCOMPARE(vue->identite_item(selection.first()), cartel.identite);
        }
    }

    // With no work hung, or no room on the right of the last one, the first
    // free place from the left at label height.
    void cartel_sans_place_a_droite()
    {
        // A free-size panel of 50 x 30 cm.
        ecrire_donnee(cle::choix_type_de_panneau_cartel,
                      traduire(types_panneaux[nombre_types_panneaux - 1].libelle));
        // The two sizes below matter only for a free-size type, so the test first makes sure the
        // last entry of the table is one.
        QVERIFY(types_panneaux[nombre_types_panneaux - 1].libre);
        // These settings are in wall pixels: 150 x 90 at 3 px a centimetre gives 50 x 30 cm.
        QVERIFY(reglage::largeur_redim_libre_panneau.ecrire(150));
        QVERIFY(reglage::hauteur_redim_libre_panneau.ecrire(90));
        vue->fonction_panneau();
        // A reference to the model's own list and not a copy: the checks after each deletion and
        // addition below read it again.
        const auto &elements = vue->exposition().mur_courant().elements;
        QCOMPARE(elements.size(), 1);
        // Labels keep 10 cm from the wall's end, so the centre is at 10 + 50 / 2 = 35.
        QVERIFY2(qAbs(elements.first().pose.centre.x() - 35) < 0.01,
                 qPrintable(QString::number(elements.first().pose.centre.x())));
        QVERIFY(qAbs(elements.first().pose.centre.y() - 120) < 0.01);
        vue->scene()->clearSelection();
        // Finds the panel's item by the identity it shares with the model element, because the
        // deletion acts on the selection.
        for (QGraphicsItem *i : vue->scene()->items())
            if (i->data(role_identite_item).toString() == elements.first().identite)
                i->setSelected(true);
        vue->supprimer_image_oeuvre();
        QVERIFY(elements.isEmpty());

        // A from 40 to 140 cm, B from 180 to 800 cm; A taken off.
        MonGraphiquePixmapItemOeuvre *a =
            accrocher(oeuvre(QStringLiteral("a.png"), Qt::red), QSizeF(100, 70));
        QVERIFY(a);
        // B ends at 800, which leaves exactly the 40 cm gap before the wall's end at 840, so it
        // still fits to the right of A.
        MonGraphiquePixmapItemOeuvre *b =
            accrocher(oeuvre(QStringLiteral("b.png"), Qt::green, QSize(1400, 200)), QSizeF(620, 88.6));
        QVERIFY(b);
        QVERIFY(qAbs(element_de(b).pose.centre.x() - 490) < 0.01);
        vue->scene()->clearSelection();
        a->setSelected(true);
        vue->supprimer_image_oeuvre();
        QCOMPARE(elements.size(), 1);

        // 810 + 50 cm passes the wall's end: the room A left.
        vue->fonction_panneau();
        // B is the last work, but a panel beside it would run from 810 to 860 on a wall of 840 cm.
        // The search from the left then finds the place from 10 to 60.
        QCOMPARE(elements.size(), 2);
        QVERIFY2(qAbs(elements.last().pose.centre.x() - 35) < 0.01,
                 qPrintable(QString::number(elements.last().pose.centre.x())));
        QVERIFY(qAbs(elements.last().pose.centre.y() - 120) < 0.01);
    }

    // What the size question offers first, and the picture's ratio it keeps.
    void proposition_data()
    {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QSizeF>("proposee");

        // 3937 points a metre: 1000 px make 25.4 cm, and 700 px make 17.78, shown in the table as
        // 17.8.
        const QImage png_100 = image_unie({1000, 700}, Qt::gray, 3937);  // 100 dpi
        const QImage jpeg_150 = image_unie({1500, 900}, Qt::gray, 5906); // 150 dpi
        QByteArray jpeg;
        {
            // The inner block ends the buffer's life before the rows read the bytes.
            QBuffer tampon(&jpeg);
            tampon.open(QIODevice::WriteOnly);
            jpeg_150.save(&tampon, "JPEG", 90);
        }
        QTest::newRow("PNG à 100 points par pouce") << octets_png(png_100) << "a.png" << QSizeF(25.4, 17.8);
        QTest::newRow("JPEG à 150 points par pouce") << jpeg << "b.jpg" << QSizeF(25.4, 15.2);
        // Without a usable resolution the longest side is offered as 60 cm and the other follows
        // the ratio: 700 / 1000 * 60 = 42. The portrait row gets its 60 in height.
        QTest::newRow("PNG sans résolution") << sans_phys(octets_png(png_100)) << "c.png" << QSizeF(60, 42);
        QTest::newRow("JPEG sans unité") << sans_unite_jfif(jpeg) << "d.jpg" << QSizeF(60, 36);
        // 1000 px at 1 px a metre: 10 metres, no work.
        QTest::newRow("résolution absurde")
            << octets_png(image_unie({1000, 700}, Qt::gray, 1)) << "e.png" << QSizeF(60, 42);
        QTest::newRow("portrait sans résolution")
            << sans_phys(octets_png(image_unie({500, 1000}, Qt::gray))) << "f.png" << QSizeF(30, 60);
    }
    // Hangs the same file three times: with the size offered, with a size given, then with the
    // size offered again, which must now be the one given.
    void proposition()
    {
        QFETCH(QByteArray, octets);
        QFETCH(QString, nom);
        QFETCH(QSizeF, proposee);
        const QString chemin = images.filePath(nom);
        ecrire(chemin, octets);
        QVERIFY(accrocher(chemin, std::nullopt));
        QCOMPARE(dialogues.tailles_proposees.size(), 1);
        const QSizeF offerte = dialogues.tailles_proposees.first();
        // The table holds one decimal, so the tolerance leaves room for rounding such as 17.78 to
        // 17.8.
        QVERIFY2(qAbs(offerte.width() - proposee.width()) < 0.06 &&
                     qAbs(offerte.height() - proposee.height()) < 0.06,
                 qPrintable(QStringLiteral("%1 x %2").arg(offerte.width()).arg(offerte.height())));
        const QSize pixels = QImage(chemin).size();
        // The ratio is compared with the pixels of the file itself, much more strictly than the
        // rounded sizes allow.
        QVERIFY(qAbs(dialogues.rapports.first() - double(pixels.width()) / pixels.height()) < 1e-9);

        // The size given last to the same file comes first the next time.
        QVERIFY(accrocher(chemin, QSizeF(33.3, 23.3)));
        QVERIFY(accrocher(chemin, std::nullopt));
        QCOMPARE(dialogues.tailles_proposees.last(), QSizeF(33.3, 23.3));
        QCOMPARE(taille_retenue(chemin), std::optional<QSizeF>(QSizeF(33.3, 23.3)));
    }

    // Cancelling, or a size out of range, hangs nothing, says so, and leaves no step.
    void rien_d_accroche_data()
    {
        // An empty optional stands for a cancelled question. The message column holds only a
        // fragment that must appear in the text shown.
        QTest::addColumn<std::optional<QSizeF>>("reponse");
        QTest::addColumn<QString>("message");
        QTest::newRow("annulée") << std::optional<QSizeF>() << "taille réelle n'a pas été donnée";
        QTest::newRow("zéro") << std::optional<QSizeF>(QSizeF(0, 0)) << "supérieure à 0";
        QTest::newRow("négative") << std::optional<QSizeF>(QSizeF(-10, 20)) << "supérieure à 0";
        QTest::newRow("1001 cm") << std::optional<QSizeF>(QSizeF(1001, 700)) << "dépasser 1000";
    }
    void rien_d_accroche()
    {
        QFETCH(std::optional<QSizeF>, reponse);
        QFETCH(QString, message);
        const QString chemin = oeuvre(QStringLiteral("a.png"), Qt::red);
        // Set directly and not through accrocher, which would turn an empty answer into acceptance
        // of the size offered.
        dialogues.reponse_taille = reponse;
        ecrire_donnee(cle::chemin_image_oeuvre, chemin);
        vue->afficher_image_oeuvre();
        // The model, the view, its register and the history must all agree that nothing happened,
        // and the user must get exactly one message.
        QVERIFY(vue->exposition().mur_courant().elements.isEmpty());
        QVERIFY(!vue->mur_garni());
        QVERIFY(vue->registre().isEmpty());
        QCOMPARE(historique->pile()->count(), 0);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
        // Earlier tests give sizes to a file of this same path, so this also needs no remembered
        // size to carry over from them.
        QVERIFY(!taille_retenue(chemin));
    }

    // One step of the history: undone, the work is gone; redone, it is back
    // at the same place and size.
    void annule_puis_retabli()
    {
        MonGraphiquePixmapItemOeuvre *item =
            accrocher(oeuvre(QStringLiteral("a.png"), Qt::red), QSizeF(100, 70));
        QVERIFY(item);
        const QString identite = vue->identite_item(item);
        // Copied, as is the rectangle below, because the undo takes the element out of the model.
        const PoseElement pose = element_de(item).pose;
        const QRectF rect = item->sceneBoundingRect();
        QCOMPARE(historique->pile()->count(), 1);

        historique->action_annuler()->trigger();
        QVERIFY(vue->exposition().mur_courant().elements.isEmpty());
        QVERIFY(!vue->mur_garni());

        historique->action_retablir()->trigger();
        // Looked up by identity, the one thing known to hold across the undo and the redo; the
        // pointer held before the undo is not used again.
        const ElementExposition *revenu = vue->exposition().element(identite);
        QVERIFY(revenu);
        QVERIFY(memes_poses(revenu->pose, pose));
        const QSizeF en_cm = taille_cm(*revenu);
        QVERIFY(qAbs(en_cm.width() - 100) < 0.01 && qAbs(en_cm.height() - 70) < 0.5);
        QGraphicsItem *revenu_item = nullptr;
        for (QGraphicsItem *i : vue->scene()->items())
            if (i->data(role_identite_item).toString() == identite)
                revenu_item = i;
        QVERIFY(revenu_item);
        // The scene rectangle covers position and scale together, so an item rebuilt with the
        // right pose but another pixmap size would fail here.
        const QRectF apres = revenu_item->sceneBoundingRect();
        QVERIFY(qAbs(apres.left() - rect.left()) < 0.01 && qAbs(apres.top() - rect.top()) < 0.01);
        QVERIFY(qAbs(apres.width() - rect.width()) < 0.01 && qAbs(apres.height() - rect.height()) < 0.01);
    }

    // A frame grows around the picture, which keeps its real size and place.
    void cadre_autour_de_la_taille_reelle()
    {
        MonGraphiquePixmapItemOeuvre *item =
            accrocher(oeuvre(QStringLiteral("a.png"), Qt::red), QSizeF(100, 70));
        QVERIFY(item);
        const QRectF avant = item->sceneBoundingRect();
        // How it hangs goes with the framed copy.
        AccrochageOeuvre accrochage;
        // Values set by hand, so that finding them on the copy proves they were carried over.
        accrochage.type = TypeAccrochage::deux_crochets;
        accrochage.chute_cm = 8;
        accrochage.ecart_cm = 60;
        // Goes through the exhibition's command pile, so the model is changed by a command and not
        // written to directly.
        vue->exposition().pile().push(
            commande_accrochage(vue->exposition(), vue->identite_item(item), accrochage));
        // The treatment reads its choices from these settings, so they are written before it is
        // called.
        ecrire_donnee(cle::choix_media_oeuvre, traduire(libelle::cadre_noir_classique));
        reglage::largeur_baguette_cadre.ecrire(24);
        reglage::epaisseur_cadre_ou_toile.ecrire(8);
        vue->scene()->clearSelection();
        // The treatment acts on the selected work, so this must be the only one.
        item->setSelected(true);
        vue->traitement_de_l_oeuvre();
        MonGraphiquePixmapItemOeuvre *copie = vue->dernier_item();
        // The frame is put on a new item, and the original must not be the one returned.
        QVERIFY(copie && copie != item);
        const ElementExposition *element = vue->exposition().element(vue->identite_item(copie));
        QVERIFY(element);
        QCOMPARE(element->details.accrochage, accrochage);
        const QRectF apres = copie->sceneBoundingRect();
        // The framed copy must enclose the old rectangle, be clearly wider and keep its centre to
        // within 1: the frame is added outside the picture and does not shrink it.
        QVERIFY(apres.contains(avant));
        QVERIFY(apres.width() > avant.width() + 2);
        QVERIFY(qAbs(apres.center().x() - avant.center().x()) < 1 &&
                qAbs(apres.center().y() - avant.center().y()) < 1);
        // The red picture inside still covers 300 x 210 px of the capture,
        // less the row on each side that blends into the frame.
        const QRect boite = boite_de(capture(), Qt::red);
        // 100 x 70 cm at 3 px a centimetre is 300 x 210. The frame's colour does not match the
        // red, so the box measures the picture alone.
        QVERIFY2(qAbs(boite.width() - 300) <= 2 && qAbs(boite.height() - 210) <= 2,
                 qPrintable(QStringLiteral("%1 x %2").arg(boite.width()).arg(boite.height())));
    }
};

// Creates the application object that the view, its pixmaps and the simulated dialogues run under.
QTEST_MAIN(TestTailleReelle)
#include "test_taille_reelle.moc"
