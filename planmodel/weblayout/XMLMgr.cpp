#include "XMLMgr.h"

#include "XMLLocData.h"

#include "CubeCell.h"
#include "DV.h"
#include "ModelServices.h"

#include "core/Time.h"

#include <xercesc/util/PlatformUtils.hpp>

#include <ctime>

namespace {

const WORD kIdField = 1;
const WORD kNameField = 29;
const WORD kUserIdField = 67;
const WORD kPlanogramKindField = 903;

long CellId(const CCubeCell& cell)
{
    CDV value;
    long id = 0;
    if (cell.GetValue(kIdField, &value) && !value.IsNull())
        value.GetNum(&id);
    return id;
}

CString CellText(const CCubeCell& cell, WORD field)
{
    CDV value;
    if (!cell.GetValue(field, &value) || value.IsNull())
        return CString();
    return value.GetText();
}

// The date as month/day/year in local time; empty when it cannot be converted, and for a time
// of zero (no date), which would otherwise show as the first day of 1970.
CString PageDate(const CTime& time)
{
    const std::time_t seconds = time.GetTime();
    if (seconds == 0)
        return CString();
    std::tm local{};
    char buffer[128];
    if (!localtime_r(&seconds, &local) || !std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &local))
        return CString();
    return CString(buffer);
}

}  // namespace

bool CXMLMgr::m_bEnabled = false;
CXMLMgr* CXMLMgr::m_pXMLMgr = nullptr;

CXMLMgr::~CXMLMgr() = default;

bool CXMLMgr::Initialize()
{
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException&) {
        return false;
    }
    m_bEnabled = true;
    return true;
}

void CXMLMgr::Terminate()
{
    delete m_pXMLMgr;
    m_pXMLMgr = nullptr;
    if (m_bEnabled)
        xercesc::XMLPlatformUtils::Terminate();
    m_bEnabled = false;
}

CXMLMgr* CXMLMgr::GetXMLMgr()
{
    if (!m_pXMLMgr && m_bEnabled)
        m_pXMLMgr = new CXMLMgr;
    return m_pXMLMgr;
}

void CXMLMgr::StartBuildXML(HL_TYPE level, long locationId, long thirdId, const CString& viewName,
                            unsigned printOption)
{
    m_currentLevel = level;
    m_currentId = locationId;
    m_thirdId = thirdId;
    m_viewName = viewName;
    m_printOption = printOption;
}

void CXMLMgr::SetFileType(const CString& type)
{
    m_fileType = type;
    m_fileType.MakeLower();
}

CXMLLocData* CXMLMgr::GetLocDataObject(HL_TYPE level, long id)
{
    if (level > HL_SECTION)
        return nullptr;
    auto& slot = m_locData[{level, id}];
    if (!slot)
        slot = std::make_unique<CXMLLocData>(level, id);
    return slot.get();
}

bool CXMLMgr::IsLocked(HL_TYPE level, long id)
{
    CXMLLocData* object = GetLocDataObject(level, id);
    return !object || object->IsLocked();
}

void CXMLMgr::Lock(HL_TYPE level, long id)
{
    if (CXMLLocData* object = GetLocDataObject(level, id))
        object->SetLocked(true);
}

bool CXMLMgr::IsLocked(const CCubeCell* pCell)
{
    return !pCell || IsLocked(pCell->GetHierarchyLevel(), CellId(*pCell));
}

void CXMLMgr::Lock(const CCubeCell* pCell)
{
    if (pCell)
        Lock(pCell->GetHierarchyLevel(), CellId(*pCell));
}

bool CXMLMgr::AddPoint(const CCubeCell* pCell, const CPoint& point)
{
    if (m_bLocked || !pCell || pCell->GetHierarchyLevel() > HL_SECTION)
        return false;
    const long id = CellId(*pCell);
    if (IsLocked(pCell))
        return false;
    CXMLLocData* object = GetLocDataObject(pCell->GetHierarchyLevel(), id);
    if (!object)
        return false;
    if (!object->HasAttributes())
        InitLocObject(*object, pCell);
    object->AddPoint(point);
    return true;
}

bool CXMLMgr::InitLocObject(CXMLLocData& object, const CCubeCell* pCell)
{
    if (!pCell)
        return false;
    object.SetAttribute("Level", static_cast<int>(pCell->GetHierarchyLevel()));
    object.SetAttribute("LocId", static_cast<int>(CellId(*pCell)));
    object.SetAttribute("Name", CellText(*pCell, kNameField));
    const CString kind = CellText(*pCell, kPlanogramKindField);
    object.SetAttribute("UserId", CellText(*pCell, kUserIdField));
    if (kind == "M") {
        // The version and dates of the planogram's assignment to the page's section.
        CModelServices* pServices = CModelServices::FromApp();
        const CPlanogramAssignment assignment =
            pServices ? pServices->GetPlanogramAssignment(m_currentId, CellId(*pCell)) : CPlanogramAssignment();
        if (assignment.masterId > 0) {
            object.SetAttribute("VersionId", static_cast<int>(assignment.version));
            object.SetAttribute("ActiveDate", PageDate(assignment.actualDate));
            object.SetAttribute("EndDate",
                                assignment.endDate.GetTime() == 0 ? CString("Null") : PageDate(assignment.endDate));
        }
        object.SetAttribute("FileFormat", m_fileType);
    }
    const CString folder = m_currentLevel < pCell->GetHierarchyLevel() ? "./" + object.GetFileTitle() + "/" : CString();
    object.SetAttribute("HRef", folder + "index" + ".html");
    object.SetAttribute("ImgSrc", folder + object.GetFileTitle() + "." + m_fileType);
    return true;
}

void CXMLMgr::Reset()
{
    m_locData.clear();
}
