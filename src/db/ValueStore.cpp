#include "db/ValueStore.h"

#include <cstring>
#include <new>
#include <limits>
#include <utility>

namespace db {

namespace {

constexpr size_t kByteBlockSize = 64 * 1024;
// A text or blob larger than this gets a block of its own rather than wasting a shared one.
constexpr size_t kOwnBlockSize = kByteBlockSize / 4;

quint32 recordSize(const char *record)
{
    quint32 size;
    std::memcpy(&size, record, sizeof size);
    return size;
}

} // namespace

// --- StoredValue -----------------------------------------------------------------------------

StoredValue StoredValue::ofVariant(const QVariant &value)
{
    StoredValue v;
    v.m_kind = Kind::Variant;
    v.m_variant = &value;
    return v;
}

QVariant StoredValue::toVariant() const
{
    switch (m_kind) {
    case Kind::Null:
        break;
    case Kind::Integer:
        return QVariant(qlonglong(m_integer));
    case Kind::Float:
        return QVariant(m_real);
    case Kind::Text:
        return QVariant(text());
    case Kind::Blob:
        // An empty blob is a null byte array, as the engine's pointer to it is.
        return QVariant(m_size == 0 ? QByteArray() : QByteArray(m_data, m_size));
    case Kind::Variant:
        return *m_variant;
    }
    return QVariant();
}

// --- ByteArena ---------------------------------------------------------------------------------

const char *ValueStore::ByteArena::store(BlockMemory &memory, const char *data, qsizetype size)
{
    Q_ASSERT(size >= 0 && quint64(size) <= std::numeric_limits<quint32>::max());
    const size_t needed = sizeof(quint32) + size_t(size);
    char *record;
    if (needed > kOwnBlockSize) {
        record = static_cast<char *>(memory.allocate(needed));
    } else {
        if (needed > m_left) {
            m_free = static_cast<char *>(memory.allocate(kByteBlockSize));
            m_left = kByteBlockSize;
        }
        record = m_free;
        m_free += needed;
        m_left -= needed;
    }
    const quint32 size32 = quint32(size);
    std::memcpy(record, &size32, sizeof size32);
    if (size > 0)
        std::memcpy(record + sizeof size32, data, size_t(size));
    return record;
}

void ValueStore::ByteArena::clear()
{
    m_free = nullptr;
    m_left = 0;
}

// --- ValueStore --------------------------------------------------------------------------------

ValueStore::ValueStore() = default;
ValueStore::~ValueStore() = default;

// A moved-from store is empty and usable again (its counters and free space go with the blocks).
ValueStore::ValueStore(ValueStore &&other) noexcept
    : m_memory(std::move(other.m_memory))
    , m_blocks(std::move(other.m_blocks))
    , m_size(std::exchange(other.m_size, 0))
    , m_bytes(std::move(other.m_bytes))
    , m_variants(std::move(other.m_variants))
    , m_freeVariants(std::move(other.m_freeVariants))
{
    other.clear();
}

ValueStore &ValueStore::operator=(ValueStore &&other) noexcept
{
    if (this != &other) {
        m_memory = std::move(other.m_memory);
        m_blocks = std::move(other.m_blocks);
        m_size = std::exchange(other.m_size, 0);
        m_bytes = std::move(other.m_bytes);
        m_variants = std::move(other.m_variants);
        m_freeVariants = std::move(other.m_freeVariants);
        other.clear();
    }
    return *this;
}

ValueStore::ValueStore(const ValueStore &other)
{
    for (size_t i = 0; i < other.size(); ++i)
        pushValue(other.at(i));
}

ValueStore &ValueStore::operator=(const ValueStore &other)
{
    if (this != &other) {
        ValueStore copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void ValueStore::clear()
{
    m_blocks.clear();
    m_size = 0;
    m_bytes.clear();
    m_memory.clear();
    m_variants.clear();
    m_freeVariants.clear();
}

StoredValue ValueStore::viewOf(Kind kind, const Cell &cell) const
{
    StoredValue v;
    v.m_kind = kind;
    switch (kind) {
    case Kind::Null:
        break;
    case Kind::Integer:
        v.m_integer = cell.integer;
        break;
    case Kind::Float:
        v.m_real = cell.real;
        break;
    case Kind::Text:
    case Kind::Blob:
        v.m_size = qsizetype(recordSize(cell.record));
        v.m_data = cell.record + sizeof(quint32);
        break;
    case Kind::Variant:
        v.m_variant = &m_variants[cell.variant];
        break;
    }
    return v;
}

void ValueStore::addBlock()
{
    m_blocks.reserve(m_blocks.size() + 1);
    // Left uninitialised: every slot is written before it is read.
    m_blocks.push_back(new (m_memory.allocate(sizeof(Block))) Block);
}

void ValueStore::pushText(const char *utf8, qsizetype size)
{
    Cell cell;
    cell.record = m_bytes.store(m_memory, utf8, size);
    push(Kind::Text, cell);
}

void ValueStore::pushBlob(const char *data, qsizetype size)
{
    Cell cell;
    cell.record = m_bytes.store(m_memory, data, size);
    push(Kind::Blob, cell);
}

void ValueStore::push_back(const QVariant &value)
{
    if (!value.isValid())
        pushNull();
    else if (value.typeId() == QMetaType::LongLong)
        pushInteger(value.toLongLong());
    else if (value.typeId() == QMetaType::Double)
        pushFloat(value.toDouble());
    else {
        Cell cell;
        cell.variant = storeVariant(value);
        push(Kind::Variant, cell);
    }
}

void ValueStore::pushValue(const StoredValue &value)
{
    switch (value.kind()) {
    case Kind::Null:
        pushNull();
        break;
    case Kind::Integer:
        pushInteger(value.integer());
        break;
    case Kind::Float:
        pushFloat(value.real());
        break;
    case Kind::Text:
        pushText(value.bytes().data(), value.bytes().size());
        break;
    case Kind::Blob:
        pushBlob(value.bytes().data(), value.bytes().size());
        break;
    case Kind::Variant:
        push_back(value.variant());
        break;
    }
}

quint32 ValueStore::storeVariant(const QVariant &value)
{
    if (!m_freeVariants.empty()) {
        const quint32 slot = m_freeVariants.back();
        m_freeVariants.pop_back();
        m_variants[slot] = value;
        return slot;
    }
    m_variants.push_back(value);
    return quint32(m_variants.size() - 1);
}

void ValueStore::releaseVariant(quint32 slot)
{
    m_variants[slot] = QVariant();
    m_freeVariants.push_back(slot);
}

void ValueStore::set(size_t index, const QVariant &value)
{
    Q_ASSERT(index < m_size);
    Cell &cell = cellAt(index);
    Kind &kind = kindAt(index);
    const bool native = !value.isValid() || value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
    if (kind == Kind::Variant) {
        if (!native) {
            m_variants[cell.variant] = value; // the slot is reused
            return;
        }
        releaseVariant(cell.variant);
    }
    // A replaced text or blob stays in its byte block until the store is cleared.
    if (!value.isValid()) {
        kind = Kind::Null;
    } else if (value.typeId() == QMetaType::LongLong) {
        kind = Kind::Integer;
        cell.integer = value.toLongLong();
    } else if (value.typeId() == QMetaType::Double) {
        kind = Kind::Float;
        cell.real = value.toDouble();
    } else {
        kind = Kind::Variant;
        cell.variant = storeVariant(value);
    }
}

void ValueStore::erase(size_t first, size_t count)
{
    Q_ASSERT(first + count <= m_size);
    if (count == 0)
        return;
    for (size_t i = first; i < first + count; ++i) {
        if (kindAt(i) == Kind::Variant)
            releaseVariant(cellAt(i).variant);
    }
    for (size_t i = first + count; i < m_size; ++i) {
        cellAt(i - count) = cellAt(i);
        kindAt(i - count) = kindAt(i);
    }
    m_size -= count; // emptied blocks stay, for the values pushed next
}

} // namespace db
