#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class FingerprintEngine;
namespace db {
class Connection;
}

// The payment dialog's member identification by fingerprint: for its lifetime the engine's
// cache holds both stored templates of every issued card, the k-th card read (from 0) under
// the ids 2k + 1 and 2k + 2, and a finger that matches one of them names that card.
class VipFingerprints : public QObject
{
    Q_OBJECT

public:
    // Creates the cache, switches automatic identification on, loads the templates and starts
    // the engine. Raises db::DbError when the cards cannot be read (the cache is freed again).
    VipFingerprints(FingerprintEngine &engine, db::Connection &connection, QObject *parent = nullptr);
    // Frees the cache.
    ~VipFingerprints() override;

    // The card (VCM_ID) a template id stands for; empty for an id not loaded.
    QString cardOf(int templateId) const;

    static constexpr int kIdentifyMode = 8;

signals:
    // A finger named this card (VCM_ID).
    void cardIdentified(const QString &vipId);

private:
    void load(db::Connection &connection);
    void onCaptured(int templateId);

    FingerprintEngine &m_engine;
    int m_cache = 0;
    QHash<int, QString> m_cards; // template id -> VCM_ID; a later entry of an id replaces an earlier
};
