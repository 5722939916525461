// Shared resources of a render area (glyph lists of a font, textures of an image): a cache
// holds elements, each element the users that hold it; an element goes with its last user.
#pragma once

#include "Base.h"

#include "core/TypedLists.h"

class CVCache;
class CVCacheUser;

class CVCacheElement : public CVBase {
    CV_DECLARE_DYNAMIC(CVCacheElement)
public:
    CVCacheElement() : m_users(10) {}
    // Tells each user (unless it is being destroyed itself) to forget the cache.
    ~CVCacheElement() override;

    // Whether the element is the resource the key describes.
    virtual BOOL Matches(const void* key) = 0;

    // Adds the user unless it is listed.
    void AddUser(CVCacheUser* user);
    // Removes the user when listed; the number of users left.
    int RemoveUser(CVCacheUser* user);
    int GetUserCount() const { return static_cast<int>(m_users.GetCount()); }

    CVCache* GetCache() const { return m_pCache; }
    void SetCache(CVCache* cache) { m_pCache = cache; }

private:
    CVCache* m_pCache = nullptr;
    CPtrList m_users;  // CVCacheUser*, not owned
};

class CVCache : public CVBase {
public:
    CVCache() : m_elements(10) {}
    // Deletes every element.
    ~CVCache() override;
    CVCache(const CVCache&) = delete;
    CVCache& operator=(const CVCache&) = delete;

    // The first element, in insertion order, that matches the key; null when none.
    CVCacheElement* Find(const void* key);
    // Appends the element and records this cache as its holder.
    void Add(CVCacheElement* element);
    // Removes the user from every element; elements left without users are deleted.
    void ReleaseUser(CVCacheUser* user);
    int GetCount() const { return static_cast<int>(m_elements.GetCount()); }
    // Deletes every element now (their OpenGL objects go in the current context).
    void DeleteAll();

private:
    CPtrList m_elements;  // CVCacheElement*, owned
};

class CVCacheUser : public CVBase {
public:
    CVCacheUser() : m_caches(10) {}
    // Releases every element it holds.
    ~CVCacheUser() override;
    CVCacheUser(const CVCacheUser&) = delete;
    CVCacheUser& operator=(const CVCacheUser&) = delete;

    // Registers a resource just made: records the cache, adds this user to the element and
    // the element to the cache.
    void AddElement(CVCache* cache, CVCacheElement* element);
    // Records the cache once.
    void AddCache(CVCache* cache);
    // Whether the cache is recorded: the user holds an element of it.
    BOOL HasCache(CVCache* cache) const { return m_caches.Find(cache) != nullptr; }
    // Forgets the cache, unless this user is being destroyed.
    void RemoveCache(CVCache* cache);
    // Lets go of every element in every recorded cache (nodes call it when their font or
    // image changes).
    void ReleaseAll();
    BOOL IsDestroying() const { return m_bDestroying; }

private:
    CPtrList m_caches;  // CVCache*, not owned
    BOOL m_bDestroying = FALSE;
};

// The cache element of a font: its 60-byte logical-font description and the base name of its
// 127 glyph display lists (from the id table).
class CVFontCacheElement : public CVCacheElement {
    CV_DECLARE_DYNAMIC(CVFontCacheElement)
public:
    CVFontCacheElement();
    // Deletes the 127 glyph lists in the current context.
    ~CVFontCacheElement() override;

    // Whether the key's 60 bytes equal the element's font description.
    BOOL Matches(const void* key) override;

    void SetLogFont(const void* logFont);
    const unsigned char* GetLogFont() const { return m_logFont; }
    // The first of the element's glyph list names.
    unsigned int GetBaseName() const;
    int GetListCount() const { return m_nLists; }

    static constexpr int kLogFontSize = 60;

private:
    unsigned char m_logFont[kLogFontSize] = {};
    int m_nLists = 127;
};
