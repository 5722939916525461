#include "win32/GlobalMemory.h"

#include "win32/Errors.h"

#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

namespace {

struct Block {
    std::vector<unsigned char> bytes;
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
    HGLOBAL handle = block.get();
    all.live.emplace(handle, std::move(block));
    return handle;
}

HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT)
{
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    Block* block = find(all, hMem);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    try {
        block->bytes.resize(dwBytes, 0);
    } catch (const std::bad_alloc&) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    return hMem;
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem)
{
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    Block* block = find(all, hMem);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    // A block of no bytes still has an address.
    static unsigned char empty = 0;
    return block->bytes.empty() ? &empty : block->bytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem)
{
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    Block* block = find(all, hMem);
    if (!block || block->locks == 0)
        return FALSE;
    return --block->locks > 0;
}

SIZE_T WINAPI GlobalSize(HGLOBAL hMem)
{
    Blocks& all = blocks();
    std::lock_guard<std::mutex> g(all.lock);
    Block* block = find(all, hMem);
    return block ? block->bytes.size() : 0;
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
