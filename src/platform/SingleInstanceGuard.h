#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// Keeps the console to one running instance per user: the first instance listens on a local
// socket named after the program's key; a later start asks it to restore its main window and
// bring its active dialog to the front, then ends.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    static QString defaultKey();

    explicit SingleInstanceGuard(const QString &key = defaultKey(), QObject *parent = nullptr);
    ~SingleInstanceGuard() override;

    // True when another instance runs (it has been asked to come to the front); false when this
    // instance may run, which then answers later starts.
    bool ActivateRunningInstance();

signals:
    // A later start asked this instance to come to the front (after it did so).
    void activationRequested();

private:
    void onNewConnection();
    static void bringApplicationToFront();

    QString m_key;
    QLocalServer *m_server = nullptr;
};
