// The users of a cache entry of the view engine's process-wide caches (images, line shapes):
// opaque keys, normally the drawing VDrawer. A user that goes away unregisters its key; an
// entry nobody uses any more is deleted.
#pragma once

#include "core/TypedMaps.h"

class VCacheUsers {
public:
    void Add(void* user) { m_users.SetAt(user, user); }
    void Remove(void* user) { m_users.RemoveKey(user); }
    int IsEmpty() const { return m_users.GetCount() == 0; }

private:
    CMapPtrToPtr m_users{10};
};

// Removes the user from the entries of `cache` (a name to Instance* map; every entry, or the
// one of `name` when given) and deletes the entries left without users.
template <class Instance>
void UnregisterCacheUser(CMapStringToPtr& cache, void* user, const char* name = nullptr)
{
    POSITION pos = cache.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        cache.GetNextAssoc(pos, key, value);
        if (name && key != name)
            continue;
        auto* instance = static_cast<Instance*>(value);
        instance->RemoveUser(user);
        if (instance->HasNoUsers()) {
            cache.RemoveKey(key);
            delete instance;
        }
    }
}

// Deletes every entry of `cache` and empties it.
template <class Instance>
void FlushCache(CMapStringToPtr& cache)
{
    POSITION pos = cache.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        cache.GetNextAssoc(pos, key, value);
        delete static_cast<Instance*>(value);
    }
    cache.RemoveAll();
}

// Whether a file name taken from product data stays inside the search-path entry it is
// appended to: not absolute, without drive or network prefix or any other ":" (a URL of
// its own), without ".." parts.
bool IsNameInsidePath(const CString& name);
