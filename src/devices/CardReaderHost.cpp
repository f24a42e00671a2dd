#include "devices/CardReaderHost.h"

#include "core/TSysset.h"
#include "core/WindowRegistry.h"
#include "devices/CardNumberText.h"
#include "devices/M1CardReader.h"
#include "devices/SerialCardReader.h"

#include <QTimer>

CardReaderSettings CardReaderSettings::of(const TSysset &sysset)
{
    return {sysset.CardReaderKind, sysset.CardReaderPort, sysset.M1ReaderModel};
}

CardReaderHost::CardReaderHost(QObject *parent)
    : QObject(parent)
    , Comm1(new SerialCardReader(this))
    , tmReadM1Card(new QTimer(this))
{
    Comm1->setObjectName(QStringLiteral("Comm1"));
    tmReadM1Card->setObjectName(QStringLiteral("tmReadM1Card"));
    tmReadM1Card->setInterval(kPollIntervalMs);
    connect(Comm1, &SerialCardReader::ReceiveData, this, &CardReaderHost::Comm1ReceiveData);
    connect(tmReadM1Card, &QTimer::timeout, this, &CardReaderHost::tmReadM1CardTimer);
}

CardReaderHost::~CardReaderHost()
{
    Close();
}

CardReaderState CardReaderHost::Open(const CardReaderSettings &settings)
{
    Close();
    m_settings = settings;
    m_state = CardReaderState::None;
    if (settings.kind == 0) {
        m_state = Comm1->StartComm(settings.port) ? CardReaderState::Working : CardReaderState::Failed;
    } else if (settings.kind == 1) {
        bool isNumber = false;
        const int portNumber = settings.port.toInt(&isNumber);
        m_state = CardReaderState::Failed;
        if (isNumber) {
            m_driver = CreateM1ReaderDriver();
            if (m_driver && OpenCardReader(*m_driver, settings.model, portNumber - 1, CardReaderHandle)) {
                tmReadM1Card->start();
                m_state = CardReaderState::Working;
            }
        }
    }
    return m_state;
}

void CardReaderHost::Close()
{
    tmReadM1Card->stop();
    if (m_settings.kind == 0)
        Comm1->StopComm();
    if (m_settings.kind == 1 && m_driver)
        CloseCardReader(*m_driver, m_settings.model, CardReaderHandle);
    CardReaderHandle = 0;
}

void CardReaderHost::Beep()
{
    if (m_settings.kind == 1 && m_driver)
        BeepCardReader(*m_driver, m_settings.model, CardReaderHandle);
}

void CardReaderHost::Comm1ReceiveData(const QByteArray &buffer)
{
    dispatch(CardDigits(buffer), false);
}

void CardReaderHost::tmReadM1CardTimer()
{
    if (!m_driver)
        return;
    QString cardNo;
    ReadCardNo(*m_driver, m_settings.model, CardReaderHandle, cardNo);
    dispatch(cardNo.trimmed(), true);
}

void CardReaderHost::dispatch(const QString &cardNo, bool beep)
{
    if (!m_dispatch)
        return;
    try {
        m_dispatch(cardNo, beep);
    } catch (const std::exception &error) {
        ShowExceptionMessage(error);
    }
}
