/*
 * Keeps global memory blocks in one table, keyed by handle, where each handle is the address of
 * its Block record. Every call looks the handle up under the table's mutex and does not follow the
 * pointer before it is found there. The mutex covers the table and the records, not what callers
 * write through an address from GlobalLock.
 */
#include "win32/GlobalMemory.h"

#include "win32/Errors.h"

#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct Block {
    std::vector<unsigned char> bytes;
    // Only counted: a locked block can still be resized or freed.
    int locks = 0;
};

struct Blocks {
    std::mutex lock;
    std::map<const void*, std::unique_ptr<Block>> live;
};

Blocks& blocks()
{
    static Blocks* all = new Blocks;
    return *all;
}

Block* find(Blocks& all, HGLOBAL hMem)
{
    auto it = all.live.find(hMem);
    return it == all.live.end() ? nullptr : it->second.get();
}

// Runs use on the live block of the handle under the table's lock; `refused` (with
// ERROR_INVALID_HANDLE) for a handle that names no block.
template <class Use, class Result>
Result withBlock(HGLOBAL hMem, Result refused, Use use)
{
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    Block* block = find(all, hMem);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return refused;
    }
    // Runs with the mutex held, so `use` must not call the Global functions again: the mutex is
    // not recursive.
    return use(*block);
}

}  // namespace

HGLOBAL WINAPI GlobalAlloc(UINT, SIZE_T dwBytes)
{
    // The bytes are always zeroed: a block never shows what an earlier one held.
    std::unique_ptr<Block> block;
    try {
        block = std::make_unique<Block>();
        block->bytes.assign(dwBytes, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    // Taken before the move, which leaves `block` null.
    HGLOBAL handle = block.get();
    all.live.emplace(handle, std::move(block));
    return handle;
}

// The handle stays the same, but the bytes may move, so an address from GlobalLock must be fetched
// again. Added bytes are zero.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT)
{
    return withBlock(hMem, HGLOBAL(nullptr), [&](Block& block) -> HGLOBAL {
        try {
            block.bytes.resize(dwBytes, 0);
        } catch (const std::bad_alloc&) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        return hMem;
    });
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    return withBlock(hMem, LPVOID(nullptr), [](Block& block) -> LPVOID {
        ++block.locks;
        // A block of no bytes still has an address.
        static unsigned char empty = 0;
        return block.bytes.empty() ? &empty : block.bytes.data();
    });
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem)
{
    return withBlock(hMem, BOOL(FALSE), [](Block& block) -> BOOL {
        if (block.locks == 0)
            return FALSE;
        // After two locks the first unlock gives TRUE and the second FALSE; further ones stay at
        // zero.
        return --block.locks > 0;
    });
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem)
{
    return withBlock(hMem, SIZE_T(0), [](Block& block) { return block.bytes.size(); });
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem)
{
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    if (!all.live.erase(hMem)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return hMem;
    }
    return nullptr;
}
