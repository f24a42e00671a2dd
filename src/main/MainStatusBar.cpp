#include "main/MainStatusBar.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kWidths[TMainStatusBar::kPanelCount] = {20, 100, 100, 140, 220, 180, 200};

// The two connection pictures: a green plug (connected) and a red, crossed one (not connected).
QPixmap connectionPixmap(bool connected)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor color = connected ? QColor(0x2E, 0x9E, 0x3E) : QColor(0xC8, 0x28, 0x28);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    p.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    p.setPen(QPen(Qt::white, 1.6));
    if (connected) {
        p.drawLine(QPointF(5.5, 8.5), QPointF(7.5, 10.5));
        p.drawLine(QPointF(7.5, 10.5), QPointF(11, 5.5));
    } else {
        p.drawLine(QPointF(5.5, 5.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 5.5), QPointF(5.5, 10.5));
    }
    return pixmap;
}

} // namespace

TMainStatusBar::TMainStatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(QStringLiteral("sbMain"));
    setSizeGripEnabled(false);
    setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"
                                 "QStatusBar QLabel { border-right: 1px solid #9fb6d6; padding: 0 3px; }"));
    for (int i = 0; i < kPanelCount; ++i) {
        auto *panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("sbMainPanel%1").arg(i));
        panel->setFixedWidth(kWidths[i]);
        if (i == 0)
            panel->setContentsMargins(0, 1, 0, 0);
        addWidget(panel);
        m_panels << panel;
    }
}

QString TMainStatusBar::panelText(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->text() : QString();
}

void TMainStatusBar::setPanelText(int panel, const QString &text)
{
    if (panel > 0 && panel < m_panels.size())
        m_panels[panel]->setText(text);
}

int TMainStatusBar::panelWidth(int panel) const
{
    return panel >= 0 && panel < m_panels.size() ? m_panels[panel]->maximumWidth() : 0;
}

void TMainStatusBar::drawConnectionPanel(bool connected)
{
    m_connectionPicture = connected ? 0 : 1;
    m_panels[0]->setPixmap(connectionPixmap(connected));
}
