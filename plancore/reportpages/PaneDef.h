// CPaneDef: one pane of a report page (a "multipane report"): its place on the page as
// fractions of the page's width and height, and its content: a text with encoded fields, an
// image file, or a saved view (layout editor grid or layout window) printed inside it.
#pragma once

#include "EncodedFieldData.h"
#include "MBounding.h"

#include "afxwin.h"

class CSavedOverlayItemInfo;

// What a pane shows (tsyapp.printpanes.content_type).
enum ContentType {
    CONTENT_NONE = -1,
    CONTENT_FIELDS_TEXT = 0,
    CONTENT_IMAGE = 1,
    CONTENT_LAYOUT_EDITOR = 2,  // a saved layout editor grid view (view type 1)
    CONTENT_LAYOUT_WINDOW = 3,  // a saved layout view (view type 0)
};

class CPaneDef : public CObject {
public:
    // The encoded field runs a pane's text holds at most.
    enum { kMaxEncodedFields = 25 };

    CPaneDef();
    // A reset pane at the rectangle (x from 0 at the left edge to 1, y from 0 at the top).
    explicit CPaneDef(const MBoundingRect& rect);
    CPaneDef(const CPaneDef& other);
    CPaneDef& operator=(const CPaneDef& other);
    ~CPaneDef() override = default;

    // Type -1, nothing selected, no content.
    void Reset();
    // Count -1 and no field in any run.
    void ResetEncodedFields();

    // Unselecting also clears the primary mark.
    void SetSelected(int bSelected);
    int GetSelected() const { return m_bSelected; }
    void SetPrimary(int bPrimary) { m_bPrimary = bPrimary; }
    int GetPrimary() const { return m_bPrimary; }

    // The text as the configuration library stores it (type 0 only; an empty text leaves the
    // item as it is), and back.
    void CopyToOverlayItem(CSavedOverlayItemInfo& item) const;
    void CopyFromOverlayItem(const CSavedOverlayItemInfo& item);

    // The content type's name as users see it (string table 55071 to 55075).
    static CString GetContentTypeName(ContentType type);

    double Left() const { return m_rect.MinX(); }
    double Top() const { return m_rect.MinY(); }
    double Right() const { return m_rect.MaxX(); }
    double Bottom() const { return m_rect.MaxY(); }
    double Width() const { return m_rect.Width(); }
    double Height() const { return m_rect.Height(); }
    void SetRect(double left, double top, double right, double bottom);

    CString m_strText;                // fields/text: "$#" field "#$" runs among plain text
    LOGFONT m_font{};
    int m_nEncodedFields = -1;        // valid runs in m_aEncodedFields; -1 after a reset
    EncodedFieldData m_aEncodedFields[kMaxEncodedFields];
    MBoundingRect m_rect;
    ContentType m_nContentType = CONTENT_NONE;
    int m_bHasContent = 0;
    CString m_strImagePath;           // image: the file's full path
    CString m_strBookmarkName;        // saved view: its name, for display
    CString m_strBookmarkId;          // saved view: its id as decimal text
    CString m_strTextRecordId;        // fields/text: the stored text row's id, once opened

private:
    int m_bSelected = 0;
    int m_bPrimary = 0;               // the selected pane that keeps a merge's rectangle
};
