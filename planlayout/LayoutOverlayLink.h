// What the layout view asks of the report pages for its overlay: the holder that converts
// between the live overlay and its saved form (CLayoutOverlayHolder), and the dialogs that
// choose and name saved overlays. The application core implements both and registers them
// at start-up, so that this library includes none of it.
#pragma once

#include "core/String.h"
#include "core/Types.h"
#include "gdi/GdiTypes.h"

class CDC;
class CLayout;
class CPtrArray;
class FOverlay;
class FOverlayTextItem;

class CLayoutOverlayHolder {
public:
    virtual ~CLayoutOverlayHolder() = default;
    // The live overlay; null when the view has none.
    virtual FOverlay* GetOverlay() const = 0;
    // The live overlay, made (empty) when there is none.
    virtual FOverlay* CreateOverlay() = 0;
    virtual int IsModified() const = 0;
    virtual void SetModified(int modified) = 0;
    // The id of the saved overlay the live one came from or was saved as; -1 when none.
    virtual long GetSavedOverlayId() const = 0;
    // Replaces the live overlay by the saved overlay of the id (0: an empty one); 0 when there
    // is none of that id (the live overlay stays).
    virtual int LoadOverlay(long id) = 0;
    // Saves the live overlay under a name the user gives; 1 also when cancelled.
    virtual int SaveOverlay() = 0;
    // Deletes the live and the saved overlay. 1.
    virtual int DeleteOverlay() = 0;
    // The header and footer texts (print-only texts placed on the page), taken out unless
    // only counted.
    virtual unsigned StripHFTextItems(int countOnly) = 0;
    virtual int CountHFTextItems() = 0;
    // The saved form from the live overlay (only its print-only texts with the flag).
    virtual int CreateSavedFromOverlay(int printOnly) = 0;
    // The live overlay from saved items (CSavedOverlayItemInfo pointers, borrowed; null: the
    // saved form's), appended or in place of what it holds.
    virtual int CreateOverlayFromSaved(int append, CPtrArray* pItems) = 0;
};

// What the overlay text dialog edits: the text, its font and alignment (0 left, 1 right,
// 2 centre), the window point of a floating text (or the two position codes of a placed one)
// and the view's root level.
struct COverlayTextSpec {
    CString text;
    LOGFONT font{};
    int alignment = 2;
    int x = 0;
    int y = 0;
    int level = 0;
};

class CLayoutOverlayLink {
public:
    virtual ~CLayoutOverlayLink() = default;
    // A new holder of the view's overlay (the view owns it).
    virtual CLayoutOverlayHolder* CreateLayOver(CLayout* pLayout) = 0;
    // "Open Overlay" over the view: TRUE with the chosen saved overlay's id after OK.
    virtual BOOL RunOpenOverlayDialog(CLayout* pLayout, long& id) = 0;
    // "Edit Overlay Text" over the view on the text's values: TRUE after OK with them as edited.
    virtual BOOL RunOverlayTextDialog(CLayout* pLayout, COverlayTextSpec& spec) = 0;
    // The header/footer text dialog over the view, started at the page position.
    virtual void RunHeaderFooterTextDialog(CLayout* pLayout, int position) = 0;
    // The text of a header/footer text with every field run replaced by the field's value for
    // the view (its root, or the planogram of a section root); empty when the planogram
    // master record of a master field cannot be read.
    virtual CString FillFieldValues(CLayout* pLayout, const FOverlayTextItem& item) = 0;
    // The page markup of a header/footer text ($D, $P, $N) expanded in place.
    virtual void ExpandHeaderFooterMarkup(CString& text, unsigned page, unsigned pages) = 0;
    // The configured sub-footer text every printout ends with, and its font.
    virtual CString GetSubFooterText() = 0;
    virtual LOGFONT GetSubFooterFont() = 0;
    // A font's size moved from one DC's resolution to the other's.
    virtual void ScaleLogFont(LOGFONT* pFont, CDC* pSourceDC, CDC* pTargetDC) = 0;
    // The application's printable page rectangle for the print-only texts.
    virtual void SetPrintPageRect(const CRect& rect) = 0;
    virtual CRect GetPrintPageRect() = 0;
    // While on, the application skips the view's redundant redraw of a change it applies.
    virtual void PreventRedundantRedraw(int on) = 0;

    static CLayoutOverlayLink* Get();
    static void Register(CLayoutOverlayLink* pLink);
};
