// The position page and its three-dimensional sample.
#include "layoutdlgs/PositionPage.h"

#include "CubeCell.h"
#include "FieldIdConv.h"
#include "ModelServices.h"
#include "Request.h"

#include "MBounding.h"
#include "PObject.h"
#include "VAttributes.h"
#include "VViewport.h"

namespace {

// Child window id of the sample, which the page creates in code rather than from its template.
const int kSampleId = 150;

// Field id at the cell's own level, or 0 without a cell; callers that may meet a missing field
// test for 0.
WORD SampleField(const CCubeCell* pCell, int appField)
{
    return pCell ? CFieldIdConv::AppField2MapField(appField, pCell->GetHierarchyLevel(), 0) : 0;
}

}  // namespace

// Sample ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSample3d, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSample3d::CSample3d() : m_pRequest(std::make_unique<CRequest>(CModelServices::GlobalDocument())) {}

// The viewport goes first, while the sample cell and the container it was given still exist; the
// request that holds the sample cell is a member and is destroyed after this body. The window is
// destroyed here so that its last messages still reach this class.
CSample3d::~CSample3d()
{
    m_pViewport.reset();
    if (::IsWindow(GetSafeHwnd()))
        DestroyWindow();
}

int CSample3d::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

// Builds the sample from scratch: a private request makes a copy of the cell, the copy gets the
// values needed to draw it, and a new viewport shows it inside its container. A null cell leaves
// the sample empty, and the other methods then do nothing. The window must exist, because its
// client area sets the drawing page.
void CSample3d::SetCubeCell(const CCubeCell* pCell)
{
    // Dropped before ClearItems, because the viewport was given the sample cell that belongs to
    // the request's item.
    m_pViewport.reset();
    m_pRequest->ClearItems();
    m_pSampleCell = nullptr;
    m_pContainer = nullptr;
    m_nItem = -1;
    if (!pCell)
        return;
    m_nItem = m_pRequest->AppendChangeItem(pCell);
    CDV colour;
    // Written to the copy as a new value although it is unchanged, because the copy holds nothing
    // that was not set on it.
    if (const WORD field = SampleField(pCell, 13); field && pCell->GetValue(field, &colour) && !colour.IsNull())
        m_pRequest->SetNewValue(m_nItem, field, &colour);
    m_pSampleCell = m_pRequest->GetNewCell(m_nItem);
    // Null when the parent is not a cube cell; the sample is then drawn alone, and the steps for
    // the container below are skipped.
    m_pContainer = dynamic_cast<const CCubeCell*>(pCell->GetParent());
    if (!m_pSampleCell)
        return;
    // The item's copy holds only the values changed on it and stands outside the cell tree: it
    // takes the measures, place and angles the cell is drawn with, and its shape is placed in
    // the container's, so that the view engine draws it where the cell stands (deleting the
    // copy takes its shape out again).
    // The cell's own values, as its shape reads them (the shape may not have taken a value
    // written into the cell since it was last refreshed).
    for (int appField = PObject::posX; appField <= PObject::rotZ; ++appField) {
        // Two numberings meet in this loop: GetNumberValue takes the application field number,
        // while SetNewValue needs the field id of the cell's level. Fields the level lacks, or
        // that give no number, are skipped.
        const WORD field = SampleField(pCell, appField);
        double number = 0;
        if (!field || !pCell->GetNumberValue(static_cast<WORD>(appField), number))
            continue;
        CDV value(DV_DOUBLE);
        value.SetNum(number);
        m_pRequest->SetNewValue(m_nItem, field, &value);
    }
    const_cast<CCubeCell*>(m_pSampleCell)->SetPObjectParent(const_cast<CCubeCell*>(m_pContainer));

    m_pViewport = std::make_unique<VViewport>();
    m_pViewport->SetCameraYaw(0);
    // The camera pitch is 0 for levels from HL_SECTION up in the enumeration and 90 for those
    // before it.
    m_pViewport->SetCameraPitch(m_pSampleCell->GetHierarchyLevel() >= HL_SECTION ? 0.0f : 90.0f);
    m_pViewport->SetCameraRoll(0);
    m_pViewport->SetDefaultFlag(VSA_OUTLINE, 1);
    m_pViewport->SetDefaultFlag(VSA_IMAGE, 0);
    m_pViewport->SetDefaultFlag(VSA_PARTIAL, 1);
    // General settings for the viewport; those for the two objects further down must come later,
    // as they override some of these.
    m_pViewport->SetAllFlags(VSA_PICKABLE, 0);
    m_pViewport->SetAllFlags(VSA_PARTIAL, 1);
    m_pViewport->SetAllFlags(VSA_LABEL, 1);
    m_pViewport->SetAllFlags(VSA_OUTLINE, 1);
    if (m_pContainer)
        m_pViewport->AddObject(*m_pContainer);
    m_pViewport->AddObject(*m_pSampleCell);
    m_pViewport->SetBackboard(0);
    // In the end the container is outlined and not partial, while the sample is partial and not
    // outlined, which sets the two apart in the picture.
    if (m_pContainer) {
        m_pViewport->SetRootObject(*m_pContainer);
        m_pViewport->SetFlag(m_pContainer, VSA_OUTLINE, 1);
    }
    m_pViewport->SetFlag(m_pSampleCell, VSA_PARTIAL, 1);
    m_pViewport->SetFlag(m_pSampleCell, VSA_OUTLINE, 0);
    if (m_pContainer)
        m_pViewport->SetFlag(m_pContainer, VSA_PARTIAL, 0);
    m_pRequest->SetRootContainer(m_pContainer);

    CRect client;
    GetClientRect(&client);
    // A tenth of the height is left free on all four sides: a client area 200 high gets a margin
    // of 20.
    const int margin = static_cast<int>(static_cast<float>(client.Height()) * 0.1f);
    m_page = client;
    m_page.DeflateRect(margin, margin);
    // Both objects are brought up to date before the zoom, which measures the sample's bounding
    // rectangle.
    m_pViewport->UpdateObject(*m_pSampleCell);
    if (m_pContainer)
        m_pViewport->UpdateObject(*m_pContainer);
    m_pViewport->SetPage(m_page);
    ZoomOnCubeCell();
}

// Changes one angle of the sample's copy without drawing it; callers follow with Redraw. It writes
// to the sample's own request, so turning the picture does not touch the planner's change item,
// which GetChanges fills.
void CSample3d::SetAngle(int appField, long angle)
{
    if (m_nItem < 0 || !m_pSampleCell)
        return;
    CDV value(DV_LONG);
    value.SetNum(angle);
    const WORD field = SampleField(m_pSampleCell, appField);
    m_pRequest->SetNewValue(m_nItem, field, &value);
    // Passes the new value on to the cell's shape, which would otherwise still be drawn at the old
    // angle.
    const_cast<CCubeCell*>(m_pSampleCell)->UpdatePObject(field);
}

// Updates the viewport's object first, then sets the page again and zooms, because a turned object
// has a different bounding rectangle.
void CSample3d::Redraw()
{
    if (!m_pViewport || !m_pSampleCell)
        return;
    m_pViewport->UpdateObject(*m_pSampleCell);
    m_pViewport->SetPage(m_page);
    ZoomOnCubeCell();
}

void CSample3d::SetObjectOrientation(long angle)
{
    SetAngle(21, angle);
    Redraw();
}

void CSample3d::SetObjectRotation(long angle)
{
    SetAngle(22, angle);
    Redraw();
}

void CSample3d::SetObjectSlope(long angle)
{
    SetAngle(20, angle);
    Redraw();
}

// Sets the three angles before a single Redraw, so the sample does not pass through half-reset
// positions on the screen.
void CSample3d::ResetObjectPos(long orientation, long rotation, long slope)
{
    SetAngle(21, orientation);
    SetAngle(22, rotation);
    SetAngle(20, slope);
    Redraw();
}

// Converts the sample's bounding rectangle to window coordinates and fits it into the page, so the
// object fills the view at any angle. UpdateWindow then paints at once instead of waiting for the
// message queue.
void CSample3d::ZoomOnCubeCell()
{
    if (!m_pViewport || !m_pSampleCell)
        return;
    const CRect window = m_pViewport->Converter().Convert(m_pViewport->GetBoundingRect(*m_pSampleCell));
    m_pViewport->ZoomToRect(window, m_page);
    if (::IsWindow(GetSafeHwnd())) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CSample3d::OnPaint()
{
    // Created before the early return on purpose: it validates the window's update region, without
    // which Windows would keep sending paint messages.
    CPaintDC dc(this);
    if (!m_pViewport)
        return;
    m_pViewport->GetDC() = &dc;
    m_pViewport->SetUserClipping(0);
    m_pViewport->SetClipping(0);
    m_pViewport->SetPartialRedraw(1);
    m_pViewport->Render();
    // The device context is a local object, so the viewport must let go of it before this method
    // ends.
    m_pViewport->GetDC() = nullptr;
}

// Paints the background white and returns TRUE, which tells Windows that the erasing is done.
BOOL CSample3d::OnEraseBkgnd(CDC* pDC)
{
    CRect box;
    pDC->GetClipBox(&box);
    pDC->FillSolidRect(&box, RGB(255, 255, 255));
    return TRUE;
}

// Position page -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPositionPage, CFormatPage)
    ON_EN_KILLFOCUS(322, OnKillfocusOrientation)
    ON_EN_KILLFOCUS(119, OnKillfocusRotation)
    ON_EN_KILLFOCUS(323, OnKillfocusSlope)
    ON_BN_CLICKED(357, OnOrient)
    ON_BN_CLICKED(365, OnRotate)
    ON_BN_CLICKED(203, OnPitch)
    ON_BN_CLICKED(341, OnResetButton)
END_MESSAGE_MAP()

CPositionPage::CPositionPage(const CCubeCell* pCell) : CFormatPage(IDD, pCell) {}

CPositionPage::~CPositionPage() = default;

// The initial angles are kept beside the edited ones for OnReset.
int CPositionPage::InitializeData()
{
    // The remainder of a truncating division keeps the sign: -90 stays -90, 450 is 90.
    m_lOrientation = m_lInitialOrientation = ReadNumber(21) % 360;
    m_lRotation = m_lInitialRotation = ReadNumber(22) % 360;
    m_lSlope = m_lInitialSlope = ReadNumber(20) % 360;
    return 1;
}

void CPositionPage::DoDataExchange(CDataExchange* pDX)
{
    CFormatPage::DoDataExchange(pDX);
    DDX_Control(pDX, 322, m_editOrientation);
    DDX_Control(pDX, 119, m_editRotation);
    DDX_Control(pDX, 323, m_editSlope);
    DDX_Text(pDX, 322, m_lOrientation);
    DDX_Text(pDX, 119, m_lRotation);
    DDX_Text(pDX, 323, m_lSlope);
}

void CPositionPage::LoadButtons()
{
    m_btnOrient.AutoLoad(357, this);
    m_btnRotate.AutoLoad(365, this);
    m_btnPitch.AutoLoad(203, this);
    m_btnReset.AutoLoad(341, this);
}

// Creates the sample inside the frame control 324 and then closes the angles that the fixture type
// does not allow.
BOOL CPositionPage::OnInitDialog()
{
    CFormatPage::OnInitDialog();
    LoadButtons();
    CRect box;
    if (CWnd* pBox = GetDlgItem(324)) {
        pBox->GetWindowRect(&box);
        ScreenToClient(&box);
    }
    // Moves the area inside the frame, with more room at the top: a frame from (10,10) to
    // (210,160) gives a sample from (18,25) to (206,155).
    box.left += 8;
    box.top += 15;
    box.right -= 4;
    box.bottom -= 5;
    m_pSample = std::make_unique<CSample3d>();
    // The cell is set after the window has been created, because SetCubeCell measures the client
    // area.
    if (m_pSample->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, box, this, kSampleId))
        m_pSample->SetCubeCell(m_pCell);
    const HL_TYPE level = Level();
    if (level == HL_FIXTURE || level == HL_SUBFIXTURE) {
        const long type = ReadNumber(25);
        // Type 3 locks rotation; types 4 and 6 lock orientation and rotation. Each locked edit has
        // its turn button disabled as well, since the button would change the same angle. Slope
        // stays open.
        if (type == 3) {
            SetReadOnly(119, true);
            Enable(365, false);
        } else if (type == 4 || type == 6) {
            SetReadOnly(322, true);
            SetReadOnly(119, true);
            Enable(357, false);
            Enable(365, false);
        }
    }
    return TRUE;
}

// Brings the typed text into the members first, so a handler can use them when this returns true.
// It is false if an entry is not a valid number or the edit was not typed in, which spares a
// redraw when focus merely passes through.
bool CPositionPage::EditModified(int id)
{
    if (!UpdateData(TRUE))
        return false;
    CWnd* pEdit = GetDlgItem(id);
    return pEdit && pEdit->SendMessage(EM_GETMODIFY) != 0;
}

void CPositionPage::OnKillfocusOrientation()
{
    if (EditModified(322) && m_pSample)
        m_pSample->SetObjectOrientation(m_lOrientation);
}

void CPositionPage::OnKillfocusRotation()
{
    if (EditModified(119) && m_pSample)
        m_pSample->SetObjectRotation(m_lRotation);
}

void CPositionPage::OnKillfocusSlope()
{
    if (EditModified(323) && m_pSample)
        m_pSample->SetObjectSlope(m_lSlope);
}

// Integer division cuts toward zero, so angles fall back to the quarter turn nearer 0: 135 gives
// 90, -135 gives -90 and 89 gives 0.
long CPositionPage::NormalizeAngle(long angle)
{
    return (angle / 90) * 90;
}

// Steps through 0, 90, 180, -90 and back to 0, so three quarters is written as -90 and not 270. An
// angle between quarters is cut first: 45 becomes 0 and then 90.
long CPositionPage::QuarterTurn(long angle)
{
    const long a = NormalizeAngle(angle);
    return a == 180 ? -90 : a + 90;
}

// Sets the member, shows it in the edit and turns the sample, without needing the edit to lose
// focus. OnRotate and OnPitch do the same for their angles.
void CPositionPage::OnOrient()
{
    m_lOrientation = QuarterTurn(m_lOrientation);
    UpdateData(FALSE);
    if (m_pSample)
        m_pSample->SetObjectOrientation(m_lOrientation);
}

void CPositionPage::OnRotate()
{
    m_lRotation = QuarterTurn(m_lRotation);
    UpdateData(FALSE);
    if (m_pSample)
        m_pSample->SetObjectRotation(m_lRotation);
}

void CPositionPage::OnPitch()
{
    m_lSlope = QuarterTurn(m_lSlope);
    UpdateData(FALSE);
    if (m_pSample)
        m_pSample->SetObjectSlope(m_lSlope);
}

void CPositionPage::OnResetButton()
{
    OnReset();
}

void CPositionPage::OnReset()
{
    m_lOrientation = m_lInitialOrientation;
    m_lRotation = m_lInitialRotation;
    m_lSlope = m_lInitialSlope;
    // UpdateData needs the dialog's window, and this method can be called on a page that has none
    // yet; the members are reset either way.
    if (::IsWindow(GetSafeHwnd()))
        UpdateData(FALSE);
    if (m_pSample)
        m_pSample->ResetObjectPos(m_lOrientation, m_lRotation, m_lSlope);
}

// Compares the angles with the request's old values, not with the initial ones kept for OnReset.
// Fields 21, 22 and 20 are the ones the sample turns by.
int CPositionPage::GetChanges(CRequest& request, int item)
{
    int changed = ApplyLongChange(request, item, 21, m_lOrientation, Level());
    changed |= ApplyLongChange(request, item, 22, m_lRotation, Level());
    changed |= ApplyLongChange(request, item, 20, m_lSlope, Level());
    return changed;
}
