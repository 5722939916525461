// LiveSet: the records behind live handles of one kind (device contexts, GDI objects), so
// that a call on a deleted handle fails instead of touching freed memory. A drawing checks
// the same few handles thousands of times; those found last sit in a small table read
// without the lock, each slot holding a live record or null.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace afx::gdi {

template <class Record>
class LiveSet {
public:
    void insert(Record* record)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_live.insert(record);
    }

    // After this the record is no longer found, also by a thread that found it before.
    void erase(Record* record)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_live.erase(record);
        std::atomic<Record*>& slot = slotOf(record);
        if (slot.load(std::memory_order_relaxed) == record)
            slot.store(nullptr, std::memory_order_release);
    }

    bool contains(Record* record)
    {
        if (!record)
            return false;
        std::atomic<Record*>& slot = slotOf(record);
        if (slot.load(std::memory_order_acquire) == record)
            return true;
        std::lock_guard<std::mutex> lock(m_lock);
        if (!m_live.count(record))
            return false;
        slot.store(record, std::memory_order_release);
        return true;
    }

private:
    std::atomic<Record*>& slotOf(const Record* record)
    {
        const auto bits = reinterpret_cast<std::uintptr_t>(record);
        return m_checked[(bits >> 4 ^ bits >> 12) % m_checked.size()];
    }

    std::mutex m_lock;
    std::unordered_set<Record*> m_live;
    std::array<std::atomic<Record*>, 256> m_checked{};
};

}  // namespace afx::gdi
