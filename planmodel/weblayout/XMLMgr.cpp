/*
 * Collects the locations drawn on one page of the web layout and writes them as an XML document
 * below a root folder. StartBuildXML sets the page state the other methods read, AddPoint gathers
 * image-map points for each location, and SaveAndReset writes the page and empties the collection
 * for the next one. For section pages CopyPlanogramXML keeps a snapshot per planogram view, and
 * the page is built from these copies. Initialize must succeed before GetXMLMgr hands out the
 * single manager, because the DOM code needs the Xerces runtime; Terminate ends both. Messages and
 * batch entries come through the registered CWebDistributionLink, and without one errors are
 * dropped.
 */
#include "XMLMgr.h"

#include "WebDistributionLink.h"
#include "XMLLocData.h"

#include "CubeCell.h"
#include "CubeDoc.h"
#include "DV.h"
#include "ModelServices.h"

#include "core/Time.h"

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufFormatTarget.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

const WORD kIdField = 1;
const WORD kNameField = 29;
const WORD kUserIdField = 67;
const WORD kPlanogramKindField = 903;

// Gives 0 when the cell has no id value, so callers cannot tell a missing id from a real 0.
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
    // localtime_r fills the caller's own structure, where localtime would share a static one
    // between threads. A strftime result of 0 means that nothing usable was written.
    if (!localtime_r(&seconds, &local) || !std::strftime(buffer, sizeof buffer, "%m/%d/%Y", &local))
        return CString();
    return CString(buffer);
}

}  // namespace

namespace {

// Texts reach the DOM transcoded from UTF-8, whatever the C library's locale.
class WebXmlText {
public:
    explicit WebXmlText(const CString& text)
        : m_text(reinterpret_cast<const XMLByte*>(text.GetString()), static_cast<XMLSize_t>(text.GetLength()), "UTF-8")
    {
    }
    // The returned pointer belongs to this object. A temporary lives until the end of the full
    // expression, which is long enough for a DOM call that copies the text, but the pointer must
    // not be stored beyond it.
    operator const XMLCh*() const { return m_text.str(); }

private:
    xercesc::TranscodeFromStr m_text;
};

CString WebUtf8(const XMLCh* text)
{
    if (!text)
        return CString();
    xercesc::TranscodeToStr bytes(text, "UTF-8");
    // The text is copied here because the transcoded bytes go away with the local object.
    return CString(reinterpret_cast<const char*>(bytes.str()));
}

void SetXmlAttribute(xercesc::DOMElement* element, const CString& name, const CString& value)
{
    element->setAttribute(WebXmlText(name), WebXmlText(value));
}

xercesc::DOMElement* AppendPageElement(xercesc::DOMDocument* document, xercesc::DOMNode* parent, const char* name)
{
    xercesc::DOMElement* element = document->createElement(WebXmlText(name));
    parent->appendChild(element);
    return element;
}

CString WebLevelText(long level)
{
    CString text;
    text.Format("%ld", level);
    return text;
}

// The message text serves as a printf format and gets a single string argument, so a table entry
// may hold at most one %s. Without a link or a text the insert itself is returned, and the report
// still names the path or the cause.
CString WebMessage(UINT id, const CString& insert)
{
    CWebDistributionLink* link = CWebDistributionLink::Get();
    CString format = link ? link->MessageText(id) : CString();
    if (format.IsEmpty())
        return insert;
    CString text;
    text.Format(format.GetString(), insert.GetString());
    return text;
}

void ReportWebError(const CString& text)
{
    if (CWebDistributionLink* link = CWebDistributionLink::Get())
        link->ReportError(text);
}

CString WebSlashes(CString path)
{
    path.Replace('\\', '/');
    return path;
}

// The document serialised as the pretty-printed UTF-8 text of the writer.
bool SerialisePage(xercesc::DOMImplementation* implementation, xercesc::DOMDocument* document, CString& text)
{
    auto* ls = static_cast<xercesc::DOMImplementationLS*>(implementation);
    xercesc::DOMLSSerializer* writer = ls->createLSSerializer();
    xercesc::DOMConfiguration* config = writer->getDomConfig();
    // Pretty printing is optional for a DOM implementation, so it is asked for before it is set; a
    // serialiser without it still writes the page, just without the layout.
    if (config->canSetParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true))
        config->setParameter(xercesc::XMLUni::fgDOMWRTFormatPrettyPrint, true);
    xercesc::MemBufFormatTarget target(1023);
    xercesc::DOMLSOutput* output = ls->createLSOutput();
    output->setByteStream(&target);
    output->setEncoding(WebXmlText("UTF-8"));
    const bool written = writer->write(document, output);
    // The buffer is copied with its explicit length while the target is still alive. When writing
    // fails, text keeps what the caller passed in.
    if (written)
        text = CString(reinterpret_cast<const char*>(target.getRawBuffer()), static_cast<int>(target.getLen()));
    // Output and writer come from Xerces factory methods and are given back with release, on
    // failure as well; the smart pointer below covers documents alone.
    output->release();
    writer->release();
    return written;
}

// A DOM document is freed through its own release, so a plain delete, the default of unique_ptr,
// would not fit.
struct PageDocumentRelease {
    void operator()(xercesc::DOMDocument* document) const { document->release(); }
};
using PageDocumentPtr = std::unique_ptr<xercesc::DOMDocument, PageDocumentRelease>;

}  // namespace

bool CXMLMgr::m_bEnabled = false;
CXMLMgr* CXMLMgr::m_pXMLMgr = nullptr;
CString CXMLMgr::m_szApexDirectory;

namespace {
// The link is borrowed: Register stores the pointer without taking ownership, and passing null
// unregisters it.
CWebDistributionLink* s_pWebLink = nullptr;
}

CWebDistributionLink* CWebDistributionLink::Get() { return s_pWebLink; }
void CWebDistributionLink::Register(CWebDistributionLink* pLink) { s_pWebLink = pLink; }

CXMLMgr::~CXMLMgr()
{
    Reset();
    ResetPlanograms();
}

// Without success here m_bEnabled stays as it was and GetXMLMgr creates no manager. The transcoded
// message is allocated by Xerces and has to go back through XMLString::release.
bool CXMLMgr::Initialize()
{
    try {
        xercesc::XMLPlatformUtils::Initialize();
    } catch (const xercesc::XMLException& e) {
        char* message = xercesc::XMLString::transcode(e.getMessage());
        ReportWebError(WebMessage(10028, message ? message : ""));
        xercesc::XMLString::release(&message);
        return false;
    }
    m_bEnabled = true;
    return true;
}

void CXMLMgr::Terminate()
{
    // The manager goes first, while the runtime is still up. The flag then guards the runtime's
    // own shutdown, so a call after a failed Initialize, or a second call, does no harm.
    delete m_pXMLMgr;
    m_pXMLMgr = nullptr;
    if (m_bEnabled)
        xercesc::XMLPlatformUtils::Terminate();
    m_bEnabled = false;
}

CXMLMgr* CXMLMgr::GetXMLMgr()
{
    // Created on first use. The result is null before Initialize and after Terminate, so callers
    // have to test it.
    if (!m_pXMLMgr && m_bEnabled)
        m_pXMLMgr = new CXMLMgr;
    return m_pXMLMgr;
}

void CXMLMgr::SetApexDirectory(const CString& folder)
{
    m_szApexDirectory = WebSlashes(folder);
}

// With the root "/web", the sub-directory "a\lv6_12" and the file "lv6_12.xml" the page goes to
// "/web/a/lv6_12/lv6_12.xml". The folder is not created here and must exist already.
bool CXMLMgr::SaveXMLToFile(const CString& subDirectory, const CString& fileName, const CString& text)
{
    CString path = m_szApexDirectory;
    if (!subDirectory.IsEmpty())
        path += "/" + WebSlashes(subDirectory);
    path += "/" + fileName;
    // Written beside the page and renamed over it: a reader never sees half a page.
    CString temporary;
    // The process id keeps two processes that write the same page from sharing one temporary file.
    // It lies in the page's own folder, so the rename stays within one file system.
    temporary.Format("%s.%d.tmp", path.GetString(), static_cast<int>(::getpid()));
    std::ofstream file(temporary.GetString(), std::ios::binary | std::ios::trunc);
    if (!file)
        return false;
    file.write(text.GetString(), text.GetLength());
    file.close();
    std::error_code error;
    // The stream is tested after close, because buffered data may fail to reach the disk only
    // then. If it failed, the rename is skipped and the earlier page stays; otherwise the comma
    // expression renames and then tests the error code.
    if (!file || (std::filesystem::rename(temporary.GetString(), path.GetString(), error), error)) {
        std::filesystem::remove(temporary.GetString(), error);
        ReportWebError(WebMessage(10026, path));
    }
    return true;
}

// Begins a page. The members are set before InitLocObject runs, since it reads the current level
// and id to build links and to find the assignment. SetFileType has to come earlier still, because
// the picture names take their extension from it. The page's own object is entered in the
// collection along with the children.
void CXMLMgr::StartBuildXML(HL_TYPE level, long locationId, long thirdId, const CString& viewName,
                            unsigned printOption)
{
    m_currentLevel = level;
    m_currentId = locationId;
    m_thirdId = thirdId;
    m_viewName = viewName;
    m_printOption = printOption;
    if (CXMLLocData* object = GetLocDataObject(level, locationId))
        InitLocObject(*object, level, locationId);
}

void CXMLMgr::SetFileType(const CString& type)
{
    m_fileType = type;
    m_fileType.MakeLower();
}

void CXMLMgr::SetParentSubDirectory(const CString& folder)
{
    m_parentSubDirectory = WebSlashes(folder);
}

CString CXMLMgr::GetFullPath() const
{
    CString path = m_szApexDirectory;
    if (m_parentSubDirectory.IsEmpty())
        return path;
    // Adds the separator when the root does not already end in one, so "/web" and "/web/" both
    // give "/web/a" for the parent folder "a".
    if (path.IsEmpty() || path[path.GetLength() - 1] != '/')
        path += "/";
    return path + m_parentSubDirectory;
}

CString CXMLMgr::GetFileTitle() const { return GetFileTitle(m_currentLevel, m_currentId); }

CString CXMLMgr::GetFileTitle(HL_TYPE level, long id)
{
    CString title;
    title.Format("lv%d_%ld", static_cast<int>(level), id);
    return title;
}

// A section page has one picture per planogram view, so the name carries a version: the number of
// copies already kept. For planogram 55 the first view is "lv7_55_v0", and after CopyPlanogramXML
// the next is "lv7_55_v1". Other pages use their plain title.
CString CXMLMgr::GetFileTitleImage() const
{
    if (m_currentLevel != HL_SECTION)
        return GetFileTitle();
    CString title;
    title.Format("lv%d_%ld_v%u", 7, m_thirdId, GetPlanogramVersion(m_currentLevel, m_currentId, m_thirdId));
    return title;
}

unsigned CXMLMgr::GetPlanogramVersion(HL_TYPE level, long sectionId, long planogramId) const
{
    if (level != HL_SECTION)
        return 0;
    auto found = m_planograms.find(sectionId);
    if (found == m_planograms.end())
        return 0;
    unsigned count = 0;
    for (const auto& copy : found->second)
        count += copy->GetId() == planogramId ? 1 : 0;
    return count;
}

// Recovers an ancestor's id from the folder names of the parent path. In "lv4_9_77/lv5_31" level 5
// gives 31. At level 4 the name has two numbers and the second is the id, so "9_" is skipped and
// 77 results. The result is 0 when the marker or the second number is missing.
long CXMLMgr::ExtractLocIdFromParentSubDir(int level) const
{
    CString marker;
    marker.Format("lv%d_", level);
    const int at = m_parentSubDirectory.Find(marker);
    if (at < 0)
        return 0;
    CString rest = m_parentSubDirectory.Mid(at + marker.GetLength());
    if (level == 4) {
        const int underscore = rest.Find('_');
        if (underscore < 0)
            return 0;
        rest = rest.Mid(underscore + 1);
    }
    // Reading stops at the first character that is not a digit, normally the next slash, so the
    // rest of the path does not matter.
    long id = 0;
    for (int i = 0; i < rest.GetLength() && std::isdigit(static_cast<unsigned char>(rest[i])); ++i)
        id = id * 10 + (rest[i] - '0');
    return id;
}

// Finds or creates the object, so even a question such as IsLocked leaves an entry in the
// collection, and GetXML lists what it finds there. Null comes back for levels beyond HL_SECTION
// alone. The map owns the object; the pointer is valid until Reset.
CXMLLocData* CXMLMgr::GetLocDataObject(HL_TYPE level, long id)
{
    if (level > HL_SECTION)
        return nullptr;
    auto& slot = m_locData[{level, id}];
    if (!slot)
        slot = std::make_unique<CXMLLocData>(level, id);
    return slot.get();
}

const CCubeCell* CXMLMgr::GetCubeCell(HL_TYPE level, long id) const
{
    CCubeDoc* pDoc = CModelServices::GlobalDocument();
    if (!pDoc)
        return nullptr;
    CString key;
    key.Format("%ld", id);
    return pDoc->GetCell(level, 2, key, 1);
}

bool CXMLMgr::IsLocked(HL_TYPE level, long id)
{
    CXMLLocData* object = GetLocDataObject(level, id);
    // A location that can have no object counts as locked, so callers leave it alone without a
    // separate null test.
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

// Adds an outline point unless the manager, the location or its level forbids it. The first
// accepted point of a location without attributes also fills them in from the cell, so later
// points need no further lookups. Two points end up as a rectangle, any other number as a polygon.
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

// Fills the attributes a page shows for a location. They go through SetAttribute, so a locked
// object stays unchanged even though the result is true. False means there was no cell to read.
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
        // Without an assignment the version and both dates are left out altogether. With one, an
        // end date of zero is written as the word "Null", while an active date of zero gives an
        // empty text.
        if (assignment.masterId > 0) {
            object.SetAttribute("VersionId", static_cast<int>(assignment.version));
            object.SetAttribute("ActiveDate", PageDate(assignment.actualDate));
            object.SetAttribute("EndDate",
                                assignment.endDate.GetTime() == 0 ? CString("Null") : PageDate(assignment.endDate));
        }
        object.SetAttribute("FileFormat", m_fileType);
    }
    // Links are relative to the page. On a level 6 page a level 7 location with id 42 gets
    // "./lv7_42/index.html" and, for file type png, "./lv7_42/lv7_42.png". The page's own object
    // is not deeper than the page, so it gets no folder. IsSectionPageLink relies on this form.
    const CString folder = m_currentLevel < pCell->GetHierarchyLevel() ? "./" + object.GetFileTitle() + "/" : CString();
    object.SetAttribute("HRef", folder + "index" + ".html");
    object.SetAttribute("ImgSrc", folder + object.GetFileTitle() + "." + m_fileType);
    return true;
}

// Fills in whichever of the two texts is still empty and leaves the other as passed. The cell is
// asked first, then the batch list, which is known just while a page is being saved or built.
void CXMLMgr::LocationTexts(HL_TYPE level, long id, const CCubeCell* pCell, CString& userId, CString& name) const
{
    if (!pCell)
        pCell = GetCubeCell(level, id);
    if (pCell) {
        if (userId.IsEmpty())
            userId = CellText(*pCell, kUserIdField);
        if (name.IsEmpty())
            name = CellText(*pCell, kNameField);
    }
    CWebDistributionLink* link = CWebDistributionLink::Get();
    if (!link || !m_pBatchList || (!userId.IsEmpty() && !name.IsEmpty()))
        return;
    for (POSITION pos = m_pBatchList->GetHeadPosition(); pos;) {
        CWebDistributionLink::BatchEntry entry;
        if (!link->ReadBatchEntry(m_pBatchList->GetNext(pos), entry) || entry.level != level || entry.id != id)
            continue;
        if (userId.IsEmpty())
            userId = entry.userId;
        if (name.IsEmpty())
            name = entry.name;
        // The first entry with this level and id decides, even when its own texts are empty.
        return;
    }
}

bool CXMLMgr::InitLocObject(CXMLLocData& object, HL_TYPE level, long id)
{
    return InitLocObject(object, GetCubeCell(level, id));
}

void CXMLMgr::Reset()
{
    m_locData.clear();
}

void CXMLMgr::ResetPlanograms()
{
    // The section keys stay with emptied lists, so a section that is found may still have no
    // copies; SavePlanogramXML tests for both.
    for (auto& [section, copies] : m_planograms)
        copies.clear();
}

// Ends the page that StartBuildXML began. Deeper pages than level 6 are written from the planogram
// copies, the others from the collected locations. Everything gathered is then dropped whether or
// not the page was written. The list belongs to the caller, so its pointer is not kept, and the
// report name counters run on.
void CXMLMgr::SaveAndReset(CObList& batchList, CObject* pLastItem)
{
    m_pBatchList = &batchList;
    if (m_currentLevel > 6)
        SavePlanogramXML();
    else
        SaveXMLToFile(batchList, pLastItem);
    m_pBatchList = nullptr;
    ResetPlanograms();
    Reset();
    m_reports.clear();
}

// Keeps a snapshot of the planogram as it stands for the view just drawn. Call it after
// SetImageSize and AddSegment, because later changes do not reach the copy.
bool CXMLMgr::CopyPlanogramXML()
{
    if (m_currentLevel != HL_SECTION)
        return false;
    CXMLLocData* planogram = GetLocDataObject(HL_SECTION, m_thirdId);
    if (!planogram)
        return false;
    planogram->SetViewName(m_viewName);
    planogram->SetPrintOption(m_printOption);
    planogram->SetSubDirectory(GetSubDirectory());
    const bool frozen = planogram->IsLocked();
    planogram->SetLocked(false);
    // The object is unlocked for this one attribute and then put back as it was. The name must be
    // built before the copy is stored, since the version counts stored copies and would otherwise
    // be one too high.
    planogram->SetAttribute("ImgSrc", GetFileTitleImage() + "." + m_fileType);
    planogram->SetLocked(frozen);
    auto& copies = m_planograms[m_currentId];
    if (copies.empty())
        copies.reserve(12);
    copies.push_back(std::make_unique<CXMLLocData>(*planogram));
    // The pictures belong to the view just copied; left in place they would show up again under
    // the next one.
    planogram->ClearSegments();
    return true;
}

// Gives every collected location the same picture size, locked ones included. An object without
// attributes has some afterwards, so AddPoint would no longer fill in the rest; the points
// therefore come first.
void CXMLMgr::SetImageSize(const CSize& size)
{
    for (auto& [key, object] : m_locData) {
        const bool frozen = object->IsLocked();
        object->SetLocked(false);
        object->SetAttribute("ImgHeight", static_cast<int>(size.cy));
        object->SetAttribute("ImgWidth", static_cast<int>(size.cx));
        object->SetLocked(frozen);
    }
}

void CXMLMgr::AddSegment(const CString& name, const CString& imageSource, const CSize& size)
{
    if (CXMLLocData* object = GetLocDataObject(m_currentLevel, m_thirdId))
        object->AddSegment(name, imageSource, size);
}

bool CXMLMgr::CopyReportName(HL_TYPE level, long id, CString name, CString link)
{
    // Reports are kept in the order of the calls, and a repeated name is listed again.
    m_reports[{level, id}].emplace_back(name, link);
    return true;
}

void CXMLMgr::GetNextRptName(CString& baseName)
{
    // A new name starts at zero, so "sales" becomes "sales1" and, on the next call with "sales",
    // "sales2". The counter is looked up before the number is appended, which keeps it tied to the
    // bare name.
    const int next = ++m_reportCounters[baseName];
    CString number;
    number.Format("%d", next);
    baseName += number;
}

void CXMLMgr::GetChildPlanograms(std::vector<long>& ids) const
{
    // Adds the id of each collected object, whatever its level, and keeps what ids already held.
    for (const auto& [key, object] : m_locData)
        ids.push_back(object->GetId());
}

// Tells whether the run also produces the given location below the current entry. The search
// covers the entries after it up to the first one on the same or a higher level. With the current
// entry on level 6 followed by 7/42, 7/43, 6/13 and 7/50, 7/43 is found but 7/50 is not. An entry
// also needs module type 0 to count.
int CXMLMgr::ExistInList(CObList& batchList, CObject* pCurrentItem, int level, long id) const
{
    CWebDistributionLink* link = CWebDistributionLink::Get();
    POSITION pos = pCurrentItem ? batchList.Find(pCurrentItem) : nullptr;
    if (!link || !pos)
        return 0;
    CWebDistributionLink::BatchEntry current;
    link->ReadBatchEntry(pCurrentItem, current);
    batchList.GetNext(pos);
    while (pos) {
        CWebDistributionLink::BatchEntry item;
        link->ReadBatchEntry(batchList.GetNext(pos), item);
        if (item.level == level && item.id == id && item.moduleType == 0)
            return 1;
        if (current.level >= item.level)
            return 0;
    }
    return 0;
}

namespace {

// The predecessors of a page from the level above its own down to the store: false when an
// ancestor's cell cannot be found.
template <class CellOf, class IdOf, class TextsOf>
bool AppendPredecessors(xercesc::DOMDocument* document, xercesc::DOMElement* layoutWindow, long pageLevel, const CellOf& cellOf,
                        const IdOf& idOf, const TextsOf& textsOf)
{
    xercesc::DOMElement* predecessors = AppendPageElement(document, layoutWindow, "Predecessors");
    // GetPrevLevel gives 0 at the top of the hierarchy, which ends the loop as well as the limit
    // of 4 does.
    for (long level = CXMLLocData::GetPrevLevel(pageLevel); level >= 4; level = CXMLLocData::GetPrevLevel(level)) {
        xercesc::DOMElement* predecessor = AppendPageElement(document, predecessors, "Predecessor");
        SetXmlAttribute(predecessor, "Level", WebLevelText(level));
        SetXmlAttribute(predecessor, "Type", CXMLLocData::GetPrevLevelName(pageLevel));
        const long id = idOf(static_cast<int>(level));
        const CCubeCell* cell = cellOf(static_cast<HL_TYPE>(level), id);
        if (!cell)
            return false;
        CString userId, name;
        textsOf(static_cast<HL_TYPE>(level), id, cell, userId, name);
        SetXmlAttribute(predecessor, "UserId", userId);
        SetXmlAttribute(predecessor, "Name", name);
        // The type is the name of the level above pageLevel, so pageLevel has to follow level at
        // each step; otherwise every predecessor would carry the same type.
        pageLevel = level;
    }
    return true;
}

// An empty page: the document element WebLayoutDistribution, no namespace, no document type.
PageDocumentPtr NewPageDocument(xercesc::DOMImplementation*& implementation, xercesc::DOMElement*& root)
{
    // The implementation is shared by Xerces and is not released here. The root belongs to the
    // document and is valid for as long as the returned pointer holds it.
    implementation = xercesc::DOMImplementationRegistry::getDOMImplementation(WebXmlText("Core"));
    if (!implementation)
        return nullptr;
    PageDocumentPtr document(implementation->createDocument(nullptr, WebXmlText("WebLayoutDistribution"), nullptr));
    root = document->getDocumentElement();
    return document;
}

// The Reports element of a page when the manager holds any report, with the location's own.
using ReportMap = std::map<std::pair<int, long>, std::list<std::pair<CString, CString>>>;
void AppendReports(xercesc::DOMDocument* document, xercesc::DOMElement* parent, const ReportMap& reports, int level,
                   long id)
{
    if (reports.empty())
        return;
    xercesc::DOMElement* list = AppendPageElement(document, parent, "Reports");
    auto found = reports.find({level, id});
    // The empty Reports element stays when other locations have reports but this one has none.
    if (found == reports.end())
        return;
    for (const auto& [name, href] : found->second) {
        xercesc::DOMElement* report = AppendPageElement(document, list, "Report");
        SetXmlAttribute(report, "Name", name);
        SetXmlAttribute(report, "HRef", href);
    }
}

// A null object or a missing attribute gives an empty text, so the page elements carry their full
// set of attributes either way.
CString PageAttributeOf(const CXMLLocData* object, const char* name)
{
    CString value;
    if (object)
        object->GetAttribute(name, value);
    return value;
}

}  // namespace

// Builds the text of a page from the collected locations: the page's own data, its predecessors,
// one CCell for each other location, and the reports. False leaves nothing to write, and the
// unfinished document is freed on return.
bool CXMLMgr::GetXML(CString& text, CObList& batchList, CObject* pCurrentItem)
{
    if (m_locData.empty())
        return false;
    // The run's entries name the locations whose cells give no texts.
    struct HeldList {
        CObList*& held;
        CObList* previous;
        // The destructor puts the former list back on each way out, so the caller's list is not
        // left behind and the one set by SaveAndReset survives this call.
        ~HeldList() { held = previous; }
    } heldList{m_pBatchList, m_pBatchList};
    m_pBatchList = &batchList;
    xercesc::DOMImplementation* implementation = nullptr;
    xercesc::DOMElement* root = nullptr;
    PageDocumentPtr document = NewPageDocument(implementation, root);
    if (!document)
        return false;
    CXMLLocData* own = GetLocDataObject(m_currentLevel, m_currentId);

    xercesc::DOMElement* layoutWindow = AppendPageElement(document.get(), root, "LayoutWindow");
    SetXmlAttribute(layoutWindow, "Level", WebLevelText(m_currentLevel));
    SetXmlAttribute(layoutWindow, "Type", own ? own->GetLevelName() : CString());
    SetXmlAttribute(layoutWindow, "LocId", WebLevelText(m_currentId));
    CString userId = PageAttributeOf(own, "UserId");
    CString name = PageAttributeOf(own, "Name");
    if (userId.IsEmpty() || name.IsEmpty())
        LocationTexts(m_currentLevel, m_currentId, nullptr, userId, name);
    SetXmlAttribute(layoutWindow, "UserId", userId);
    SetXmlAttribute(layoutWindow, "Name", name);
    for (const char* attribute : {"ImgSrc", "ImgHeight", "ImgWidth"})
        SetXmlAttribute(layoutWindow, attribute, PageAttributeOf(own, attribute));

    if (!AppendPredecessors(
            document.get(), layoutWindow, m_currentLevel,
            [this](HL_TYPE level, long id) { return GetCubeCell(level, id); },
            [this](int level) { return ExtractLocIdFromParentSubDir(level); },
            [this](HL_TYPE level, long id, const CCubeCell* cell, CString& userId, CString& name) {
                LocationTexts(level, id, cell, userId, name);
            }))
        return false;

    xercesc::DOMElement* child = AppendPageElement(document.get(), layoutWindow, "Child");
    SetXmlAttribute(child, "Level", WebLevelText(own ? own->GetNextLevel() : 0));
    SetXmlAttribute(child, "Type", own ? own->GetNextLevelName() : CString());

    CWebDistributionLink* link = CWebDistributionLink::Get();
    // Links of an earlier run are looked up just for status type 9, in a folder that already held
    // a run, on the page directly above level 7.
    const bool keepsEarlierLinks = link && link->GetDistributionType() == 9 && link->IsSameFolder() &&
                                   m_currentLevel == CXMLLocData::GetPrevLevel(7);
    for (const auto& [key, object] : m_locData) {
        // The page's own object is in the same collection and has been written above, so it must
        // not appear again as its own child.
        if (key == std::make_pair(static_cast<int>(m_currentLevel), m_currentId))
            continue;
        const int listed = ExistInList(batchList, pCurrentItem, object->GetLevel(), object->GetId());
        xercesc::DOMElement* cell = AppendPageElement(document.get(), child, "CCell");
        CXMLLocData::Pairs attributes;
        object->GetAttributes(attributes);
        for (const auto& [name, value] : attributes) {
            // A link is written as it is when the run also makes the child's page. Otherwise it
            // would lead nowhere, so the earlier run's link is used where one may be kept, and "#"
            // where not.
            if (name != "HRef" || listed == 1) {
                SetXmlAttribute(cell, name, value);
                continue;
            }
            CString previous;
            if (keepsEarlierLinks && ChildExistInPreviousLev6XML(m_currentId, object->GetId(), previous) == 1)
                SetXmlAttribute(cell, name, previous);
            else
                SetXmlAttribute(cell, name, "#");
        }
        SetXmlAttribute(cell, "Shape", object->GetShape());
        SetXmlAttribute(cell, "Coords", object->GetCoords());
    }

    AppendReports(document.get(), layoutWindow, m_reports, m_currentLevel, m_currentId);
    return SerialisePage(implementation, document.get(), text);
}

// Builds a section page from the view copies, grouped by planogram. The copies are borrowed and
// must outlive the call. The section's own texts come from its object or, where empty, from
// LocationTexts.
bool CXMLMgr::GetPlanogramXML(long sectionId, const std::vector<CXMLLocData*>& copies, CString& text)
{
    if (copies.empty())
        return false;
    xercesc::DOMImplementation* implementation = nullptr;
    xercesc::DOMElement* root = nullptr;
    PageDocumentPtr document = NewPageDocument(implementation, root);
    if (!document)
        return false;

    std::vector<long> planogramIds;
    std::map<long, const CXMLLocData*> lastCopy;
    // Planograms keep the order in which they first appear, while their own attributes come from
    // the last copy. Copies with ids 5, 8, 5 give planogram 5, described by the third copy and
    // holding two views, then planogram 8 with one.
    for (const CXMLLocData* copy : copies) {
        if (!lastCopy.count(copy->GetId()))
            planogramIds.push_back(copy->GetId());
        lastCopy[copy->GetId()] = copy;
    }

    xercesc::DOMElement* layoutWindow = AppendPageElement(document.get(), root, "LayoutWindow");
    CXMLLocData* section = GetLocDataObject(HL_SECTION, sectionId);
    if (!section)
        return false;
    SetXmlAttribute(layoutWindow, "Level", WebLevelText(section->GetLevel()));
    SetXmlAttribute(layoutWindow, "Type", "Section");
    SetXmlAttribute(layoutWindow, "LocId", WebLevelText(section->GetId()));
    CString userId = PageAttributeOf(section, "UserId");
    CString name = PageAttributeOf(section, "Name");
    if (userId.IsEmpty() || name.IsEmpty())
        LocationTexts(HL_SECTION, sectionId, nullptr, userId, name);
    SetXmlAttribute(layoutWindow, "UserId", userId);
    SetXmlAttribute(layoutWindow, "Name", name);

    if (!AppendPredecessors(
            document.get(), layoutWindow, m_currentLevel,
            [this](HL_TYPE level, long id) { return GetCubeCell(level, id); },
            [this](int level) { return ExtractLocIdFromParentSubDir(level); },
            [this](HL_TYPE level, long id, const CCubeCell* cell, CString& userId, CString& name) {
                LocationTexts(level, id, cell, userId, name);
            }))
        return false;

    for (long planogramId : planogramIds) {
        const CXMLLocData* last = lastCopy[planogramId];
        xercesc::DOMElement* planogram = AppendPageElement(document.get(), layoutWindow, "Planogram");
        SetXmlAttribute(planogram, "Level", WebLevelText(last->GetLevel()));
        SetXmlAttribute(planogram, "Type", last->GetLevelName());
        SetXmlAttribute(planogram, "LocId", WebLevelText(last->GetId()));
        for (const char* name : {"UserId", "Name", "ActiveDate", "EndDate", "VersionId", "FileFormat"})
            SetXmlAttribute(planogram, name, PageAttributeOf(last, name));
        xercesc::DOMElement* views = AppendPageElement(document.get(), planogram, "Views");
        for (const CXMLLocData* copy : copies) {
            if (copy->GetId() != planogramId)
                continue;
            xercesc::DOMElement* view = AppendPageElement(document.get(), views, "View");
            SetXmlAttribute(view, "Name", copy->GetViewName());
            const unsigned segments = copy->GetSegmentCount();
            // The whole picture is left out just when the view has segments and print option 1, so
            // a view always shows a picture element, a segment list or both.
            if (segments == 0 || copy->GetPrintOption() != 1) {
                xercesc::DOMElement* pogView = AppendPageElement(document.get(), view, "PogView");
                for (const char* name : {"ImgSrc", "ImgHeight", "ImgWidth"})
                    SetXmlAttribute(pogView, name, PageAttributeOf(copy, name));
            }
            if (segments == 0)
                continue;
            xercesc::DOMElement* segmentList = AppendPageElement(document.get(), view, "Segments");
            for (unsigned i = 0; i < segments; ++i) {
                CXMLLocData::Pairs pairs;
                copy->GetSegment(i, pairs);
                xercesc::DOMElement* segment = AppendPageElement(document.get(), segmentList, "Segment");
                for (const auto& [name, value] : pairs)
                    SetXmlAttribute(segment, name, value);
            }
        }
        AppendReports(document.get(), planogram, m_reports, HL_SECTION, planogramId);
    }
    return SerialisePage(implementation, document.get(), text);
}

bool CXMLMgr::SaveXMLToFile(CObList& batchList, CObject* pCurrentItem)
{
    CString text;
    if (!GetXML(text, batchList, pCurrentItem))
        return false;
    // At section level no file is written here; the folder is noted on the planogram's object, and
    // SavePlanogramXML writes the page from the copies.
    if (m_currentLevel == HL_SECTION) {
        if (CXMLLocData* planogram = GetLocDataObject(HL_SECTION, m_thirdId))
            planogram->SetSubDirectory(GetSubDirectory());
        return true;
    }
    return SaveXMLToFile(GetSubDirectory(), GetFileTitle() + ".xml", text);
}

bool CXMLMgr::SavePlanogramXML()
{
    auto found = m_planograms.find(m_currentId);
    if (found == m_planograms.end() || found->second.empty())
        return false;
    std::vector<CXMLLocData*> copies;
    for (const auto& copy : found->second)
        copies.push_back(copy.get());
    CString text;
    if (!GetPlanogramXML(m_currentId, copies, text))
        return false;
    // The folder is the one stored with the first copy, and the file is named after the section,
    // not after a planogram: section 12 gives "lv7_12.xml" when HL_SECTION is 7.
    return SaveXMLToFile(copies.front()->GetSubDirectory(), GetFileTitle(HL_SECTION, m_currentId) + ".xml", text);
}

namespace {

// A link a page may keep from an earlier run: none, or a section page below the page.
bool IsSectionPageLink(const CString& link)
{
    const CString prefix = "./lv7_";
    const CString suffix = "/index.html";
    // The length must exceed both ends together, so that they cannot overlap and at least one
    // character is left between them. "./lv7_42/index.html" has 19 characters, 6 and 11 of them
    // fixed, which leaves "42".
    if (link.GetLength() <= prefix.GetLength() + suffix.GetLength() || link.Left(prefix.GetLength()) != prefix ||
        link.Right(suffix.GetLength()) != suffix)
        return false;
    const CString digits = link.Mid(prefix.GetLength(), link.GetLength() - prefix.GetLength() - suffix.GetLength());
    for (int i = 0; i < digits.GetLength(); ++i) {
        // Digits alone are accepted, so a further slash or ".." in the middle cannot lead to
        // another folder.
        if (!std::isdigit(static_cast<unsigned char>(digits[i])))
            return false;
    }
    return true;
}

}  // namespace

// Looks up the link an earlier page gave to a child. The result is 1 just when link holds a usable
// section link; otherwise it is 0 and link is empty or "#". A missing file is normal and is not
// reported.
int CXMLMgr::ChildExistInPreviousLev6XML(long, long childId, CString& link)
{
    link.Empty();
    const CString full = GetFullPath();
    const int slash = full.ReverseFind('/');
    // The page is named after its own folder, so the last path part is repeated: "/web/a/lv6_12"
    // gives "/web/a/lv6_12/lv6_12.xml".
    const CString file = full + full.Mid(slash < 0 ? 0 : slash) + ".xml";
    std::error_code error;
    if (!std::filesystem::is_regular_file(file.GetString(), error))
        return 0;
    xercesc::XercesDOMParser parser;
    parser.setDoNamespaces(false);
    // The page is read on its own: no external DTD is loaded and the parser's default entity
    // resolution is off, so the content cannot pull in other files.
    parser.setLoadExternalDTD(false);
    parser.setCreateEntityReferenceNodes(false);
    parser.setDisableDefaultEntityResolution(true);
    try {
        parser.parse(file.GetString());
    } catch (...) {
        ReportWebError(WebMessage(10024, file));
        return 0;
    }
    xercesc::DOMDocument* document = parser.getDocument();
    // No error handler is installed, so malformed markup is counted rather than thrown, and the
    // count has to be tested besides the catch. The document belongs to the parser and goes away
    // with it.
    if (parser.getErrorCount() > 0 || !document) {
        ReportWebError(WebMessage(10024, file));
        return 0;
    }
    xercesc::DOMNodeList* cells = document->getElementsByTagName(WebXmlText("CCell"));
    for (XMLSize_t i = 0; i < cells->getLength(); ++i) {
        auto* cell = static_cast<xercesc::DOMElement*>(cells->item(i));
        const CString locId = WebUtf8(cell->getAttribute(WebXmlText("LocId")));
        char* end = nullptr;
        const long id = std::strtol(locId.GetString(), &end, 10);
        // The whole attribute must be a number, so "42a" does not match 42, and an empty one does
        // not pass as 0.
        if (locId.IsEmpty() || *end != '\0' || id != childId)
            continue;
        const CString href = WebUtf8(cell->getAttribute(WebXmlText("HRef")));
        // Only a link this writer makes is taken over: a page edited by hand gives nothing else.
        link = IsSectionPageLink(href) ? href : CString("#");
        // The first cell with this id decides; later ones are not looked at, even if its link was
        // turned down.
        return link != "#" ? 1 : 0;
    }
    return 0;
}
