#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// A job running beside the interface, for the status bar: what it does, a
// busy bar and a stop button. It shows only once the job has lasted delai_ms,
// takes no focus when it shows, and its button is reached with Tab.
class IndicateurTravail final : public QWidget
{
    Q_OBJECT
public:
    static constexpr int delai_ms = 500;

    explicit IndicateurTravail(QWidget *parent = nullptr);

    // Shown after delai_ms unless terminer() comes first.
    void commencer(const QString &texte);
    void terminer();
    bool en_cours() const { return m_en_cours; }
    QPushButton *bouton_arreter() const { return m_arreter; }
    QProgressBar *barre() const { return m_barre; }

Q_SIGNALS:
    void arret_demande();

private:
    QLabel *m_texte;
    QProgressBar *m_barre;
    QPushButton *m_arreter;
    QTimer m_delai;
    bool m_en_cours = false;
};
