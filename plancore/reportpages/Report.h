// CReport: the application's side of the outside report writer. It opens the writer's
// designer on a new or existing report form, and runs a form, feeding it the rows of the data
// of the cell the report is for (taken through the active layout view or layout grid). The
// writer calls back to offer and check the application's fields and to draw product pictures.
#pragma once

#include "ReportKit.h"

#include "HierarchyLevel.h"

#include "afxwin.h"

class CCubeCell;
class CMapField;
class CPlane;
class CSectionContext;
struct CReportLookups;

class CReport : public CObject {
public:
    // For a run or an edit, the name is the form file; when creating, the report name (the
    // forms folder then comes from REPORTS_PATH).
    CReport(CWnd* pParent, HL_TYPE level, const CCubeCell* pCell, const CString& name, int create);
    // Drops the report's pictures from the image cache; after a create, the writer's forms
    // folder becomes REPORTS_PATH; the field name map is emptied.
    ~CReport() override;

    // The design block for an existing form (its file) or a new one (no file).
    void PrepareDesignParams(int create);
    // Opens the writer's designer on the design block; 1 when the form was saved.
    int EditForm();
    // Starts the form in the writer; 0 when it runs (the field and sort entries are then the
    // writer's), non-zero when the writer refused it.
    int RunForm();
    // Hands the rows of the cell's data to the running form and ends the run; nothing
    // without a cell.
    void LoadReportData();

    // The writer's callbacks: the field picker for a new field entry, the check of an opened
    // form's entry, the picture of the current row.
    static int UserFieldSelection(HWND hWnd, StrField* pField, int index);
    static int VerifyField(HWND hWnd, StrField* pField, int index);
    static int DrawPicture(HDC hDC, int field, int row, int reserved, RECT* pRect, int flags);

    // The report field name of a database field: its level's name, "_", its name with blanks
    // as "_", cut to 49 characters when longer than 50.
    static CString ReportFieldName(const CMapField* pField);
    // Sets the entry's value type, length and decimals for the field; a lookup field counts as
    // text when lookupAsText.
    static void SetFieldType(StrField* pField, const CMapField* pMapField, bool lookupAsText);
    // The name a level shows in the hierarchies (plural: its plural name); empty when none.
    static CString LevelName(HL_TYPE level, bool plural = false);

    const RkDesignBlock& GetDesignBlock() const { return m_design; }
    const RkRunBlock& GetRunBlock() const { return m_run; }

private:
    // One data field's value of the row, stored into its entry by the entry's value type;
    // lookup tables are read once per run into the lookups.
    void StoreValue(StrField& entry, const CPlane* pPlane, POSITION pos, CSectionContext* pGrid,
                    CSectionContext* pLayout, CReportLookups& lookups);

    CWnd* m_pParent;
    RkDesignBlock m_design;
    RkRunBlock m_run;
    HL_TYPE m_level;
    const CCubeCell* m_pCell;  // not owned; may be null
    CString m_strFormFile;
    CString m_strReportName;
    int m_bCreate;
};
