#include "payment/VipFingerprints.h"

#include "payment/FingerprintEngine.h"
#include "db/Connection.h"

VipFingerprints::VipFingerprints(FingerprintEngine &engine, db::Connection &connection, QObject *parent)
    : QObject(parent), m_engine(engine)
{
    m_cache = m_engine.createCache();
    m_engine.setAutoIdentify(true, m_cache, kIdentifyMode);
    try {
        load(connection);
    } catch (...) {
        m_engine.freeCache(m_cache);
        throw;
    }
    connect(&m_engine, &FingerprintEngine::captured, this, &VipFingerprints::onCaptured);
    m_engine.start();
}

VipFingerprints::~VipFingerprints()
{
    m_engine.freeCache(m_cache);
}

void VipFingerprints::load(db::Connection &connection)
{
    const db::ResultSet cards =
        connection.query(QStringLiteral("Select VCM_ID,VCM_ZhiWen1,VCM_ZhiWen2  From VIPCardMaster  Where VCM_IfWriteOff=0"));
    for (int row = 0; row < cards.rowCount(); ++row) {
        const QString vipId = cards.at(row, 0).toString();
        for (int finger = 0; finger < 2; ++finger) {
            const int id = 2 * row + 1 + finger;
            m_engine.addTemplate(m_cache, id, cards.at(row, 1 + finger).toString());
            m_cards.insert(id, vipId);
        }
    }
}

QString VipFingerprints::cardOf(int templateId) const
{
    return m_cards.value(templateId);
}

void VipFingerprints::onCaptured(int templateId)
{
    const QString vipId = cardOf(templateId);
    if (!vipId.isEmpty())
        emit cardIdentified(vipId);
}
