#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QCloseEvent;
class QShowEvent;

// Where the top-left corner of a window frame of size `cadre` goes so that the
// frame is centred as the stored resolution mode asks: "Résolution programmée"
// centres it on the available desktop area `disponible`; "Résolution au
// choix" centres it on half the stored desktop resolution ("1366x768", halves
// rounded down). Nothing (the window stays where it is) for any other mode or
// an unreadable resolution. Centres are those of QRect::center().
std::optional<QPoint> coin_fenetre_centree(const QString &mode, const QString &resolution_bureau,
                                           const QRect &disponible, const QSize &cadre);

// A modal dialog that runs one worker: closing it, by its close box, a button
// or Escape, asks the worker to stop, and it is centred as the stored
// resolution mode asks once its frame is known.
class FenetreTravail : public QDialog
{
    Q_OBJECT

public:
    using QDialog::QDialog;

public Q_SLOTS:
    // Escape goes through here without a close event: the run stops as on closing.
    void reject() override;

protected:
    // Asks a run still going to stop; nothing when none runs.
    virtual void arreter_travail() = 0;

    void closeEvent(QCloseEvent *event) override;
    // The frame is known only once the window exists: centred then.
    void showEvent(QShowEvent *event) override;
    void centrer();

    QString type_de_resolution;

private:
    bool deja_montree = false;
};
