// CGlobalDoc: the one layout document of the application, the cube document behind the
// layout views, the layout editor grids and most dialogs on stores, fixtures and products.
#pragma once

#include "CubeDoc.h"

#include <memory>

class CCategoryDataTree;
class CDirectoryDataTree;

class CGlobalDoc : public CCubeDoc {
    DECLARE_DYNCREATE(CGlobalDoc)
public:
    CGlobalDoc();
    ~CGlobalDoc() override;

    void Serialize(CArchive&) override {}
    // Takes the application's connection and makes the cubes.
    BOOL OnNewDocument() override;
    // The path is not used: the same as opening the global document.
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    void DeleteContents() override;

    // The trees over the locations and the merchandise, made with the cubes; null before.
    const CDataTree* GetDirectoryTree() const override;
    const CDataTree* GetCategoryTree() const override;
    // Only the top level of each hierarchy loads automatically.
    HL_TYPE GetAutoLoadTop(HIERARCHY_TYPE type) const override;
    HL_TYPE GetAutoLoadBottom(HIERARCHY_TYPE type) const override;
    HL_TYPE GetHighestLevel(HIERARCHY_TYPE type) const override;
    HL_TYPE GetLowestLevel(HIERARCHY_TYPE type) const override;

    // The application's connection and the cubes; 0 without a connection.
    virtual BOOL OnOpenGlobalDocument();
    // Closes the document.
    void Release() { OnCloseDocument(); }

protected:
    // A request without items is approved; one whose items are all approved is then checked
    // against the field validations on the document's connection.
    int ApproveRequest(CRequest& request) override;
    // Marks the document modified and updates the views with the request: hint 0 while the
    // physical placement option is on, 256 while it is off.
    void NotifyChanges(CRequest& request) override;

private:
    std::unique_ptr<CDirectoryDataTree> m_pDirectoryTree;
    std::unique_ptr<CCategoryDataTree> m_pCategoryTree;
};
