#pragma once

#include <QLabel>

// A label that acts as a button: a left click on it emits clicked().
class TClickLabel : public QLabel
{
    Q_OBJECT

public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
