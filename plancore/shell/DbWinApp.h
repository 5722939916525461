// CDbWinApp: the base of the application object: the framework's application with the one
// database connection of the process, the template of the global layout document and the
// services around them that every library asks the application for.
#pragma once

#include "ModelServices.h"

#include "afxwin.h"

class CGlobalMultiDocTemplate;
class CMapPtrToPtr;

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

    CGlobalMultiDocTemplate* m_pGlobalTemplate = nullptr;  // owned by the template list

protected:
    // Makes the global template with its document class and adds it to the template list.
    void CreateGlobalTemplate(UINT nIDResource, CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);

    CLorvantiDb* m_pDb = nullptr;  // owned
};
