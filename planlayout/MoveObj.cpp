// The drag picture of a move or copy and the view's three operations that show it.
#include "MoveObj.h"

#include "Layout.h"
#include "SelectionManager.h"

#include "CubeCell.h"

#include "MBounding.h"
#include "MRoundOff.h"

#include "VAttributes.h"
#include "VObject.h"
#include "VViewport.h"

#include "TableMessageBox.h"
#include "ToolState.h"

#include "afxole.h"

#include <algorithm>

#include <cmath>
#include <cstdarg>
#include <memory>

namespace {

constexpr DWORD kNoBitmapMessage = 0x8EF20004;  // "Unable to create bitmap. "
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The result is destination AND NOT source: a white source pixel turns the destination black.
constexpr DWORD kSourceAndNotDest = 0x00220326;  // DSna: what the destination keeps where the source is black

void NoBitmapMessage(DWORD id, ...)
{
    va_list arguments;
    va_start(arguments, id);
    TableMessageBoxV(GetModuleHandle("planlayout.DLL"), id, &arguments);
    va_end(arguments);
}

// A colour bitmap of the size compatible with the DC, filled white; null when it cannot be had.
CBitmap* WhiteBitmap(CDC& compatible, int width, int height)
{
    auto* pBitmap = new CBitmap;
    if (width <= 0 || height <= 0 || !pBitmap->CreateCompatibleBitmap(&compatible, width, height)) {
        delete pBitmap;
        return nullptr;
    }
    CDC dc;
    dc.CreateCompatibleDC(&compatible);
    CBitmap* pOld = dc.SelectObject(pBitmap);
    CBrush white(kWhite);
    dc.FillRect(CRect(0, 0, width, height), &white);
    // The bitmap must leave the DC before it is handed out, since a bitmap can be selected into
    // only one DC at a time.
    dc.SelectObject(pOld);
    return pBitmap;
}

}  // namespace

// Works in a fixed order: render the selection into a window-sized bitmap, cut out its rectangle,
// make the masks, for a move repaint the window without the objects, shift the rectangle by depth,
// and only then save the screen beneath. An early return leaves the bitmap pointers null, which
// the other methods test for.
CMoveObj::CMoveObj(CLayout* pView, CPoint point) : m_Location(0, 0, 0), m_pView(pView)
{
    m_PrevRect.SetRectEmpty();
    CSelectionManager& selection = pView->GetSelectObjectList();
    VViewport* pViewport = pView->GetViewPort();
    if (selection.IsEmpty() || !pViewport)
        return;
    CClientDC screen(pView);
    CRect client;
    pView->GetClientRect(&client);

    CDC memory;
    memory.CreateCompatibleDC(&screen);
    CBitmap whole;
    if (!whole.CreateCompatibleBitmap(&screen, client.Width(), client.Height())) {
        NoBitmapMessage(kNoBitmapMessage);
        return;
    }
    CBitmap* pOldWhole = memory.SelectObject(&whole);
    CBrush white(kWhite);
    memory.FillRect(client, &white);

    pViewport->SetPartialRedraw(1);
    // Clears the flag on everything, so that after the loop only the selected objects carry it.
    pViewport->SetAllFlags(VSA_PARTIAL, 0);
    MBoundingRect world;
    double depthSum = 0;
    int counted = 0;
    bool first = true;
    for (POSITION pos = selection.GetHeadPosition(); pos;) {
        const VObject* pObject = selection.GetNextObject(pos);
        if (!pObject)
            continue;
        if (selection.m_SelectionType == SELECTION_CELLS && pObject->Cell()) {
            world.Stretch(pViewport->GetHierarchicalBoundingRect(*pObject->Cell()));
            pViewport->SetHierarchicalFlag(*pObject->Cell(), VSA_PARTIAL, 1);
            // Only the first cell sets the location; later ones just widen the rectangle.
            if (first)
                m_Location = CLayout::GetLocation(pObject->Cell());
            first = false;
        } else if (pObject->Object()) {
            world.Stretch(pViewport->GetBoundingRect(*pObject->Object()));
            pViewport->SetFlag(pObject->Object(), VSA_PARTIAL, 1);
        }
        const MBoundingBox& box = pObject->GetBoundingBox();
        depthSum += box.GetMax().z - box.GetMin().z;
        ++counted;
    }
    pView->WorldToWindow(world, m_Rect, 1);
    m_Rect.NormalizeRect();
    // Clipped to the window, since the bitmap rendered into is only that large. A selection wholly
    // outside gives a width or height of zero or less, and no picture is made.
    m_Rect.left = std::max(m_Rect.left, client.left);
    m_Rect.top = std::max(m_Rect.top, client.top);
    m_Rect.right = std::min(m_Rect.right, client.right);
    m_Rect.bottom = std::min(m_Rect.bottom, client.bottom);
    m_PrevRect = m_Rect;
    m_OrigRect = m_Rect;
    m_StartPoint = point;
    m_LastPoint = point;

    // Only the dragged objects, inside their rectangle, on white.
    pViewport->SetRenderWithout(0);
    pViewport->SetClipping(0);
    pViewport->SetUserClipping(1);
    pViewport->SetUserClippingRect(m_PrevRect);
    CDC* pOldDC = pViewport->GetDC();
    // The viewport draws into the local memory DC for this one call. Its own DC must be put back
    // before this constructor returns, because the local one is destroyed then.
    pViewport->GetDC() = &memory;
    pViewport->SetOffscreenDirty(true);
    pViewport->Render();
    pViewport->GetDC() = pOldDC;

    const int width = m_Rect.Width(), height = m_Rect.Height();
    m_pImage = new CBitmap;
    // Compatible with the memory DC while the colour bitmap is still selected in it; after
    // deselecting, the same call would give a monochrome bitmap.
    if (width <= 0 || height <= 0 || !m_pImage->CreateCompatibleBitmap(&memory, width, height)) {
        delete m_pImage;
        m_pImage = nullptr;
        memory.SelectObject(pOldWhole);
        NoBitmapMessage(kNoBitmapMessage);
        return;
    }
    {
        CDC image;
        image.CreateCompatibleDC(&memory);
        CBitmap* pOld = image.SelectObject(m_pImage);
        image.BitBlt(0, 0, width, height, &memory, m_Rect.left, m_Rect.top, SRCCOPY);
        image.SelectObject(pOld);
    }
    // The large bitmap is destroyed before its DC, as it was declared later, so it has to be
    // deselected first.
    memory.SelectObject(pOldWhole);
    MakeMask(screen);

    if (!pView->UsingTalu() && (pView->m_pToolState && (pView->m_pToolState->IsState(TOOL_MOVING) ||
                                                        pView->m_pToolState->IsNextState(TOOL_MOVING)))) {
        // A move: the objects leave their place while the picture is dragged; a copy keeps them.
        pViewport->SetOffscreenDirty(true);
        // The same flags now work the other way round: everything but the flagged objects is
        // drawn.
        pViewport->SetRenderWithout(1);
        pViewport->SetUserClipping(0);
        pView->InvalidateRect(&m_PrevRect, TRUE);
        // Paints at once instead of waiting for the message loop. The background copied from the
        // screen below would otherwise still show the objects at their old place.
        pView->UpdateWindow();
    }

    // The picture stands in front of the objects by their average depth.
    const float depth = counted ? static_cast<float>(-depthSum / counted) : 0.0f;
    float offsetX = 0, offsetY = 0;
    pView->WorldToWindowDepthOffset(depth, offsetX, offsetY);
    const int dx = MRoundOff(offsetX), dy = MRoundOff(offsetY);
    if (dx || dy) {
        // Only the position changes, not the size, so the picture and masks made above still fit.
        m_Rect.OffsetRect(dx, dy);
        m_PrevRect = m_Rect;
        m_OrigRect = m_Rect;
    }

    m_pBackground = WhiteBitmap(screen, m_Rect.Width(), m_Rect.Height());
    if (m_pBackground) {
        CDC background;
        background.CreateCompatibleDC(&screen);
        CBitmap* pOld = background.SelectObject(m_pBackground);
        background.BitBlt(0, 0, m_Rect.Width(), m_Rect.Height(), &screen, m_Rect.left, m_Rect.top, SRCCOPY);
        background.SelectObject(pOld);
    }
}

CMoveObj::~CMoveObj()
{
    delete m_pImage;
    delete m_pBackground;
    delete m_pMask;
    delete m_pInk;
}

// Goes by way of a monochrome bitmap, because GDI then does the colour test itself: copying colour
// to monochrome sets a pixel to 1 where it equals the source's background colour. The members are
// set only at the end, so a failure leaves both null and Compose draws nothing.
void CMoveObj::MakeMask(CDC& compatible)
{
    const int w = m_Rect.Width(), h = m_Rect.Height();
    CBitmap mono;
    auto pMask = std::make_unique<CBitmap>(), pInk = std::make_unique<CBitmap>();
    if (!m_pImage || !mono.CreateBitmap(w, h, 1, 1, nullptr) || !pMask->CreateCompatibleBitmap(&compatible, w, h) ||
        !pInk->CreateCompatibleBitmap(&compatible, w, h))
        return;
    CDC image, monoDC, mask, ink;
    image.CreateCompatibleDC(&compatible);
    monoDC.CreateCompatibleDC(&compatible);
    mask.CreateCompatibleDC(&compatible);
    ink.CreateCompatibleDC(&compatible);
    CBitmap* pOldImage = image.SelectObject(m_pImage);
    CBitmap* pOldMono = monoDC.SelectObject(&mono);
    CBitmap* pOldMask = mask.SelectObject(pMask.get());
    CBitmap* pOldInk = ink.SelectObject(pInk.get());
    // White pixels of the picture are 1 in the mono mask, white again in the colour one.
    const COLORREF imageBack = image.SetBkColor(kWhite);
    monoDC.BitBlt(0, 0, w, h, &image, 0, 0, SRCCOPY);
    // Copying monochrome to colour paints 1 in the destination's background colour and 0 in its
    // text colour, so both are set explicitly.
    mask.SetBkColor(kWhite);
    mask.SetTextColor(RGB(0, 0, 0));
    mask.BitBlt(0, 0, w, h, &monoDC, 0, 0, SRCCOPY);
    ink.BitBlt(0, 0, w, h, &image, 0, 0, SRCCOPY);
    // Keeps the picture where the mask is black and blackens it where the mask is white, so the
    // later OR adds nothing there.
    ink.BitBlt(0, 0, w, h, &mask, 0, 0, kSourceAndNotDest);
    image.SetBkColor(imageBack);
    image.SelectObject(pOldImage);
    monoDC.SelectObject(pOldMono);
    mask.SelectObject(pOldMask);
    ink.SelectObject(pOldInk);
    m_pMask = pMask.release();
    m_pInk = pInk.release();
}

// The rectangle moves before Compose, which expects m_Rect at the new place and m_PrevRect still
// at the old one.
void CMoveObj::Draw(CDC& screen, CPoint point)
{
    const int dx = point.x - m_LastPoint.x, dy = point.y - m_LastPoint.y;
    m_Rect.OffsetRect(dx, dy);
    Compose(screen, dx, dy);
    m_LastPoint = point;
}

// Saves the pixels under the new place, repairs the old place and shows the picture, all prepared
// off screen to avoid flicker. The distance must be that from m_PrevRect to m_Rect, because it is
// used to align the two backgrounds.
void CMoveObj::Compose(CDC& screen, int dx, int dy)
{
    const int w = m_Rect.Width(), h = m_Rect.Height();
    // This shared view state is recorded even when there are no bitmaps to draw.
    CLayout::m_bBitmapWasMoved = 1;
    if (VViewport* pViewport = m_pView->GetViewPort()) {
        const double xScale = pViewport->GetXScale(), yScale = pViewport->GetYScale();
        // A width of 200 pixels at a scale of -4 gives 50; a scale of zero gives 0 instead of a
        // division by zero.
        CLayout::m_TempWidthPerXScale = xScale ? static_cast<float>(w / std::fabs(xScale)) : 0.0f;
        CLayout::m_TempHeightPerYScale = yScale ? static_cast<float>(h / std::fabs(yScale)) : 0.0f;
        CLayout::m_OLDXScale = static_cast<float>(xScale);
        CLayout::m_OLDYScale = static_cast<float>(yScale);
    }
    CLayout::m_OLDStartX = m_Rect.left;
    CLayout::m_OLDStartY = m_Rect.bottom;
    CLayout::m_OLDtempwidth = w;
    CLayout::m_OLDtempheight = h;
    if (!m_pMask || !m_pInk || !m_pBackground || w <= 0 || h <= 0)
        return;

    CDC mask, ink, fresh, old, compose;
    mask.CreateCompatibleDC(&screen);
    ink.CreateCompatibleDC(&screen);
    fresh.CreateCompatibleDC(&screen);
    old.CreateCompatibleDC(&screen);
    compose.CreateCompatibleDC(&screen);
    auto* pFresh = new CBitmap;
    CBitmap composeBitmap;
    // On failure the screen and the saved background stay as they were.
    if (!pFresh->CreateCompatibleBitmap(&screen, w, h) || !composeBitmap.CreateCompatibleBitmap(&screen, w, h)) {
        delete pFresh;
        return;
    }
    CBitmap* pOldMask = mask.SelectObject(m_pMask);
    CBitmap* pOldInk = ink.SelectObject(m_pInk);
    CBitmap* pOldFresh = fresh.SelectObject(pFresh);
    CBitmap* pOldOld = old.SelectObject(m_pBackground);
    CBitmap* pOldCompose = compose.SelectObject(&composeBitmap);

    fresh.BitBlt(0, 0, w, h, &screen, m_Rect.left, m_Rect.top, SRCCOPY);
    // Where the old and new places overlap the screen shows the picture: the saved background
    // is the truth there.
    fresh.BitBlt(-dx, -dy, w, h, &old, 0, 0, SRCCOPY);
    // The picture at its new place drawn into the old background, so that putting the old
    // place back keeps the part the picture still covers; its white lets the pixels through.
    old.BitBlt(dx, dy, w, h, &mask, 0, 0, SRCAND);
    old.BitBlt(dx, dy, w, h, &ink, 0, 0, SRCPAINT);
    compose.BitBlt(0, 0, w, h, &fresh, 0, 0, SRCCOPY);
    compose.BitBlt(0, 0, w, h, &mask, 0, 0, SRCAND);
    compose.BitBlt(0, 0, w, h, &ink, 0, 0, SRCPAINT);
    // Where the two places overlap, both bitmaps hold the same pixels, so the second copy does not
    // damage the picture.
    screen.BitBlt(m_Rect.left, m_Rect.top, w, h, &compose, 0, 0, SRCCOPY);
    screen.BitBlt(m_PrevRect.left, m_PrevRect.top, w, h, &old, 0, 0, SRCCOPY);

    mask.SelectObject(pOldMask);
    ink.SelectObject(pOldInk);
    fresh.SelectObject(pOldFresh);
    old.SelectObject(pOldOld);
    compose.SelectObject(pOldCompose);
    m_PrevRect = m_Rect;
    // The old bitmap may be deleted only now that its DC has let go of it. The new one becomes the
    // background of the place just drawn.
    delete m_pBackground;
    m_pBackground = pFresh;
}

// The background is kept and no position changes, so the picture can be drawn again afterwards.
void CMoveObj::TakeDown(CDC& screen)
{
    if (!m_pBackground)
        return;
    CDC background;
    background.CreateCompatibleDC(&screen);
    CBitmap* pOld = background.SelectObject(m_pBackground);
    screen.BitBlt(m_PrevRect.left, m_PrevRect.top, m_Rect.Width(), m_Rect.Height(), &background, 0, 0, SRCCOPY);
    background.SelectObject(pOld);
}

// The picture must be off the screen when this is called, or it would be saved as part of the
// background.
void CMoveObj::Restore(CDC& screen, int dx, int dy)
{
    if (CBitmap* pFresh = WhiteBitmap(screen, m_Rect.Width(), m_Rect.Height())) {
        CDC background;
        background.CreateCompatibleDC(&screen);
        CBitmap* pOld = background.SelectObject(pFresh);
        background.BitBlt(0, 0, m_Rect.Width(), m_Rect.Height(), &screen, m_Rect.left, m_Rect.top, SRCCOPY);
        background.SelectObject(pOld);
        delete m_pBackground;
        m_pBackground = pFresh;
    }
    // Shifts the start against the given distance: a start at x = 100 with dx = 20 becomes 80, so
    // a pointer resting at 300 is then 220 away from it instead of 200.
    m_OrigRect.OffsetRect(-dx, -dy);
    m_StartPoint.x -= dx;
    m_StartPoint.y -= dy;
    m_PrevRect = m_Rect;
    // The rectangles are equal here, so the distance is zero and the whole saved background is
    // reused.
    Compose(screen, 0, 0);
}

// --- The view's operations ---------------------------------------------------------------------

void CLayout::MoveBitmap(CPoint point)
{
    if (!m_pMoveObj)
        return;
    CClientDC screen(this);
    m_pMoveObj->Draw(screen, point);
}

void CLayout::TakeDownBitmap()
{
    if (!m_pMoveObj)
        return;
    CClientDC screen(this);
    m_pMoveObj->TakeDown(screen);
}

void CLayout::RestoreBitmap(int dx, int dy)
{
    if (!m_pMoveObj)
        return;
    CClientDC screen(this);
    m_pMoveObj->Restore(screen, dx, dy);
}

// The view takes ownership of the object passed in. Passing the present one must do nothing, as it
// would otherwise be deleted and then kept.
void CLayout::SetMoveObj(CMoveObj* pMoveObj)
{
    if (pMoveObj == m_pMoveObj)
        return;
    delete m_pMoveObj;
    m_pMoveObj = pMoveObj;
}

void CLayout::DeleteMoveObj() { SetMoveObj(nullptr); }

// The pointers are cleared after deletion, so a second call does no harm.
void CLayout::ReleaseMoveState()
{
    DeleteMoveObj();
    delete m_pDragSource;
    m_pDragSource = nullptr;
    delete m_pKeyboardNudge;
    m_pKeyboardNudge = nullptr;
}

// Created at first use and owned by the view. The reference is valid only until ReleaseMoveState
// deletes the vector.
MVector3D& CLayout::GetKeyboardNudge()
{
    if (!m_pKeyboardNudge)
        m_pKeyboardNudge = new MVector3D(0, 0, 0);
    return *m_pKeyboardNudge;
}

int CLayout::IsFrontView() const { return m_nViewAngle == LAYOUT_ANGLE_FRONT && m_nViewDirection == 4 ? 1 : 0; }

// An id of 0 means no timer is running, so it can be called at the end of a drag that never
// scrolled.
void CLayout::StopAutoScroll()
{
    if (!m_nAutoScrollTimer)
        return;
    KillTimer(m_nAutoScrollTimer);
    m_nAutoScrollTimer = 0;
}
