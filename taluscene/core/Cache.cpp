/*
 * Tracks which users share each cached resource and deletes a resource when its last user lets go.
 * Users list caches, caches own elements and elements list users, so every removal has to keep
 * these links in step. Release starts at the user, goes through each cache it recorded and ends in
 * the element's destructor; deleting a whole cache runs the other way and tells the remaining
 * users to forget it.
 */
#include "Cache.h"

#include "IdTable.h"

#include "gl/Wgl.h"

#include <GL/gl.h>

#include <cstring>

CV_IMPLEMENT_DYNAMIC(CVCacheElement, CVBase)
CV_IMPLEMENT_DYNAMIC(CVFontCacheElement, CVCacheElement)

CVCacheElement::~CVCacheElement()
{
    POSITION pos = m_users.GetHeadPosition();
    while (pos) {
        auto* user = static_cast<CVCacheUser*>(m_users.GetNext(pos));
        if (!user->IsDestroying())
            user->RemoveCache(m_pCache);
    }
}

void CVCacheElement::AddUser(CVCacheUser* user)
{
    if (!m_users.Find(user))
        m_users.AddTail(user);
}

int CVCacheElement::RemoveUser(CVCacheUser* user)
{
    if (POSITION pos = m_users.Find(user))
        m_users.RemoveAt(pos);
    return GetUserCount();
}

CVCache::~CVCache() { DeleteAll(); }

void CVCache::DeleteAll()
{
    // Each element leaves the list before it is deleted, so the list never holds a dangling
    // pointer.
    while (!m_elements.IsEmpty())
        delete static_cast<CVCacheElement*>(m_elements.RemoveHead());
}

CVCacheElement* CVCache::Find(const void* key)
{
    POSITION pos = m_elements.GetHeadPosition();
    while (pos) {
        auto* element = static_cast<CVCacheElement*>(m_elements.GetNext(pos));
        if (element->Matches(key))
            return element;
    }
    return nullptr;
}

void CVCache::Add(CVCacheElement* element)
{
    m_elements.AddTail(element);
    element->SetCache(this);
}

void CVCache::ReleaseUser(CVCacheUser* user)
{
    POSITION pos = m_elements.GetHeadPosition();
    while (pos) {
        // GetNext moves pos on, so the element's own position is saved for RemoveAt.
        const POSITION at = pos;
        auto* element = static_cast<CVCacheElement*>(m_elements.GetNext(pos));
        // The count is returned even if the user wasn't listed, so an element that has no users at
        // all is deleted here too.
        if (element->RemoveUser(user) == 0) {
            m_elements.RemoveAt(at);
            delete element;
        }
    }
}

CVCacheUser::~CVCacheUser()
{
    // Set before releasing, so that RemoveCache leaves the list alone from here on.
    m_bDestroying = TRUE;
    ReleaseAll();
}

void CVCacheUser::AddElement(CVCache* cache, CVCacheElement* element)
{
    AddCache(cache);
    element->AddUser(this);
    cache->Add(element);
}

void CVCacheUser::AddCache(CVCache* cache)
{
    if (cache && !m_caches.Find(cache))
        m_caches.AddTail(cache);
}

void CVCacheUser::RemoveCache(CVCache* cache)
{
    if (m_bDestroying)
        return;
    if (POSITION pos = m_caches.Find(cache))
        m_caches.RemoveAt(pos);
}

void CVCacheUser::ReleaseAll()
{
    // Deleting an element may make it call RemoveCache on this user: take each cache off
    // the list before releasing in it.
    while (!m_caches.IsEmpty()) {
        auto* cache = static_cast<CVCache*>(m_caches.RemoveHead());
        cache->ReleaseUser(this);
    }
}

CVFontCacheElement::CVFontCacheElement() = default;

CVFontCacheElement::~CVFontCacheElement()
{
    const unsigned int base = CVIdTable::Find(this);
    // Deleting lists needs a current OpenGL context; without one they are skipped, but the table
    // entry, keyed by this object's address, is still released.
    if (base && wglGetCurrentContext())
        glDeleteLists(base, m_nLists);
    CVIdTable::Release(this);
}

BOOL CVFontCacheElement::Matches(const void* key)
{
    // Every byte counts, so unused bytes in the description must be filled alike or equal fonts
    // won't match.
    return key && std::memcmp(key, m_logFont, kLogFontSize) == 0;
}

// The source must provide at least kLogFontSize readable bytes; null isn't tested.
void CVFontCacheElement::SetLogFont(const void* logFont) { std::memcpy(m_logFont, logFont, kLogFontSize); }

unsigned int CVFontCacheElement::GetBaseName() const
{
    return CVIdTable::Acquire(this, static_cast<unsigned int>(m_nLists));
}
