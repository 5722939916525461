// The process-wide product image cache: image file name (as asked, without the search path)
// to its entry, and the clear-colour ranges applied to product pictures. Shared by every
// viewport and by the other libraries that show product pictures.
#pragma once

#include "VCacheUsers.h"

#include "core/String.h"
#include "core/Types.h"

// The nine clear-colour values, each 0 to 255: a pixel whose red, green and blue each lie
// within [low, high] is shown in the replacement colour.
struct CLEARCOLORS {
    UINT redLow = 0, redHigh = 0, redShow = 255;
    UINT greenLow = 0, greenHigh = 0, greenShow = 255;
    UINT blueLow = 0, blueHigh = 0, blueShow = 255;
};

// One cached image name and the users that drew it.
class CImageInstance {
public:
    void AddUser(void* user) { m_users.Add(user); }
    void RemoveUser(void* user) { m_users.Remove(user); }
    int HasNoUsers() const { return m_users.IsEmpty(); }

private:
    VCacheUsers m_users;
};

class CImageHolder {
public:
    // The cache, made on first use; the application deletes it at program exit.
    static CImageHolder* Instance();
    ~CImageHolder();

    // Stores the clear-colour ranges (red low, high, replacement, then green, then blue) and
    // the transparent key colour, RGB of the three replacements.
    void SetClearColors(UINT redLow, UINT redHigh, UINT redShow, UINT greenLow, UINT greenHigh, UINT greenShow,
                        UINT blueLow, UINT blueHigh, UINT blueShow);
    void GetClearColors(CLEARCOLORS& colors) const { colors = m_clearColors; }
    // The transparent key colour; white before the first SetClearColors.
    static COLORREF GetKeyColor() { return s_keyColor; }

    // Removes the user from every entry, or from the entry of `name`; entries left without
    // users are deleted.
    void Unregister(void* user);
    void Unregister(void* user, const CString& name);
    // Deletes every entry.
    void Flush();
    int GetCount() const { return static_cast<int>(m_images.GetCount()); }

private:
    CImageHolder() = default;

    CMapStringToPtr m_images{10};
    CLEARCOLORS m_clearColors;
    static COLORREF s_keyColor;
};
