// CIEAddDlg: the Add dialog in which the user fills in the fields of one new record before it
// is added to a cube document: the caller's change request holds one add item (level, entity
// bits, parent, preset values); its values show in a record grid (CIEGridWnd) by the default
// grid set of the add mode, and OK checks the record and applies the request. Modal, or
// modeless with Apply, Clear and Quit for adding record after record.
#pragma once

#include "afxwin.h"

#include "HierarchyLevel.h"

class CCellCursor;
class CCubeCell;
class CCubeDoc;
class CGridSet;
class CIEGridWnd;
class CProductList;
class CRequest;
class CUserCommand;

enum IEADD_MODES : int {
    IEADD_DBVIEW = 0,     // a record of a database list view (grid set 19)
    IEADD_PLANOGRAM = 1,  // a planogram, fixture assembly or layout record (20)
    IEADD_SCAN = 2,       // a product found by scanning (21; also any other mode)
    IEADD_BPT = 3         // a best practice template (64)
};

class CIEAddDlg : public CDialog {
public:
    enum { IDD = 281 };

    CIEAddDlg(CUserCommand* pCommand, CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc,
              int bModal, unsigned long entity, CWnd* pParent, int bPresetType, int reserved);
    CIEAddDlg(CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc, int bModal,
              unsigned long entity, CWnd* pParent, int bPresetType, int reserved);
    // No request, a database list's product record on the global document, modal.
    CIEAddDlg();
    CIEAddDlg(UINT nTemplate, CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc, int bModal,
              unsigned long entity, CWnd* pParent, int bPresetType, int reserved, bool bKeepButtons);
    ~CIEAddDlg() override;

    // The add on OK becomes an undoable command of this name, made only then (a command joins
    // the history when it is made, so a cancelled add leaves the history as it was).
    void SetCommandName(const CString& name) { m_strCommandName = name; }
    // Non-zero when the dialog was made modeless (it is shown already): no DoModal then.
    int Cancelled() const { return !m_bModal; }
    // The new record's position (application fields 14, 15 and 16 of the level).
    void SetNewLocation(float x, float y, float z);

    // The cell OK added (the request is emptied by then); null when none was added.
    const CCubeCell* GetNewCell() const { return m_pNewCell; }
    CIEGridWnd* GetGrid() const { return m_pGrid; }
    CGridSet* GetGridSet() const { return m_pGridSet; }

    // The product add with the separate merchandise table: a product master of the same UPC
    // and order code that already holds a merchandise row of the typed merchandise type is no
    // new key (0; a database list is told so); 1 otherwise.
    int IsUniqueKey();
    // The product master of item 0's UPC and order code; 0 when none.
    long GetMasterId();
    // The product list over the cursor (taken over) finds the existing product.
    void GetExistingProduct(CCellCursor* pCursor);
    // Item 0 replaced by a position of the existing product at item 0's position.
    void AddExistingProduct(const CCubeCell* pCell);
    const CCubeCell* GetExisting() const { return m_pExisting; }

    // The BPT add (mode 3): the chosen merchandise and location (-1: none yet), and the
    // BPT to open after OK, the new one or the existing active one the user chose instead.
    long m_lMerchId = -1;
    long m_lLocationId = -1;
    int m_nLocationLevel = -1;
    CString m_strLocationText;
    CString m_strMerchText;
    long m_lBptId = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    // The BPT add (IEAddBpt.cpp): the pickers and their fields shown, the default location.
    void InitBptControls();
    afx_msg void OnMerchandise();
    afx_msg void OnLocation();
    // OK's BPT steps on item 0: coordinates, version, the active BPT question, assortment,
    // id and name. 0: go on adding; otherwise the dialog was ended or stays open (-1).
    // existing: the active BPT to make inactive after the add (0: none).
    int PrepareBptRecord(long& existing);
    // The existing BPT's master row made inactive through a change request.
    void DeactivateBpt(long id);

    // Forgets the last uniqueness lookup: its product list and the product it found.
    void DropExisting();
    // The layout's attach type becomes the main frame's forced attach choice.
    void KeepAttachType();

    afx_msg void OnClose();
    afx_msg void OnIECreateApply();
    afx_msg void OnIECreateClear();
    afx_msg void OnIECreateQuit();
    // Fields... (343 modeless, 344 modal): the field selection dialog on a copy of the set;
    // OK puts the edited layout in place, Cancel keeps the one shown.
    afx_msg void OnIECreateFields();
    DECLARE_MESSAGE_MAP()

private:
    void Construct();
    // The next record: a new add item of the level and entity bits (type "M" when preset).
    void AppendNextItem();
    // A change of field 25 to 6 (a sub-fixture) sets field 23 to 7.
    void AdjustSubFixtureType();
    // Whether the request holds anything the user typed.
    bool HasEdits() const;
    // The refusals of a record that cannot be added here; the message was shown.
    bool RefusedRecord();

    int m_bModal;
    unsigned long m_dwEntity;
    IEADD_MODES m_mode;
    CWnd* m_pParentWnd;
    int m_bPresetType;
    bool m_bPromptOnQuit = true;
    CRequest* m_pRequest;
    HL_TYPE m_level;
    CGridSet* m_pGridSet = nullptr;
    CIEGridWnd* m_pGrid = nullptr;
    CCubeDoc* m_pDoc;
    CUserCommand* m_pCommand;
    CString m_strCommandName;
    bool m_bKeepButtons = false;
    const CCubeCell* m_pNewCell = nullptr;
    // The UPC and order code texts last looked up.
    CString m_strCode;
    CString m_strUpc;
    // The last uniqueness lookup's list (owned) and the product it found.
    CProductList* m_pProductList = nullptr;
    const CCubeCell* m_pExisting = nullptr;
    long m_lExistingMerch = 0;  // its merchandise row's key

    // Products are added with a merchandise row of their own.
    bool SeparateMerchTable() const;
    CCellCursor* MerchCursor(long master);
    CCellCursor* MasterCursor(long master);
    // A new product's merchandise row takes its key from the key generator.
    void SetNewMerchKey();
};
