#pragma once

#include <QWidget>

class MonGraphiqueVueMur;

// A ruler in centimetres along the top or the left of the wall view, in its
// margin: from the wall's left end across, from the floor line up. It reads
// the view's zoom and scroll each time it paints.
class RegleMur final : public QWidget
{
    Q_OBJECT
public:
    // The margin the rulers take, in screen pixels.
    static constexpr int epaisseur = 18;

    RegleMur(Qt::Orientation orientation, MonGraphiqueVueMur *vue);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Qt::Orientation sens;
    MonGraphiqueVueMur *vue_mur;
};
