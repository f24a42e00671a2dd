#include "board/StatusNavigation.h"

#include "board/BoardLook.h"

#include <QGridLayout>
#include <QLabel>
#include <QPixmap>

namespace {
constexpr int kColumns = 3;
}

TStatusNavigation::TStatusNavigation(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("pnlStatuNavigation"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pnlStatuNavigation { background: transparent; }"
                                 "#pnlStatuNavigation QLabel { color: #15428b; background: transparent; }"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    const QStringList &texts = captions();
    for (int i = 0; i < texts.size(); ++i) {
        auto *picture = new QLabel(this);
        picture->setFixedSize(kIconSize, kIconSize);
        picture->setAlignment(Qt::AlignCenter);
        auto *caption = new QLabel(texts[i], this);
        const int row = i / kColumns;
        const int column = (i % kColumns) * 2;
        grid->addWidget(picture, row, column);
        grid->addWidget(caption, row, column + 1);
        m_pictures << picture;
        m_captions << caption;
        m_images << QImage();
    }
    for (int c = 1; c < kColumns * 2; c += 2)
        grid->setColumnMinimumWidth(c, 52);
    showBoardLookPictures();
    adjustSize();
}

const QStringList &TStatusNavigation::captions()
{
    static const QStringList texts = {
        QStringLiteral("现金结"), QStringLiteral("请求服务"), QStringLiteral("刷卡结"),
        QStringLiteral("会员消费"), QStringLiteral("测试房"), QStringLiteral("生日房"),
        QStringLiteral("买断房"), QStringLiteral("锁定房"), QStringLiteral("宴请房"),
    };
    return texts;
}

QStringList TStatusNavigation::shownCaptions() const
{
    QStringList texts;
    for (const QLabel *label : m_captions)
        texts << label->text();
    return texts;
}

void TStatusNavigation::showBoardLookPictures()
{
    m_images = {
        BoardLook.imgPleaseSettle_XianJin, BoardLook.imgService, BoardLook.imgPleaseSettle_YinHangKa,
        BoardLook.imgVIPFlag, BoardLook.imgTestRoom, BoardLook.imgBirthDayRoom,
        BoardLook.imgPreSettle, BoardLook.imgLockRoom, BoardLook.imgBanquet,
    };
    for (int i = 0; i < m_pictures.size(); ++i) {
        const QImage &image = m_images[i];
        if (image.isNull())
            m_pictures[i]->clear();
        else
            m_pictures[i]->setPixmap(QPixmap::fromImage(
                image.scaled(kIconSize, kIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    }
}

QImage TStatusNavigation::picture(int index) const
{
    return m_images.value(index);
}
