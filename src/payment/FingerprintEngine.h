#pragma once

#include <QObject>
#include <QString>

// A fingerprint reader's identification engine: a cache of stored templates, each under a
// whole-number id, matched automatically against every finger placed on the reader; a match
// is reported by captured() with the matched template's id.
class FingerprintEngine : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Creates an identification cache and answers its handle.
    virtual int createCache() = 0;
    // Switches automatic identification against `cache` on or off; `mode` is the engine's
    // identification mode (the payment dialog uses 8).
    virtual void setAutoIdentify(bool on, int cache, int mode) = 0;
    // Adds a stored template (as text) to the cache under `id`.
    virtual void addTemplate(int cache, int id, const QString &fingerprint) = 0;
    // Starts reading fingers.
    virtual void start() = 0;
    virtual void freeCache(int cache) = 0;

signals:
    // A finger matched the template stored under `templateId`.
    void captured(int templateId);
};

// The engine of a station without a fingerprint reader: it takes the templates and never
// identifies anyone.
class NoFingerprintDevice : public FingerprintEngine
{
    Q_OBJECT

public:
    using FingerprintEngine::FingerprintEngine;

    int createCache() override { return 0; }
    void setAutoIdentify(bool, int, int) override {}
    void addTemplate(int, int, const QString &) override {}
    void start() override {}
    void freeCache(int) override {}
};
