// CDatabaseDoc: the document behind the views that list database records one hierarchy level
// at a time. Its edits are written to the database, not kept in the cubes; a database document
// has no file form, so File Save and Save As write nothing.
#pragma once

#include "CubeDoc.h"
#include "GridShell.h"

class CObArray;
class CProductList;

class CDatabaseDoc : public CCubeDoc, public CGridDocument {
    DECLARE_DYNCREATE(CDatabaseDoc)
public:
    ~CDatabaseDoc() override;

    void Serialize(CArchive&) override {}
    // Takes the application's connection and makes the cubes (no rows yet).
    BOOL OnNewDocument() override;
    void DeleteContents() override;

    // The global layout document's trees; null without a global document.
    const CDataTree* GetDirectoryTree() const override;
    const CDataTree* GetCategoryTree() const override;
    // Locations and products only, from the top level to the one below it; the lowest
    // location level is always 7. 0 for any other hierarchy, the time hierarchy too.
    HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const override;
    HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const override;
    HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const override;
    HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const override;

    // Set to 1 by the first view when the user cancels its opening selection; the opener then
    // destroys the new frame. Views reset it before they load rows.
    int m_bOpenCancelled = 0;
    // Set before OnNewDocument for a document whose view works on the global document's cubes
    // only (a report page of several panes): it makes no cubes of its own.
    int m_bWithoutCubes = 0;

    // The one scrolling list of records (DatabaseDocList.cpp). The calling order: Close,
    // SetLevel, SetFilter, SetMaxRows, Select, then GoTop and GoNext. Without a list the moves
    // and counts answer 0 and the rest do nothing.
    void SetLevel(HL_TYPE level) override;
    HL_TYPE GetListLevel() const { return m_nListLevel; }
    void SetFilterExp(CFilterExp& filter);
    void SetFilter(CFilterExp& filter) override;
    void SetConfig(CViewCfg& cfg);
    void SetSpecialMerchFilter(int on);
    // The list reads only the fields of the configurations and their tables' keys (on), or
    // every field of their entities (off, the default); from the next Select on.
    void SetConfiguredFieldsOnly(int on);
    // Sorted by the field (none for 0); 1 when the list opened.
    int Select(CViewCfg& cfg, WORD sortField, int bAscending);
    // Sorted by each CSortDef of the array whose field id is not 0.
    int Select(CViewCfg& cfg, CObArray& sortDefs);
    void Close();
    long GetCount() const;
    // At most 65535 rows; a larger limit is held there.
    void SetMaxRows(long rows);
    void Refresh();
    int GoTop();
    int GoBottom();
    int GoNext();
    int GoPrev();
    int SetAbsolutePosition(long position);
    const CCubeCell* GetCurrentCell() const;

protected:
    CDatabaseDoc();

    // The field validations on the document's connection decide.
    int ApproveRequest(CRequest& request) override;
    // Updates the views with hint 0 and the request while the document is marked modified;
    // the change is already in the database, so the document is not left modified.
    void NotifyChanges(CRequest& request) override;
    // Writes the request to the database; after a write the cubes are made again.
    int ProcessRequest(CRequest& request) override;

    afx_msg void OnFileSave() {}
    afx_msg void OnFileSaveAs() {}
    DECLARE_MESSAGE_MAP()

private:
    CProductList& List();
    void DeleteList();

    HL_TYPE m_nListLevel = HL_PRODUCT;
    int m_bConfiguredFieldsOnly = 0;
    CProductList* m_pProductList = nullptr;  // owned
};
