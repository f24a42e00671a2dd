#include "board/QuickFindRoomfrm.h"

#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "db/Dataset.h"
#include "db/SqlQuote.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmQuickFindRoom::TfrmQuickFindRoom(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmQuickFindRoom"));
    setWindowTitle(QStringLiteral("快速检索房台"));

    auto *layout = new QVBoxLayout(this);
    grpFind = new QGroupBox(QStringLiteral("快速检索房台"), this);
    auto *row = new QHBoxLayout(grpFind);
    lblRoomNo = new QLabel(QStringLiteral("请输入房台号:"), grpFind);
    edtRoomNo = new QLineEdit(grpFind);
    edtRoomNo->setObjectName(QStringLiteral("edtRoomNo"));
    QFont font;
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC")});
    font.setPixelSize(15);
    edtRoomNo->setFont(font);
    QPalette palette = edtRoomNo->palette();
    palette.setColor(QPalette::Text, Qt::red);
    edtRoomNo->setPalette(palette);
    edtRoomNo->installEventFilter(this);
    row->addWidget(lblRoomNo);
    row->addWidget(edtRoomNo, 1);
    layout->addWidget(grpFind);

    btnCancel = new QPushButton(QStringLiteral("&C.取消"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmQuickFindRoom::btnCancelClick);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    edtRoomNo->setFocus();
}

bool TfrmQuickFindRoom::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtRoomNo && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (edtRoomNoKeyDown(key->key()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool TfrmQuickFindRoom::edtRoomNoKeyDown(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        findRoom();
        return true;
    default:
        return false;
    }
}

void TfrmQuickFindRoom::btnCancelClick()
{
    reject();
}

void TfrmQuickFindRoom::findRoom()
{
    // Only the emptiness test trims: blanks typed around the number take part in the lookup.
    const QString typed = edtRoomNo->text();
    if (typed.trimmed().isEmpty() || !Sysset)
        return;
    try {
        db::Dataset query(&Sysset->acOkSys);
        query.open(QStringLiteral("Select R.R_No From Ok_Room R  Where (R.R_QuickFindNumer=") + db::sqlQuote(typed)
                   + QLatin1Char(')'));
        if (query.isEmpty())
            return;
        query.first();
        FoundRoomNo = query.fieldByName(QStringLiteral("R_No")).asString();
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
        return;
    }
    accept();
}
