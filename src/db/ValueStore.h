#pragma once

#include "db/BlockMemory.h"

#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <deque>
#include <vector>

namespace db {

// One stored value, read in place: NULL, a whole number, a floating-point number, text kept in
// the engine's UTF-8, bytes, or any other QVariant (a value a dataset edit stored, or what the
// SQL Server engine hands over). A view, valid while its store (or variant) is unchanged.
class StoredValue
{
public:
    enum class Kind : quint8 {
        Null,
        Integer,
        Float,
        Text,
        Blob,
        Variant,
    };

    StoredValue() = default;
    // A view on `value`, which must outlive it.
    static StoredValue ofVariant(const QVariant &value);

    Kind kind() const { return m_kind; }
    bool isNull() const { return m_kind == Kind::Null || (m_kind == Kind::Variant && m_variant->isNull()); }
    qint64 integer() const { return m_integer; }
    double real() const { return m_real; }
    QByteArrayView bytes() const { return QByteArrayView(m_data, m_size); } // Text and Blob
    QString text() const { return QString::fromUtf8(m_data, m_size); }      // Text
    const QVariant &variant() const { return *m_variant; }                  // Variant

    // The value as a QVariant of the shape the engines have always given: NULL as QVariant(),
    // qlonglong, double, QString, QByteArray, or the stored variant itself.
    QVariant toVariant() const;

private:
    friend class ValueStore;

    Kind m_kind = Kind::Null;
    qsizetype m_size = 0;
    union {
        qint64 m_integer = 0;
        double m_real;
        const char *m_data;
        const QVariant *m_variant;
    };
};

// The values of a result or a dataset, row-major, without a QVariant per value: eight bytes and a
// kind byte a value, texts and blobs as bytes in large shared blocks, and only values of other
// shapes as QVariants. Blocks never move, so reading a large result never copies what was
// already read; they all live in the store's BlockMemory and go together.
class ValueStore
{
public:
    ValueStore();
    ValueStore(const ValueStore &other);
    ValueStore(ValueStore &&other) noexcept;
    ValueStore &operator=(const ValueStore &other);
    ValueStore &operator=(ValueStore &&other) noexcept;
    ~ValueStore();

    size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    void clear();

    // Appending one value.
    void pushNull() { push(Kind::Null, Cell{0}); }
    void pushInteger(qint64 value)
    {
        Cell cell;
        cell.integer = value;
        push(Kind::Integer, cell);
    }
    void pushFloat(double value)
    {
        Cell cell;
        cell.real = value;
        push(Kind::Float, cell);
    }
    void pushText(const char *utf8, qsizetype size);
    void pushBlob(const char *data, qsizetype size);
    // Any value: NULL, qlonglong and double are kept natively, everything else as given.
    void push_back(const QVariant &value);
    // A value of this or another store, copied.
    void pushValue(const StoredValue &value);

    StoredValue at(size_t index) const
    {
        const Block &block = *m_blocks[index / kValuesPerBlock];
        const size_t slot = index % kValuesPerBlock;
        return viewOf(block.kinds[slot], block.cells[slot]);
    }
    QVariant value(size_t index) const { return at(index).toVariant(); }

    // Replaces the value at `index`.
    void set(size_t index, const QVariant &value);
    // Removes `count` values from `first` on; the values behind move up.
    void erase(size_t first, size_t count);

private:
    using Kind = StoredValue::Kind;

    union Cell {
        qint64 integer;
        double real;
        const char *record; // size (quint32) then the bytes, in m_bytes
        quint32 variant;    // index into m_variants
    };

    static constexpr size_t kValuesPerBlock = 4096;
    struct Block
    {
        Cell cells[kValuesPerBlock];
        Kind kinds[kValuesPerBlock];
    };

    // Byte blocks holding texts and blobs, taken from the store's memory; records are appended
    // and live until the memory is cleared. Only the free space left in the current block is
    // kept here: it goes with the store's memory when the store moves, and clear() starts over.
    class ByteArena
    {
    public:
        const char *store(BlockMemory &memory, const char *data, qsizetype size);
        void clear();

    private:
        char *m_free = nullptr;
        size_t m_left = 0;
    };

    StoredValue viewOf(Kind kind, const Cell &cell) const;
    Cell &cellAt(size_t index) { return m_blocks[index / kValuesPerBlock]->cells[index % kValuesPerBlock]; }
    Kind &kindAt(size_t index) { return m_blocks[index / kValuesPerBlock]->kinds[index % kValuesPerBlock]; }
    void push(Kind kind, Cell cell)
    {
        // Blocks emptied by erase() are kept, so the store may already own the next one.
        if (m_size / kValuesPerBlock == m_blocks.size())
            addBlock();
        Block &block = *m_blocks[m_size / kValuesPerBlock];
        const size_t slot = m_size % kValuesPerBlock;
        block.cells[slot] = cell;
        block.kinds[slot] = kind;
        ++m_size;
    }
    void addBlock();
    quint32 storeVariant(const QVariant &value);
    void releaseVariant(quint32 slot);

    BlockMemory m_memory; // every value block and byte block
    std::vector<Block *> m_blocks;
    size_t m_size = 0;
    ByteArena m_bytes;
    std::deque<QVariant> m_variants; // a deque, so that views stay valid while values are added
    std::vector<quint32> m_freeVariants;
};

} // namespace db
