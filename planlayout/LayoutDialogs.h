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
