// CImageList: a list of images of one size, drawn by index (tree, list and tab controls).
#pragma once

#include "core/Object.h"
#include "win32/CommCtrl.h"

class CBitmap;
class CDC;
class QImage;

class CImageList : public CObject {
    DECLARE_DYNAMIC(CImageList)
public:
    CImageList() = default;
    ~CImageList() override;
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    HIMAGELIST m_hImageList = nullptr;
    operator HIMAGELIST() const { return m_hImageList; }
    HIMAGELIST GetSafeHandle() const { return m_hImageList; }
    // A wrapper that does not own the list (lives as long as the list).
    static CImageList* PASCAL FromHandle(HIMAGELIST hImageList);

    // An empty list of images cx x cy.
    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The images of a bitmap resource, cx wide each; pixels of crMask are transparent.
    BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
    BOOL Attach(HIMAGELIST hImageList);
    HIMAGELIST Detach();
    BOOL DeleteImageList();

    int GetImageCount() const;
    // Adds the images of the bitmap (its width / cx of them); returns the first new index, -1 on failure.
    int Add(CBitmap* pbmImage, CBitmap* pbmMask);
    int Add(CBitmap* pbmImage, COLORREF crMask);
    BOOL Remove(int nImage);
    BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
    COLORREF SetBkColor(COLORREF cr);
    COLORREF GetBkColor() const;
    BOOL GetImageSize(int& cx, int& cy) const;
};

// The pixels of one image of a list (a null image for a bad index); for the controls.
QImage AfxImageListImage(HIMAGELIST himl, int index);
