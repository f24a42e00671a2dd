#pragma once

#include "payment/FingerprintEngine.h"

#include <QList>
#include <utility>

// A fingerprint engine without a reader: it records the templates added to its cache and
// reports a finger matching the template of a given id when the test calls capture().
class RecordingFingerprintEngine : public FingerprintEngine
{
public:
    static constexpr int kCacheHandle = 77;

    int createCache() override
    {
        ++cachesCreated;
        return kCacheHandle;
    }
    void setAutoIdentify(bool on, int cache, int mode) override
    {
        autoIdentify = on && cache == kCacheHandle;
        identifyMode = mode;
    }
    void addTemplate(int cache, int id, const QString &fingerprint) override
    {
        if (cache == kCacheHandle)
            added.append({id, fingerprint});
    }
    void start() override { started = true; }
    void freeCache(int cache) override
    {
        if (cache == kCacheHandle)
            ++cachesFreed;
    }

    void capture(int templateId) { emit captured(templateId); }

    QList<std::pair<int, QString>> added; // (id, template) in the order added
    int cachesCreated = 0;
    int cachesFreed = 0;
    bool autoIdentify = false;
    int identifyMode = 0;
    bool started = false;
};
