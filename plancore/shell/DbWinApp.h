// CDbWinApp: the base of the application object: the framework's application with the one
// database connection of the process, the template of the global layout document and the
// services around them that every library asks the application for.
#pragma once

#include "HierarchyLevel.h"
#include "ModelServices.h"

#include "afxwin.h"

class CClusterMultiDocTemplate;
class CDbMultiDocTemplate;
class CFldList;
class CGlobalMultiDocTemplate;
class CMapPtrToPtr;
class CPlanMultiDocTemplate;
class CPtrList;
class CSPXMultiDocTemplate;
class CDataTree;
class CDV;

class CDbWinApp : public CWinApp, public CModelServices {
    DECLARE_DYNCREATE(CDbWinApp)
public:
    CDbWinApp();
    // Closes and deletes the connection.
    ~CDbWinApp() override;

    // The connection, made and connected on the first call; null when it is not open.
    CLorvantiDb* GetLorvantiDb() override;
    // Whether the connection object exists (it was asked for once), open or not.
    BOOL IsDatabaseOpen() const { return m_pDb != nullptr; }
    // The one global layout document, created and opened on first use; null on failure.
    CCubeDoc* GetGlobalDocument() override;
    // The global template's document, or null; never creates one.
    CCubeDoc* GetCurrentGlobalDoc() const;
    const CMapField* GetMapField(WORD fieldId) override;
    // A cell cursor on the connection reads the lookup table of the two fields into the map,
    // from each code to a new value of the text field; the caller deletes the values. Nothing
    // without a connection.
    void GetLookupValues(WORD keyField, WORD textField, CMapWordToOb& out) override;
    void GetLookupValues(WORD keyField, WORD textField, CMapPtrToPtr& out);
    // Asks a planogram master service made for the question.
    BOOL IsPlanogramApproved(long planogramId) override;
    CPlanogramAssignment GetPlanogramAssignment(long sectionId, long planogramId) override;
    // The hierarchy dialogs of the managers.
    BOOL PickMerchandiseNode(int requiredLevel, long& id, int& level, CString& text) override;
    BOOL PickLocationNode(long& id, HL_TYPE& level, CString& text) override;

    // The global document's directory and category trees; null without a global document.
    const CDataTree* GetGlobalDirectoryTree() const;
    const CDataTree* GetGlobalCategoryTree() const;
    // Minimises the frame of every view: the global document's first, then those of the
    // database, assortment planning, plan and clustering templates' documents.
    void MinimizeAllViews();
    // Once the connection was opened again after a loss: every open view reads the database
    // again, or says that it could not; a document with changes not saved is offered to save
    // them and is not read again, so they are kept (shell/ConnectionBack.cpp). From the idle loop.
    void ReadViewsAgainIfReconnected();

    // New sorted field lists of the level, which the caller deletes: built with the flag, or
    // restricted to the field-flag mask (4135 for planograms, 39 otherwise), or covering two
    // levels. Null without a connection.
    CFldList* CreateFieldList(HL_TYPE level, int flag);
    CFldList* CreateFieldList(HL_TYPE level, DWORD mask);
    CFldList* CreateFieldList(HL_TYPE level, HL_TYPE secondLevel);
    // The field's values, read by a cell cursor on the connection.
    void GetFieldValues(WORD fieldId, CPtrList& out);
    // The cell cursor's look-up of the value in the field's lookup table.
    BOOL DataLookup(WORD fieldId, const CDV* pValue);

    CGlobalMultiDocTemplate* m_pGlobalTemplate = nullptr;  // owned by the template list
    CDbMultiDocTemplate* m_pDbTemplate = nullptr;          // database documents; owned by the list
    CSPXMultiDocTemplate* m_pSPXTemplate = nullptr;        // assortment planning; owned by the list
    CClusterMultiDocTemplate* m_pClusterTemplate = nullptr;  // standalone clustering; owned by the list
    CPlanMultiDocTemplate* m_pPlanTemplate = nullptr;      // plan documents; owned by the list

    // The run-time names of the assortment library's document and frame, which builds on
    // this library: the program links it, and the assortment templates find them by name.
    static const char* const kAssortmentDocClass;
    static const char* const kClusterFrameClass;

protected:
    // Makes the global template with its document class and adds it to the template list.
    void CreateGlobalTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    // The same for the database documents (CDatabaseDoc) and plan documents (CPlanContainer).
    void CreateDbTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    void CreatePlanDocumentTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    // The assortment planning and clustering templates, of the assortment document; none
    // when the program holds no class of that name.
    void CreateSPXTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    void CreateClusterTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    CLorvantiDb* m_pDb = nullptr;  // owned
};
