/*
 * Collects the fields of one new record in a grid and adds it to a cube document as a change
 * request. The constructors store the caller's request and, for a modeless dialog, open the window
 * at once; OnInitDialog then ties the request to the grid through the mode's grid set. The buttons
 * first store the cell being edited, then check, adjust and apply that same request. OK handles
 * one record and ends the dialog, while Apply starts a new item for the next record. ClearItems
 * drops the root container, so code here that clears reads it first and sets it again.
 */
#include "managers/IEAddDlg.h"

#include "managers/GridFormView.h"
#include "managers/IEGridWnd.h"
#include "dbviews/DatabaseDoc.h"
#include "shell/RivletApp.h"
#include "viewcfg/CfgDlg.h"

#include "CfgSet.h"
#include "GridCfg.h"

#include "CommandHistory.h"
#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "FieldIdConv.h"
#include "FldList.h"
#include "Hierarchy.h"
#include "ProductList.h"
#include "Request.h"
#include "SchemaMapping.h"

#include <memory>

BEGIN_MESSAGE_MAP(CIEAddDlg, CDialog)
    ON_WM_CLOSE()
    ON_BN_CLICKED(340, OnIECreateApply)
    ON_BN_CLICKED(341, OnIECreateClear)
    ON_BN_CLICKED(342, OnIECreateQuit)
    ON_BN_CLICKED(343, OnIECreateFields)
    ON_BN_CLICKED(344, OnIECreateFields)
    ON_BN_CLICKED(534, OnMerchandise)
    ON_BN_CLICKED(535, OnLocation)
END_MESSAGE_MAP()

namespace {

constexpr int kGridId = 323;
// The numbers 340 to 344 are also written out in the message map above, so an id has to change in
// both places.
constexpr int kFieldsModeless = 343;
constexpr int kFieldsModal = 344;
constexpr int kApply = 340;
constexpr int kClear = 341;
constexpr int kQuit = 342;
constexpr UINT kApplyQuestion = 155;
constexpr UINT kAddTitle = 55126;
constexpr UINT kBptTitle = 55127;

// The default grid set type of an add mode.
CFGMGR_TYPES GridSetType(IEADD_MODES mode)
{
    // Scanning has no case of its own: IEADD_SCAN (2) falls to the default and gets 21, as does an
    // unlisted mode.
    switch (mode) {
    case IEADD_DBVIEW:
        return 19;
    case IEADD_PLANOGRAM:
        return 20;
    case IEADD_BPT:
        return 64;
    default:
        return 21;
    }
}

CCubeDoc* GlobalDocument()
{
    auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp());
    return pApp ? pApp->GetGlobalDocument() : nullptr;
}

// Callers take a result of 0 as "no such field at this level" and skip the read or write.
WORD AddField(int app, HL_TYPE level, DWORD entity)
{
    return CFieldIdConv::AppField2MapField(app, level, entity);
}

// Item 0's new value of an application field of the level as a number; FALSE when none.
BOOL NewNumber(const CRequest& request, int app, HL_TYPE level, DWORD entity, long& value)
{
    const WORD field = AddField(app, level, entity);
    // The tests run in this order so that item 0 is not asked for when the request is empty. On
    // these early exits value keeps what the caller put in it, which lets RefusedRecord start from
    // 0 and ignore the result.
    if (!field || request.GetCount() == 0 || !request.HasNewField(0, field))
        return FALSE;
    CDV dv;
    return request.GetNewValue(0, field, &dv) && dv.GetNum(&value);
}

}  // namespace

// A document that is not a CCubeDoc becomes null here; the dialog still opens, but OK, Apply and
// Quit then apply nothing.
CIEAddDlg::CIEAddDlg(CUserCommand* pCommand, CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc,
                     int bModal, unsigned long entity, CWnd* pParent, int bPresetType, int reserved)
    : CDialog(IDD, pParent), m_bModal(bModal), m_dwEntity(entity), m_mode(mode), m_pParentWnd(pParent),
      m_bPresetType(bPresetType), m_pRequest(pRequest), m_level(level),
      m_pDoc(dynamic_cast<CCubeDoc*>(pDoc)), m_pCommand(pCommand)
{
    static_cast<void>(reserved);
    Construct();
}

// Without a command, OnOK makes one only if SetCommandName gave a name; otherwise the request is
// applied with no command item.
CIEAddDlg::CIEAddDlg(CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc, int bModal,
                     unsigned long entity, CWnd* pParent, int bPresetType, int reserved)
    : CIEAddDlg(nullptr, pRequest, mode, level, pDoc, bModal, entity, pParent, bPresetType, reserved)
{
}

CIEAddDlg::CIEAddDlg()
    : CIEAddDlg(nullptr, IEADD_DBVIEW, HL_PRODUCT, GlobalDocument(), 1, 1, nullptr, 0, 0)
{
}

// m_bKeepButtons is set in the initializer list because Construct may already run OnInitDialog,
// which reads it to decide whether to show and hide buttons.
CIEAddDlg::CIEAddDlg(UINT nTemplate, CRequest* pRequest, IEADD_MODES mode, HL_TYPE level, CDocument* pDoc,
                     int bModal, unsigned long entity, CWnd* pParent, int bPresetType, int reserved,
                     bool bKeepButtons)
    : CDialog(nTemplate, pParent), m_bModal(bModal), m_dwEntity(entity), m_mode(mode), m_pParentWnd(pParent),
      m_bPresetType(bPresetType), m_pRequest(pRequest), m_level(level),
      m_pDoc(dynamic_cast<CCubeDoc*>(pDoc)), m_pCommand(nullptr), m_bKeepButtons(bKeepButtons)
{
    static_cast<void>(reserved);
    Construct();
}

void CIEAddDlg::Construct()
{
    // Create runs OnInitDialog before it returns, so a modeless dialog is initialized while its
    // constructor is still running. The request and the other members must be ready by then, and
    // an OnInitDialog override in a derived class is not reached from here. A modal dialog waits
    // for DoModal.
    if (!m_bModal) {
        Create(m_lpszTemplateName, m_pParentWnd);
        ShowWindow(SW_SHOW);
    }
}

CIEAddDlg::~CIEAddDlg()
{
    DropExisting();
    // The set is null when OnInitDialog never ran or found none. The request is not freed here: a
    // modal dialog leaves it to the caller, and Quit deletes a modeless dialog's.
    if (m_pGridSet) {
        m_pGridSet->DecrementRefCount();
        m_pGridSet->Release();
    }
}

void CIEAddDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

void CIEAddDlg::SetNewLocation(float x, float y, float z)
{
    if (!m_pRequest || m_pRequest->GetCount() == 0)
        return;
    const float position[] = {x, y, z};
    for (int i = 0; i < 3; ++i) {
        // The loop maps x to field 14, y to 15 and z to 16; a coordinate without a field at this
        // level is skipped and the others are still written.
        const WORD field = AddField(14 + i, m_level, 0);
        if (!field)
            continue;
        CDV value(DV_FLOAT);
        value.SetNum(position[i]);
        m_pRequest->SetNewValue(0, field, &value);
    }
}

BOOL CIEAddDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_pGrid = dynamic_cast<CIEGridWnd*>(GetDlgItem(kGridId));
    if (m_pGrid)
        m_pGrid->SetPromptOnMasterChanges(0);
    if (m_mode == IEADD_BPT)
        InitBptControls();

    if (auto* pApp = dynamic_cast<CRivletApp*>(AfxGetApp()))
        m_pGridSet = dynamic_cast<CGridSet*>(pApp->GetDefaultSet(GridSetType(m_mode)));
    // Without a set or a grid the rest is skipped, so title and buttons stay as the template has
    // them. The BPT controls were set up before this point.
    if (!m_pGridSet || !m_pGrid)
        return FALSE;

    CGridCfg* pCfg = nullptr;
    m_pGridSet->GetGridCfg(m_level, pCfg);
    m_pGrid->SetCurrentCfg(pCfg);
    m_pGrid->SetReadOnly(FALSE);
    m_pGrid->SetRequest(m_pRequest, pCfg);

    if (!m_bKeepButtons) {
        // Both groups of buttons are in the template and one is hidden. Fields has an id in each
        // group, 344 for modal and 343 for modeless, with the same handler.
        const int modalButtons[] = {IDOK, IDCANCEL, kFieldsModal};
        const int modelessButtons[] = {kApply, kClear, kQuit, kFieldsModeless};
        for (int id : modalButtons)
            if (CWnd* pButton = GetDlgItem(id))
                pButton->ShowWindow(m_bModal ? SW_SHOW : SW_HIDE);
        for (int id : modelessButtons)
            if (CWnd* pButton = GetDlgItem(id))
                pButton->ShowWindow(m_bModal ? SW_HIDE : SW_SHOW);
    }

    CString title;
    title.LoadString(kAddTitle);
    CString name;
    const auto* pList = dynamic_cast<const CGridFormView*>(m_pParentWnd);
    if (m_mode == IEADD_BPT) {
        name.LoadString(kBptTitle);
    } else if (pList && pList->m_bFixtureTypeMode) {
        name = "Fixture Assembly";
    } else {
        // The level may belong to either hierarchy: the location name is tried first, and the
        // product name is used when that fails or is empty.
        if (!CHierarchy(HT_LOCATION).GetName(m_level, name) || name.IsEmpty())
            CHierarchy(HT_PRODUCT).GetName(m_level, name);
    }
    SetWindowText(title + name);

    if (m_pGrid->GetRows() > 0)
        m_pGrid->SetCurrentCell(1, 1);
    m_pGrid->SetFocus();
    // FALSE tells the framework that the focus was set here; with TRUE it would move the focus to
    // the first control instead of the grid.
    return FALSE;
}

void CIEAddDlg::AppendNextItem()
{
    // Clearing forgets the root container: the next record goes where this one went.
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    m_pRequest->ClearItems();
    m_pRequest->SetRootContainer(pRoot);
    m_pRequest->AppendAddItem(CSchemaMapping::PlaneType(m_dwEntity), m_level, m_dwEntity, nullptr);
    if (m_bPresetType) {
        CDV type(DV_TEXT);
        type.SetString("M");
        if (const WORD field = AddField(903, HL_PRODUCT, 1))
            m_pRequest->SetNewValue(0, field, &type);
    }
}

void CIEAddDlg::AdjustSubFixtureType()
{
    // Only a new value in item 0 counts, so a request without field 25 is left alone. With 25 set
    // to 6, field 23 is written as 7 whatever the user entered there.
    long type = 0;
    if (!NewNumber(*m_pRequest, 25, m_level, m_dwEntity, type) || type != 6)
        return;
    if (const WORD field = AddField(23, m_level, m_dwEntity)) {
        CDV value(DV_LONG);
        value.SetNum(7L);
        m_pRequest->SetNewValue(0, field, &value);
    }
}

bool CIEAddDlg::HasEdits() const
{
    if (!m_bPromptOnQuit)
        return false;
    // Counts the new fields over all items. With a preset type, one field is just the preset "M"
    // and gives false, while two fields give true. Callers must have checked that the request is
    // not null.
    int fields = 0;
    for (int i = 0; i < m_pRequest->GetCount(); ++i) {
        POSITION pos = nullptr;
        for (WORD field = m_pRequest->GetFirstNewFieldId(i, pos); field; field = m_pRequest->GetNextNewFieldId(i, pos))
            ++fields;
    }
    // The preset type alone is no edit.
    return m_bPresetType ? fields > 1 : fields > 0;
}

bool CIEAddDlg::RefusedRecord()
{
    long value = 0;
    // A store of type 3 is made with the other planning program.
    if (NewNumber(*m_pRequest, 90, m_level, m_dwEntity, value) && value == 3) {
        AfxMessageBox("Please use Planmoor Plus to create a store of type Planmoor+");
        return true;
    }
    if (m_level != HL_SUBFIXTURE)
        return false;
    // Stays 0 when field 25 has no new value, and 0 matches none of the type tests below, so such
    // a record is refused only if an "F" section has no children at all.
    long subType = 0;
    NewNumber(*m_pRequest, 25, m_level, m_dwEntity, subType);
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    if (!pRoot)
        return false;
    // Whether the container has a fixture component of the type.
    auto hasComponent = [pRoot](long type) {
        POSITION pos = nullptr;
        // Only direct children at fixture level are compared, and the walk stops at the first
        // match.
        for (CRelative* pChild = pRoot->GetFirstChild(pos); pChild; pChild = pRoot->GetNextChild(pos)) {
            auto* pCell = dynamic_cast<const CCubeCell*>(pChild);
            if (pCell && pCell->GetHierarchyLevel() == HL_FIXTURE && pCell->GetLongValue(25) == type)
                return true;
        }
        return false;
    };
    const char* kPegboard =
        " A Pegboard fixture component need to be created \n for this Sub-Fixture component. \n Please create a "
        "Pegboard fixture component first!!";
    LPCTSTR message = nullptr;
    if (pRoot->GetHierarchyLevel() == HL_SECTION) {
        // The first message found wins. For example, type 6 in an "F" section whose only fixture
        // has type 7 passes both tests here, then fails hasComponent(3) below and gets the
        // pegboard message. Type 8 in the same section is accepted because that fixture is the 7
        // it needs.
        if (pRoot->GetStringValue(903) == "F") {
            POSITION pos = nullptr;
            if (!pRoot->GetFirstChild(pos))
                message = " There is no fixture to associate this Sub-Fixture.\n Please create a fixture component first.";
            else if (subType == 8 && !hasComponent(7))
                message = "An Upright fixture component needs to be created for this Sub-Fixture component.\n Please "
                          "create an Upright fixture component first!!";
        }
        if (!message && (subType == 4 || subType == 6) && !hasComponent(3))
            message = kPegboard;
    } else if (pRoot->GetHierarchyLevel() == HL_FIXTURE) {
        // Here the container is itself the fixture, so its own field 25 is compared instead of its
        // children's.
        const long componentType = pRoot->GetLongValue(25);
        if ((subType == 4 || subType == 6) && componentType != 3)
            message = kPegboard;
        else if (subType == 2 && componentType == 2)
            message = " A Shelf Sub-Fixture cannot be attached to a Shelf Fixture Componenet.";
    }
    if (!message)
        return false;
    AfxMessageBox(message, MB_OK);
    return true;
}

void CIEAddDlg::OnOK()
{
    if (!m_pRequest || m_pRequest->GetCount() == 0) {
        EndDialog(IDOK);
        return;
    }
    // A cell being edited is stored first.
    if (m_pGrid)
        m_pGrid->TransferCurrentCell();
    long existingBpt = 0;
    // A non-zero result means the BPT step has already ended the dialog or wants it left open, so
    // nothing more may be done here.
    if (m_mode == IEADD_BPT && PrepareBptRecord(existingBpt) != 0)
        return;
    if (RefusedRecord()) {
        // A refused record also closes the dialog with IDOK. The caller can tell from GetNewCell,
        // which stays null, and gets back an empty request with its root container.
        const CCubeCell* pRoot = m_pRequest->GetRootContainer();
        m_pRequest->ClearItems();
        m_pRequest->SetRootContainer(pRoot);
        EndDialog(IDOK);
        return;
    }
    AdjustSubFixtureType();
    bool bExisting = false;
    if (SeparateMerchTable()) {
        // A new key gets its merchandise key now, before the request is applied. For a known
        // product, a database list returns with the dialog still open so that the user can change
        // the entry.
        if (IsUniqueKey()) {
            SetNewMerchKey();
        } else {
            KeepAttachType();
            // A database list refuses the product (the check said so); a layout places the
            // product that exists.
            if (dynamic_cast<CDatabaseDoc*>(m_pDoc))
                return;
            bExisting = true;
        }
    }
    if (m_pDoc) {
        // This rebuilds item 0, so the new cell has to be read after it.
        if (bExisting)
            AddExistingProduct(m_pExisting);
        // Applying empties the request: the new cell is kept for the caller first.
        const CCubeCell* pNew = m_pRequest->GetNewCell(0);
        int applied = 0;
        if (!m_pCommand && !m_strCommandName.IsEmpty()) {
            // The command is made as late as possible because making it can enter it in the
            // history. After the apply, an empty command is taken out of the history and deleted,
            // and a filled one is deleted only if the history does not hold it.
            auto* pCommand = new CUserCommand(m_strCommandName, m_pDoc);
            applied = m_pDoc->RequestApply(*m_pRequest, new CUnitCommandItem("Add Cell", pCommand));
            // A refused add leaves no empty command behind.
            if (pCommand->IsEmpty()) {
                if (pCommand->IsInHistory())
                    m_pDoc->GetHistory()->RemoveCommand(pCommand);
                delete pCommand;
            } else if (!pCommand->IsInHistory()) {
                delete pCommand;
            }
        } else if (m_pCommand)
            applied = m_pDoc->RequestApply(*m_pRequest, new CUnitCommandItem("Add Cell", m_pCommand));
        else
            applied = m_pDoc->RequestApply(*m_pRequest);
        if (applied)
            m_pNewCell = pNew;
        else
            m_lBptId = 0;  // nothing to open
        // The old BPT is made inactive only after its replacement was added, so a failed add
        // leaves it active.
        if (applied && existingBpt > 0)
            DeactivateBpt(existingBpt);
    }
    const CCubeCell* pRoot = m_pRequest->GetRootContainer();
    m_pRequest->ClearItems();
    m_pRequest->SetRootContainer(pRoot);
    // The item for an existing product was built from a cell of the lookup's list, so the list is
    // dropped only after the items are cleared.
    DropExisting();
    EndDialog(IDOK);
}

void CIEAddDlg::OnIECreateApply()
{
    // Set again on each Apply, since a refused product below switches the question off for a
    // following Quit.
    m_bPromptOnQuit = true;
    if (m_pGrid)
        m_pGrid->TransferCurrentCell();
    if (!m_pRequest)
        return;
    AdjustSubFixtureType();
    if (SeparateMerchTable()) {
        if (!IsUniqueKey()) {
            // Nothing to ask about on Quit: the typed product was refused.
            m_bPromptOnQuit = false;
            DropExisting();
            return;
        }
        SetNewMerchKey();
    }
    if (!m_pDoc || m_pRequest->GetCount() == 0)
        return;
    // Unlike OnOK, this makes no command and keeps no new cell; the dialog stays open, and the
    // grid is refilled from the fresh item.
    m_pDoc->RequestApply(*m_pRequest);
    AppendNextItem();
    if (m_pGrid)
        m_pGrid->PopulateGrid();
}

void CIEAddDlg::OnIECreateClear()
{
    if (!m_pRequest)
        return;
    AppendNextItem();
    if (m_pGrid)
        m_pGrid->PopulateGrid();
}

void CIEAddDlg::OnIECreateQuit()
{
    if (m_pGrid)
        m_pGrid->TransferCurrentCell();
    // HasEdits comes after the null test because it uses the request directly. If there are no
    // edits or the answer is No, nothing is applied.
    if (m_pDoc && m_pRequest && HasEdits() && AfxMessageBox(kApplyQuestion, MB_YESNO) == IDYES) {
        m_pDoc->RequestApply(*m_pRequest);
        const CCubeCell* pRoot = m_pRequest->GetRootContainer();
        m_pRequest->ClearItems();
        m_pRequest->SetRootContainer(pRoot);
    }
    if (m_bModal) {
        EndDialog(IDOK);
        return;
    }
    DropExisting();
    // A modeless dialog's request is its own.
    DestroyWindow();
    // The grid was a child of the destroyed window, so its pointer is cleared. The request is
    // deleted here as well, and a caller must not use its own pointer to it afterwards.
    m_pGrid = nullptr;
    delete m_pRequest;
    m_pRequest = nullptr;
}

void CIEAddDlg::OnIECreateFields()
{
    if (!m_pGridSet || !m_pGrid)
        return;
    // The fields offered: a database list's record and a BPT from the document's list of the
    // level, the others by the set's view type.
    CFldList* pFields = nullptr;
    HL_TYPE secondLevel = HL_NONE;
    if (m_pDoc && m_mode == IEADD_DBVIEW) {
        pFields = m_pDoc->FieldList(m_level, static_cast<DWORD>(m_level < HL_MERCH1 ? 0x800005 : 256));
    } else if (m_pDoc && m_mode == IEADD_BPT) {
        pFields = m_pDoc->FieldList(m_level, static_cast<DWORD>(0x4000003));
        secondLevel = HL_SECTION;
    }
    // The dialog edits a copy, so the set in use does not change while the user is choosing.
    CCfgDlg dialog(new CGridSet(*m_pGridSet), m_level, secondLevel, m_pGrid, this, pFields, 1, 0);
    if (dialog.DoModal() == IDOK) {
        CGridSet* pNew = dialog.GetGridSet();
        // The old set has to be told about its replacement before m_pGridSet is overwritten. The
        // grid then needs the new set's configuration before it is refilled.
        m_pGridSet->SetCopyAsOriginal(pNew);
        m_pGridSet = pNew;
        CGridCfg* pCfg = nullptr;
        m_pGridSet->GetGridCfg(m_level, pCfg);
        m_pGrid->SetCurrentCfg(pCfg);
        m_pGrid->PopulateGrid();
    } else if (CGridSet* pSet = dialog.GetGridSet()) {
        pSet->Discard();
    }
    if (m_pGrid->GetRows() > 0)
        m_pGrid->SetCurrentCell(1, 1);
}

void CIEAddDlg::OnClose()
{
    // Closing the window acts like Quit, so pending edits are asked about, and a modal dialog ends
    // with IDOK, not IDCANCEL.
    OnIECreateQuit();
}
