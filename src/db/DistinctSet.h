#pragma once

#include <QByteArrayView>
#include <QHashFunctions>
#include <cstddef>
#include <utility>
#include <vector>

namespace db {

// The distinct values of one column, for a pass that asks of every value whether it came before:
// a grid's column repeats a few hundred values tens of thousands of times. Both sets below use
// open addressing in one flat array, so a repeat is found with one probe in one cache line.

// Byte strings, by view: whatever a view points at must outlive the set. Each slot keeps its
// hash, so that a probe compares bytes only when the hashes agree.
class DistinctTexts
{
public:
    // Adds `text`; whether it was not there before.
    bool insert(QByteArrayView text)
    {
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            grow();
        const size_t hash = qHash(text, 0);
        for (size_t i = hash & m_mask;; i = (i + 1) & m_mask) {
            Slot &slot = m_slots[i];
            if (!slot.used) {
                slot = {text, hash, true};
                ++m_used;
                return true;
            }
            if (slot.hash == hash && slot.text == text)
                return false;
        }
    }

private:
    struct Slot
    {
        QByteArrayView text;
        size_t hash = 0;
        bool used = false;
    };

    void grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : old.size() * 2);
        m_mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (!slot.used)
                continue;
            size_t i = slot.hash & m_mask;
            while (m_slots[i].used)
                i = (i + 1) & m_mask;
            m_slots[i] = slot;
        }
    }

    std::vector<Slot> m_slots;
    size_t m_mask = 0;
    size_t m_used = 0;
};

// 64-bit values (whole numbers, or the bits of floating-point ones), eight bytes a slot: a column
// of line numbers is all distinct, and its set should not be three times the column.
class DistinctNumbers
{
public:
    bool insert(quint64 value)
    {
        if (value == kEmpty)
            return !std::exchange(m_sawEmptyValue, true);
        if ((m_used + 1) * 4 > m_slots.size() * 3)
            grow();
        for (size_t i = qHash(value, 0) & m_mask;; i = (i + 1) & m_mask) {
            quint64 &slot = m_slots[i];
            if (slot == kEmpty) {
                slot = value;
                ++m_used;
                return true;
            }
            if (slot == value)
                return false;
        }
    }

private:
    // Marks a free slot; the value itself is remembered apart.
    static constexpr quint64 kEmpty = ~quint64(0);

    void grow()
    {
        std::vector<quint64> old;
        old.swap(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, kEmpty);
        m_mask = m_slots.size() - 1;
        for (const quint64 value : old) {
            if (value == kEmpty)
                continue;
            size_t i = qHash(value, 0) & m_mask;
            while (m_slots[i] != kEmpty)
                i = (i + 1) & m_mask;
            m_slots[i] = value;
        }
    }

    std::vector<quint64> m_slots;
    size_t m_mask = 0;
    size_t m_used = 0;
    bool m_sawEmptyValue = false;
};

} // namespace db
