#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TClickLabel;

namespace db {
class Dataset;
}

// The login dialog: the operator picks a name and types the password on the keyboard or the
// digit pad. A successful login stores the operator's identity and rights in TSysset, loads
// the operator's board look and ends with Accepted.
class TfrmLogin : public QDialog
{
    Q_OBJECT

public:
    static constexpr int kWidth = 460;
    static constexpr int kHeight = 300;

    explicit TfrmLogin(QWidget *parent = nullptr);
    ~TfrmLogin() override;

    QLabel *imgLogin = nullptr;
    QComboBox *cbOperater = nullptr;
    QLineEdit *edtPassWord = nullptr;
    QList<QPushButton *> digitButtons; // "1" to "9", then "0"
    QPushButton *btnDelete = nullptr; // "删除"
    QPushButton *btnLogin = nullptr;
    QPushButton *btnCancel = nullptr;
    TClickLabel *lblExit = nullptr;
    TClickLabel *Label3 = nullptr;
    db::Dataset *qryOperater = nullptr;

    // The operator numbers, parallel to the names of cbOperater.
    const QStringList &operatorNumbers() const { return m_numbers; }

    // Checks the password of the selected operator; on success stores the operator and ends
    // the dialog with Accepted. Otherwise the dialog stays open without a message.
    void btnLoginClick();
    // A digit button: appends its caption to the password.
    void appendDigit(const QString &digit);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    void buildWidgets();
    void showDesignPicture();
    void storeOperator(const QString &number);
    // Loads the look row `lookId` into the board look; false when its query did not open.
    bool loadBoardLook(const QString &lookId);

    QStringList m_numbers;
};
