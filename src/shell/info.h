#pragma once

#include "informations_logiciel.h"

#include <QWidget>

class QTextBrowser;
class QUrl;
class LectureVersionWkhtmltopdf;

// The "Aide/Infos" tab: logo, versions, the computer's facts and the
// documentation links, which open in the system's browser.
class Info final : public QWidget
{
    Q_OBJECT
public:
    explicit Info(QWidget *parent = nullptr);

    void fonte(QWidget *widget);

private:
    void composer();
    void ouvrir_lien(const QUrl &adresse);
    void version_wkhtmltopdf(const QString &texte);

    QTextBrowser *texteBrowser = nullptr;
    VersionsComposants versions;
    RenseignementsSysteme systeme;
    LectureVersionWkhtmltopdf *lecture_version = nullptr;
};
