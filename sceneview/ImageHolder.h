// The process-wide product image cache: image file name (as asked, without the search path)
// to its entry, and the clear-colour ranges applied to product pictures. Shared by every
// viewport and by the other libraries that show product pictures.
#pragma once

#include "VCacheUsers.h"

#include "core/Geometry.h"
#include "core/String.h"
#include "core/Types.h"

#include <cstddef>

class CBitmap;
class CDC;
class ImageLib;

// The nine clear-colour values, each 0 to 255: a pixel whose red, green and blue each lie
// within [low, high] is shown in the replacement colour. Until the application sets them the
// ranges are empty, so no pixel changes.
struct CLEARCOLORS {
    UINT redLow = 1, redHigh = 0, redShow = 255;
    UINT greenLow = 1, greenHigh = 0, greenShow = 255;
    UINT blueLow = 1, blueHigh = 0, blueShow = 255;
};

// One cached image name: its picture (null after a failed load) and the users that drew it.
class CImageInstance {
public:
    CImageInstance();
    ~CImageInstance();
    CImageInstance(const CImageInstance&) = delete;
    CImageInstance& operator=(const CImageInstance&) = delete;

    // Loads entry + name for each ";"-separated entry of the list in turn (an entry not ending
    // in "\\", "/" or "=" gets "\\"; an empty list tries the name alone): 1 at the first that
    // loads, else 0. `rect` and `unused` are not used.
    int Create(const CString& pathList, const CString& name, CRect rect, int unused);
    // Draws the picture into the rectangle, prepared (restored, turned by `angle`, resized to
    // the rectangle, or to its proportional part without `stretch`) when asked; with the
    // preference SHOW_TRANSPARENCY the clear colours let the background through. 1 when drawn.
    int DrawImage(void* user, CDC* pDC, const CString& pathList, const CString& name, CRect rect, bool prepare,
                  int stretch, float angle);
    void AddUser(void* user) { m_users.Add(user); }
    void RemoveUser(void* user) { m_users.Remove(user); }
    int HasNoUsers() const { return m_users.IsEmpty(); }
    // Deletes the old picture and keeps the new one (may be null).
    void SetImageLib(ImageLib* pImage);
    ImageLib* GetImageLib() const { return m_pImage; }
    // The largest rectangle of the picture's proportions at the rectangle's top-left corner;
    // the rectangle itself for a picture without size.
    static CRect GetProportionalRect(CSize picture, CRect rect);
    // 1 when the picture was resized to the rectangle's size.
    int ScaleImage(CRect rect);
    // 1 when the picture was turned.
    int RotateImage(float angle);
    // Pixels within the clear-colour ranges take the replacement colour (and alpha 0).
    void ApplyMask();
    // The bytes of pixels the entry holds.
    std::size_t GetBytesHeld() const;
    // When the holder last drew the entry (its draw count then).
    unsigned long long GetLastDrawn() const { return m_lastDrawn; }
    void SetLastDrawn(unsigned long long n) { m_lastDrawn = n; }

private:
    // What the last preparation made of the picture: a preparation asking for the same again
    // finds the picture ready (a wall draws each picture at one size again and again).
    struct Prepared {
        bool valid = false;
        float angle = 0;
        CSize rect;
        int stretch = 0;
        CLEARCOLORS colors;
        CSize target;
    };
    bool IsPreparedFor(float angle, const CRect& rect, int stretch, const CLEARCOLORS& colors) const;

    ImageLib* m_pImage;
    VCacheUsers m_users;
    Prepared m_prepared;
    unsigned long long m_lastDrawn = 0;
};

// Draws the source bitmap at the rectangle's corner in the rectangle's size, leaving the
// destination as it was where the source has the key colour.
void DrawTransparentBitmap(CDC* pDestination, CBitmap* pSource, CRect target, COLORREF key);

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

    // The most names the cache holds; a new name beyond them evicts one entry, in use or not.
    static constexpr int kMaxImages = 300;
    // The most bytes of pixels the entries hold together. Beyond it, the entries drawn least
    // recently first let their pristine pictures go (they still draw as they were prepared),
    // then go whole; the entry being drawn stays.
    static constexpr std::size_t kByteBudget = 256u * 1024 * 1024;

    // Draws the image `name` for the user through its entry, made and loaded on the first
    // call (see CImageInstance). 0 for a null user or DC, an empty or blank name, a name
    // reaching outside the path entries, or a picture that can't be loaded or drawn; a name
    // whose picture failed stays cached without picture, so it is not tried again.
    int DrawImage(void* user, CDC* pDC, const CString& pathList, const CString& name, CRect rect, bool prepare,
                  int stretch, float angle);

    // Removes the user from every entry, or from the entry of `name`; entries left without
    // users are deleted.
    void Unregister(void* user);
    void Unregister(void* user, const CString& name);
    // Deletes every entry.
    void Flush();
    int GetCount() const { return static_cast<int>(m_images.GetCount()); }
    // The bytes of pixels every entry holds together.
    std::size_t GetBytesHeld() const;
    // The entry of a name, or null.
    CImageInstance* Lookup(const CString& name) const;

private:
    CImageHolder() = default;
    void KeepWithinBudget(CImageInstance* pDrawn);

    CMapStringToPtr m_images{10};
    CLEARCOLORS m_clearColors;
    unsigned long long m_draws = 0;
    static COLORREF s_keyColor;
};
