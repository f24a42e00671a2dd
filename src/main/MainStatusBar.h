#pragma once

#include <QList>
#include <QStatusBar>

class QLabel;

// The main window's status bar: seven panels of fixed widths (20, 100, 100, 140, 220, 180 and
// 200 pixels). Panel 0 shows the database connection icon, the others texts.
class TMainStatusBar : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int kPanelCount = 7;

    explicit TMainStatusBar(QWidget *parent = nullptr);

    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    int panelWidth(int panel) const;

    // Panel 0: picture 0 of the connection pictures while connected, picture 1 while not.
    void drawConnectionPanel(bool connected);
    // The picture panel 0 shows now: 0 connected, 1 not connected, -1 not drawn yet.
    int connectionPicture() const { return m_connectionPicture; }

private:
    QList<QLabel *> m_panels;
    int m_connectionPicture = -1;
};
