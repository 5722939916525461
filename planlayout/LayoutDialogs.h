// What the layout view's edits ask of the layout editing dialogs, which live in the shell's
// library above this one: the shell makes them (CLayoutShell) and hands them back as these
// interfaces, so that the view never includes a dialog's header.
#pragma once

#include "core/Types.h"

class CCubeCell;
class CPropertyPage;
class CRequest;
class CWnd;

// The modeless add-product dialog the view keeps between adds. Deleting it destroys its
// window and the request it owns.
class CAddProductWindow {
public:
    virtual ~CAddProductWindow() = default;
    // With restart, a fresh add item under the root container; the grid shows the request.
    virtual void ResetGrid(bool restart) = 0;
    // The point (root-container coordinates) the next product goes to: fields 14, 15, 16 of
    // the request's first item.
    virtual void SetInsertionPoint(double x, double y, double z) = 0;
    virtual void SetRootContainer(const CCubeCell* pCell) = 0;
    // The point just right of the product the request's first item added.
    virtual void CalcNextInsertionPt() = 0;
    virtual CWnd* GetWindow() = 0;
};

// The pages of the format property sheets.
enum FORMAT_PAGE : int {
    FORMAT_PAGE_OVERHANG = 0,   // "Properties"
    FORMAT_PAGE_POSITION = 1,
    FORMAT_PAGE_DIMENSION = 2,
    FORMAT_PAGE_JUSTIFY = 3,
    FORMAT_PAGE_FACINGS = 4,
    FORMAT_PAGE_CAPPING = 5,
    FORMAT_PAGE_NEST = 6,
    FORMAT_PAGE_STACK = 7,
};

// One format page on a cell; deleting it deletes the page.
class CFormatPageLink {
public:
    virtual ~CFormatPageLink() = default;
    // Reads the cell's values; 0 when the page cannot be shown.
    virtual int InitializeData() = 0;
    // Writes the changed values into the change item; non-zero when it wrote any.
    virtual int GetChanges(CRequest& request, int item) = 0;
    // The page to add to a property sheet.
    virtual CPropertyPage* GetPage() = 0;
};

// The barcode scan manager of a layout view (the shell's CScanMgr): a hidden child window of
// the view that reads a serial barcode reader and places the products scanned. The view owns
// it (CLayout::m_pScanMgr, made by CLayout::NewScanMgr) and deletes it when scanning ends
// (CLayout::TerminateScanMode) or the view goes.
class CLayoutScanner {
public:
    virtual ~CLayoutScanner() = default;
    // Switches scan mode on (into the container from the point, in its coordinates; -1 for x
    // or y: the setting's starting side) when the port is closed, off otherwise.
    virtual void ToggleScanMode(const CCubeCell* pContainer, float x, float y, float z) = 0;
    // Where the next product scanned goes (a later click of the scanning tool).
    virtual void SetInsertionPoint(float x, float y, float z) = 0;
    // With bAsk, offers to apply the pending product ("Do you wish to apply recent
    // changes?"); then the item editor's pending changes are dropped.
    virtual void ClearChanges(int bAsk) = 0;
    // Ends scanning: nothing pending is applied, the port closes, and the view is told
    // (CLayout::TerminateScanMode with bResetPalette), which deletes the manager.
    virtual void TerminateScanMode(int bResetPalette) = 0;
    virtual CWnd* GetWindow() = 0;
};

// The item editor a layout view keeps over itself (the shell's CItemEditor, a view in its
// frame window).
class CLayoutItemEditor {
public:
    virtual ~CLayoutItemEditor() = default;
    virtual void SetReadOnly(int bReadOnly) = 0;
    // Shows the cell's values (an editable editor starts a change of it).
    virtual void SetCubeCell(const CCubeCell* pCell) = 0;
    // The section the editor's values are read in (calculated section fields).
    virtual void SetSectionCell(CCubeCell* pSection) = 0;
};
