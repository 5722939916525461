// CGlobalDoc: the one layout document of the application, the cube document behind the
// layout views, the layout editor grids and most dialogs on stores, fixtures and products.
#pragma once

#include "CubeDoc.h"

#include "afxcoll.h"

#include <memory>

class CCategoryDataTree;
class CDirectoryDataTree;
class PSystem;

class CGlobalDoc : public CCubeDoc {
    DECLARE_DYNCREATE(CGlobalDoc)
public:
    CGlobalDoc();
    ~CGlobalDoc() override;

    void Serialize(CArchive&) override {}
    // Takes the application's connection and makes the cubes.
    BOOL OnNewDocument() override;
    // The path is not used: the application's connection, the cubes and the first load.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void DeleteContents() override;
    // Closes at once unless financial-plan grids are open: those are closed first, after
    // the user agreed (string 51824); a grid that refuses keeps the document open.
    void OnCloseDocument() override;

    // The trees over the locations and the merchandise, made with the cubes; null before.
    const CDataTree* GetDirectoryTree() const override;
    const CDataTree* GetCategoryTree() const override;
    // Only the top level of each hierarchy loads automatically.
    HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const override;
    HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const override;
    HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const override;
    HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const override;

    // The application's connection, the cubes and the first load; 0 without a connection.
    virtual BOOL OnOpenGlobalDocument();
    // Closes the document.
    void Release() { OnCloseDocument(); }

    // The text with the first occurrence of ch replaced by the replacement ("NULL" for an
    // empty one); unchanged when ch does not occur.
    static CString ReplaceCharWithText(const CString& text, char ch, const CString& replacement);
    // The key's text in the field's lookup table, read once and cached: "<NULL>" for a key
    // the table lacks, the empty text when the field has no lookup table or it is empty.
    CString GetLookupReturnValue(WORD fieldId, long key);
    // Frees every cached lookup table.
    void ClearLookupTableMaps();

    // The placement rule system while ApproveRequest runs; null otherwise.
    PSystem* m_pPSystem = nullptr;

protected:
    // A request without items is approved; with the physical placement option on, the
    // placement rules judge its items first; one whose items are all approved is then
    // checked against the field validations on the document's connection.
    int ApproveRequest(CRequest& request) override;
    // Marks the document modified and updates the views with the request: hint 0 while the
    // physical placement option is on, 256 while it is off.
    void NotifyChanges(CRequest& request) override;

    // The base's cubes, then the directory and category trees over them.
    void CreateCubes();

private:
    // Reads the field's lookup table into the cache; nothing is cached for an empty one.
    void PopulateLookupTableMap(WORD fieldId);

    CMapPtrToPtr m_LookupMaps{10};  // field id -> CMapPtrToPtr of key -> owned CDV
    std::unique_ptr<CDirectoryDataTree> m_pDirectoryTree;
    std::unique_ptr<CCategoryDataTree> m_pCategoryTree;
};
