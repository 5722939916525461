// CBitmapButton: an owner-drawn button (BS_OWNERDRAW) showing one of up to four bitmaps: up,
// down (pressed), focused and disabled. AutoLoad takes them from the resources by the
// button's caption followed by "U", "D", "F" and "X".
#pragma once

#include "controls/Button.h"
#include "gdi/Bitmap.h"

class CBitmapButton : public CButton {
    DECLARE_DYNAMIC(CBitmapButton)
public:
    CBitmapButton();
    ~CBitmapButton() override;

    // The up bitmap is needed (FALSE without it); the others may be null. TRUE when every
    // bitmap named was loaded.
    BOOL LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel = nullptr,
                     LPCTSTR lpszBitmapResourceFocus = nullptr, LPCTSTR lpszBitmapResourceDisabled = nullptr);
    BOOL LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel = 0, UINT nIDBitmapResourceFocus = 0,
                     UINT nIDBitmapResourceDisabled = 0);
    // Takes over the dialog's button nID, loads its bitmaps by caption and sizes it to them;
    // FALSE when the button or its up bitmap is missing.
    BOOL AutoLoad(UINT nID, CWnd* pParent);
    // Resizes the button to its up bitmap.
    void SizeToContent();

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

    CBitmap m_bitmap;           // up
    CBitmap m_bitmapSel;        // down
    CBitmap m_bitmapFocus;      // focused
    CBitmap m_bitmapDisabled;   // disabled
};
