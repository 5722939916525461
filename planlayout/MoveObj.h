// CMoveObj: the picture of the selection that follows the mouse while a move or copy is
// dragged. Built once at the press: the dragged objects drawn on white (white is transparent)
// and the screen under the picture; each mouse move then only copies two rectangles of the
// window (CLayout::MoveBitmap), so the layout is not drawn again during the drag. A view holds
// at most one.
#pragma once

#include "afxwin.h"

#include "MVector.h"

class CLayout;

class CMoveObj {
public:
    // Builds the picture of the view's current selection at the press point; a picture that
    // cannot be made leaves the object without bitmaps (message 0x8EF20004).
    CMoveObj(CLayout* pView, CPoint point);
    // Deletes its bitmaps.
    ~CMoveObj();
    // The bitmaps are the object's own: copies would free them twice.
    CMoveObj(const CMoveObj&) = delete;
    CMoveObj& operator=(const CMoveObj&) = delete;

    MVector3D m_Location;  // stored position of the first dragged cell at the press
    CPoint m_LastPoint;    // where the picture was drawn last
    CPoint m_StartPoint;   // the press point
    CRect m_PrevRect;      // where the picture lies on the screen now
    CRect m_Rect;          // where it is drawn next; the size of both bitmaps
    CRect m_OrigRect;      // where the dragged objects lie at the press
    CBitmap* m_pImage = nullptr;       // owned: the objects on white
    CBitmap* m_pBackground = nullptr;  // owned: the screen under the picture
    // Owned, made with the picture: black where it shows, white where it is transparent; and
    // the picture with its white turned black. A move then lays the picture over any pixels
    // by an AND and an OR, with no colour conversion at each mouse move.
    CBitmap* m_pMask = nullptr;
    CBitmap* m_pInk = nullptr;

    // Draws the picture moved by the point's distance from the last point (0, 0: in place),
    // keeping the part of the old place the picture still covers.
    void Draw(CDC& screen, CPoint point);
    // Puts the saved screen back where the picture lies.
    void TakeDown(CDC& screen);
    // After the window content moved by (dx, dy): a fresh background and the picture again.
    void Restore(CDC& screen, int dx, int dy);

private:
    void Compose(CDC& screen, int dx, int dy);
    // The mask and the ink of the picture; both stay null when a bitmap cannot be had.
    void MakeMask(CDC& compatible);
    CLayout* m_pView;
};
