// Off-screen rendering into a device-independent bitmap. CVRenderToDIBAction is a full render
// action whose target is its own DIB section (images and prints of a view, the shared render
// area of the cache manager). CVRenderImageMapAction draws the chart elements of a scene in
// flat colours that encode their indices, so the pixel under a point tells which element lies
// there.
#pragma once

#include "RenderAction.h"
#include "Viewport.h"

class CDC;
class CRect;
class CSimpleDIB;

class CVRenderToDIBAction : public CVRenderAction {
public:
    // A 32 x 32 DIB compatible with the reference DC (not owned) and a render area on it.
    // Raises the framework's memory exception when no DIB can be had.
    explicit CVRenderToDIBAction(HDC referenceDC);
    ~CVRenderToDIBAction() override;

    // A rectangle other than the current viewport re-creates the DIB at its size and a new
    // render area on it, marked as a bitmap area; an equal one changes nothing.
    void SetViewport(int x, int y, int width, int height) override;

    // Owned by the action for its whole life; a size change re-creates its section inside
    // the same object, so earlier pixel pointers go stale.
    CSimpleDIB* GetSimpleDIB() const { return m_pDIB; }
    BOOL SaveToDIBFile(LPCTSTR fileName);
    BOOL BitBlt(CDC* destination, int x, int y);
    BOOL BitBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY);
    BOOL StretchBlt(CDC* destination, const CRect& destinationRect, const CRect& sourceRect);
    BOOL TransparentBlt(CDC* destination, const CRect& destinationRect, const CRect& sourceRect, COLORREF transparent);
    void SetPalette(HPALETTE palette);

private:
    // The DIB at the size and a new area on it, after the old area is let go.
    void CreateArea(int width, int height);

    CSimpleDIB* m_pDIB;
    HDC m_hReferenceDC;
};

class CVRenderImageMapAction : public CVGLAction {
public:
    // A 32 x 32 DIB compatible with the reference DC (not owned) and a render area on it;
    // the colour encoding follows the reference DC's bits per pixel.
    explicit CVRenderImageMapAction(HDC referenceDC);
    ~CVRenderImageMapAction() override;

    // Always re-creates the DIB at the size and a new bitmap render area.
    void SetViewport(int x, int y, int width, int height);
    const CVViewport& GetViewport() const { return m_viewport; }

    // Apply (node, none).
    int Apply(CVNode* node) override;
    // Draws the node, then the second one when given, on white with lighting and dithering off
    // and every element in its index colour; 0 for a null node.
    virtual int Apply(CVNode* node, CVNode* second);
    void PreActOn(CVNode* node) override;

    CSimpleDIB* GetDIB() const { return m_pDIB; }
    BOOL SaveToDIBFile(LPCTSTR fileName);
    BOOL BitBlt(CDC* destination, int x, int y, int width, int height, int sourceX, int sourceY);
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }

private:
    void PreApplyGL();
    void PostApplyGL();

    CSimpleDIB* m_pDIB;
    CVViewport m_viewport;
    HDC m_hReferenceDC;
    int m_nBitsPerPixel;
};
