#pragma once

#include <QFrame>
#include <QImage>
#include <QList>

class QLabel;

// The legend of the board's icons at the top right of the main window: nine pictures, each
// with its caption, showing the pictures of the board look in force.
class TStatusNavigation : public QFrame
{
    Q_OBJECT

public:
    static constexpr int kIconSize = 18;

    explicit TStatusNavigation(QWidget *parent = nullptr);

    // The captions, in order: "现金结", "请求服务", "刷卡结", "会员消费", "测试房", "生日房",
    // "买断房", "锁定房", "宴请房".
    static const QStringList &captions();
    QStringList shownCaptions() const;

    // Shows the pictures of the board look (a null picture leaves its place empty).
    void showBoardLookPictures();
    // The picture shown beside a caption (null when removed).
    QImage picture(int index) const;

private:
    QList<QLabel *> m_pictures;
    QList<QLabel *> m_captions;
    QList<QImage> m_images;
};
