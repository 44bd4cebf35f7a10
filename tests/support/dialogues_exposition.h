#pragma once

// The dialog seam answered by script for the exhibition tests: file names
// to give, the answer to the unsaved-changes question and to yes/no
// questions and to number questions (nothing: cancelled), the size of
// artworks (see dialogues_essai.h), and how many of
// each were asked. When an expected text is set,
// each question asked is checked against it.

#include "dialogues_essai.h"

#include <QString>
#include <QtTest>

class DialoguesExposition final : public DialoguesEssai
{
public:
    QString sauvegarde;
    QString ouverture;
    ChoixEnregistrement choix = ChoixEnregistrement::annuler;
    bool oui = true;
    int questions = 0;
    int questions_oui_non = 0;
    QString attendu_enregistrer;
    QString attendu_oui_non;
    std::optional<double> nombre;
    int questions_nombre = 0;

    QString nom_fichier_sauvegarde(QWidget *, const QString &, const QString &, const QString &) override
    {
        return sauvegarde;
    }
    QString nom_fichier_ouverture(QWidget *, const QString &, const QString &, const QString &) override
    {
        return ouverture;
    }
    ChoixEnregistrement question_enregistrer(QWidget *, const QString &, const QString &texte) override
    {
        ++questions;
        if (!attendu_enregistrer.isEmpty())
            [&] { QCOMPARE(texte, attendu_enregistrer); }();
        return choix;
    }
    bool question_oui_non(QWidget *, const QString &, const QString &texte) override
    {
        ++questions_oui_non;
        if (!attendu_oui_non.isEmpty())
            [&] { QCOMPARE(texte, attendu_oui_non); }();
        return oui;
    }
    std::optional<double> nombre_decimal(QWidget *, const QString &, const QString &, double, double, double,
                                         int) override
    {
        ++questions_nombre;
        return nombre;
    }
};
