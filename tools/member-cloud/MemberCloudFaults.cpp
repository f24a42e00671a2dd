#include "member-cloud/MemberCloudFaults.h"

#include <QMutexLocker>

namespace {

struct KindName
{
    MemberCloudFault::Kind kind;
    const char *name;
};

constexpr KindName kKindNames[] = {
    {MemberCloudFault::Kind::Error, "error"},
    {MemberCloudFault::Kind::ErrorWithoutMessage, "error-no-em"},
    {MemberCloudFault::Kind::NoAnswer, "no-answer"},
    {MemberCloudFault::Kind::CloseConnection, "close"},
    {MemberCloudFault::Kind::Unparsable, "garbage"},
    {MemberCloudFault::Kind::NoErrorCode, "no-ec"},
    {MemberCloudFault::Kind::Http500, "http-500"},
    {MemberCloudFault::Kind::Utf8Signature, "bom"},
    {MemberCloudFault::Kind::NumericErrorCode, "numeric-ec"},
};

} // namespace

QString MemberCloudFault::name() const
{
    for (const KindName &entry : kKindNames) {
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

bool MemberCloudFault::carriesOut() const
{
    switch (kind) {
    case Kind::Error:
    case Kind::ErrorWithoutMessage:
        return false;
    case Kind::Utf8Signature:
    case Kind::NumericErrorCode:
        return true;
    default:
        return applied;
    }
}

std::optional<MemberCloudFault> MemberCloudFault::parse(const QString &text, QString *error)
{
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    const QString spec = colon < 0 ? text : text.left(colon);
    const QStringList parts = spec.split(QLatin1Char(','));

    MemberCloudFault fault;
    bool known = false;
    for (const KindName &entry : kKindNames) {
        if (parts.first().trimmed() == QLatin1String(entry.name)) {
            fault.kind = entry.kind;
            known = true;
        }
    }
    if (!known) {
        *error = QStringLiteral("unknown fault \"%1\"").arg(parts.first());
        return std::nullopt;
    }
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QString option = parts.at(i).trimmed();
        bool ok = true;
        if (option == QLatin1String("applied"))
            fault.applied = true;
        else if (option.startsWith(QLatin1String("times=")))
            fault.times = option.mid(6).toInt(&ok);
        else if (option.startsWith(QLatin1String("after=")))
            fault.after = option.mid(6).toInt(&ok);
        else if (option.startsWith(QLatin1String("code=")))
            fault.errorCode = option.mid(5);
        else
            ok = false;
        if (!ok || fault.times < 0 || fault.after < 0) {
            *error = QStringLiteral("bad fault option \"%1\"").arg(option);
            return std::nullopt;
        }
    }
    if (colon >= 0)
        fault.message = text.mid(colon + 1);
    return fault;
}

void MemberCloudFaults::set(const QString &command, const MemberCloudFault &fault)
{
    QMutexLocker lock(&m_mutex);
    m_faults.insert(command, fault);
}

void MemberCloudFaults::clear(const QString &command)
{
    QMutexLocker lock(&m_mutex);
    m_faults.remove(command);
}

void MemberCloudFaults::clearAll()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

std::optional<MemberCloudFault> MemberCloudFaults::take(const QString &command)
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_faults.find(command);
    if (it == m_faults.end())
        return std::nullopt;
    if (it.value().after > 0) {
        --it.value().after;
        return std::nullopt;
    }
    const MemberCloudFault fault = it.value();
    if (fault.times > 0 && --it.value().times == 0)
        m_faults.erase(it);
    return fault;
}

bool MemberCloudFaults::setFromText(const QString &text, QString *error)
{
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals <= 0) {
        *error = QStringLiteral("a fault is <command>=<fault>: \"%1\"").arg(text);
        return false;
    }
    const std::optional<MemberCloudFault> fault = MemberCloudFault::parse(text.mid(equals + 1), error);
    if (!fault)
        return false;
    set(text.left(equals).trimmed(), *fault);
    return true;
}
