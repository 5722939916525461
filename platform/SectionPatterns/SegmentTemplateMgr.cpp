/*
 * Keeps segment templates by id, tells which of them fit given ratios, orientation and width, and
 * turns them into rectangles within a unit square. Templates arrive from the database through
 * LoadTemplates or one at a time through DefineTemplate. The queries read shares through RatiosOf,
 * which puts the current ratios in place of a soft template's own, so SetCurrentParameters has to
 * come before queries on soft templates. Managers made on a connection form a chain, whose newest
 * member GetSTMgr hands out, and the enabled flag is shared by all managers.
 */
#include "SegmentTemplateMgr.h"

#include "afxdb.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Largest absolute difference per member at which two ratios still match: 0.3333333 matches one
// third, 0.333 does not.
const double kRatioTolerance = 1e-6;

bool g_enabled = false;
CSegmentTemplateMgr* g_pConnected = nullptr;  // the last live manager made on a connection

}  // namespace

// The answer changes as connected managers come and go, so a kept pointer is valid no longer than
// the manager it names.
CSegmentTemplateMgr* CSegmentTemplateMgr::GetSTMgr()
{
    static CSegmentTemplateMgr manager;
    return g_pConnected ? g_pConnected : &manager;
}

CSegmentTemplateMgr::CSegmentTemplateMgr(CDatabase* pDb, int flags)
    : m_pDb(pDb), m_nFlags(flags), m_pPrevious(g_pConnected)
{
    g_pConnected = this;
    // The manager joins the chain even when loading fails. m_bEnabledHere records that this one
    // switched the flag on, so that a manager which found it already on does not switch it off
    // when destroyed.
    if (LoadTemplates() && !m_templates.empty() && !g_enabled) {
        g_enabled = true;
        m_bEnabledHere = true;
    }
}

CSegmentTemplateMgr::~CSegmentTemplateMgr()
{
    if (m_bEnabledHere)
        g_enabled = false;
    // Managers may go in any order: unlink this one from the chain of connected ones.
    if (g_pConnected == this) {
        g_pConnected = m_pPrevious;
        return;
    }
    // With C linked to B and B to A, destroying B links C to A. Without this, C would later
    // restore a pointer to a destroyed manager.
    for (CSegmentTemplateMgr* p = g_pConnected; p; p = p->m_pPrevious)
        if (p->m_pPrevious == this) {
            p->m_pPrevious = m_pPrevious;
            return;
        }
}

bool CSegmentTemplateMgr::IsEnabled() { return g_enabled; }

void CSegmentTemplateMgr::SetEnabled(bool enabled) { g_enabled = enabled; }

bool CSegmentTemplateMgr::LoadTemplates()
{
    if (!m_pDb || !m_pDb->IsOpen())
        return false;
    // Rows are gathered aside first, so a database error halfway leaves the present templates
    // untouched.
    std::map<long, Template> read;
    try {
        CRecordset rows(m_pDb);
        // The order by sequence matters because each row's ratio is appended to its template. The
        // inner join leaves out templates without elements.
        rows.Open(CRecordset::forwardOnly,
                  "SELECT m.seg_mast_id, e.seg_elem_ratio FROM tsydata.seg_temp_mast m JOIN tsydata.seg_temp_elem e "
                  "ON e.seg_mast_id = m.seg_mast_id ORDER BY m.seg_mast_id, e.seg_elem_sequence",
                  CRecordset::readOnly);
        for (; !rows.IsEOF(); rows.MoveNext()) {
            CDBVariant id, ratio;
            rows.GetFieldValue(static_cast<short>(0), id, SQL_C_SLONG);
            rows.GetFieldValue(static_cast<short>(1), ratio, SQL_C_DOUBLE);
            Template& segmentTemplate = read[id.m_lVal];
            segmentTemplate.id = id.m_lVal;
            segmentTemplate.orientation = AUTO_ORIENT_VERTICAL;
            segmentTemplate.anyParameter = true;
            // A null ratio is kept as 0.0, so the member count, which IsValid compares, stays
            // right.
            segmentTemplate.ratios.push_back(ratio.m_dwType == DBVT_NULL ? 0.0 : ratio.m_dblVal);
        }
        rows.Close();
    } catch (CDBException* e) {
        e->Delete();
        return false;
    }
    // This also drops the current ratios, so SetCurrentParameters has to be called again after a
    // load.
    ForgetTemplates();
    for (const auto& [id, segmentTemplate] : read)
        DefineTemplate(segmentTemplate);
    return true;
}

// Replacing a template discards its own drawing and frees the rectangles the manager still owns
// for it, so pointers to those from GetSegmentTemplateRects end here.
void CSegmentTemplateMgr::DefineTemplate(const Template& segmentTemplate)
{
    m_templates[segmentTemplate.id] = segmentTemplate;
    m_ownDrawings.erase(segmentTemplate.id);
    m_drawings.erase(segmentTemplate.id);
}

void CSegmentTemplateMgr::DefineTemplateDrawing(long templateId, const std::vector<CRectangleElement>& elements)
{
    // An unknown id is ignored. Call this after DefineTemplate, which erases the drawing.
    if (m_templates.count(templateId))
        m_ownDrawings[templateId] = elements;
}

void CSegmentTemplateMgr::ForgetTemplates()
{
    m_templates.clear();
    m_ownDrawings.clear();
    m_drawings.clear();
    m_currentParameter = 0;
    m_currentRatios.clear();
    m_currentWidth = 0;
}

const CSegmentTemplateMgr::Template* CSegmentTemplateMgr::Find(long templateId) const
{
    auto it = m_templates.find(templateId);
    return it == m_templates.end() ? nullptr : &it->second;
}

// A soft template shares the width as the current ratios do, scaled to a whole.
CSegmentTemplateMgr::Ratios CSegmentTemplateMgr::RatiosOf(const Template& segmentTemplate) const
{
    // Fixed templates return their ratios as stored, not scaled.
    if (!segmentTemplate.soft)
        return segmentTemplate.ratios;
    const double total = std::accumulate(m_currentRatios.begin(), m_currentRatios.end(), 0.0);
    Ratios ratios = m_currentRatios;
    // Current ratios 2, 1, 1 become 0.5, 0.25, 0.25. A total of zero leaves them as they are and
    // avoids a division by zero.
    if (total > 0)
        for (double& ratio : ratios)
            ratio /= total;
    return ratios;
}

AUTO_ORIENT CSegmentTemplateMgr::GetOrientation(long templateId) const
{
    const Template* pTemplate = Find(templateId);
    return pTemplate ? pTemplate->orientation : AUTO_ORIENT_NONE;
}

bool CSegmentTemplateMgr::IsSoftSegmentTemplate(long templateId) const
{
    const Template* pTemplate = Find(templateId);
    return pTemplate && pTemplate->soft;
}

void CSegmentTemplateMgr::SetCurrentParameters(int parameter, const Ratios& ratios, double width)
{
    m_currentParameter = parameter;
    m_currentRatios = ratios;
    m_currentWidth = width;
}

bool CSegmentTemplateMgr::IsValid(long templateId, int parameter, const Ratios& ratios, AUTO_ORIENT orientation,
                                  double width) const
{
    const Template* pTemplate = Find(templateId);
    if (!pTemplate || (!pTemplate->anyParameter && pTemplate->parameter != parameter) ||
        pTemplate->orientation != orientation)
        return false;
    // For a soft template this compares with the number of current ratios.
    if (RatiosOf(*pTemplate).size() != ratios.size())
        return false;
    // A limit of zero or less means no limit, and the limits themselves are allowed: with 4 and
    // 12, a width of 12 passes and 12.5 fails.
    if (pTemplate->minWidth > 0 && width < pTemplate->minWidth)
        return false;
    return !(pTemplate->maxWidth > 0 && width > pTemplate->maxWidth);
}

bool CSegmentTemplateMgr::IsMatch(long templateId, int parameter, const Ratios& ratios, AUTO_ORIENT orientation,
                                  double width) const
{
    if (!IsValid(templateId, parameter, ratios, orientation, width))
        return false;
    // IsValid has already shown that the template exists and that both lists have the same length,
    // so the dereference and the indexing below rely on it.
    const Ratios own = RatiosOf(*Find(templateId));
    for (size_t i = 0; i < own.size(); ++i)
        if (std::fabs(own[i] - ratios[i]) > kRatioTolerance)
            return false;
    return true;
}

// Picks the valid template with the smallest sum of absolute ratio differences, or 0 when none is
// valid. For 0.5, 0.5 a template of 0.6, 0.4 scores 0.2 and loses to one of 0.45, 0.55 at 0.1.
long CSegmentTemplateMgr::FindOptimalSegmentTemplate(int parameter, const Ratios& ratios, AUTO_ORIENT orientation,
                                                     double width) const
{
    long best = 0;
    double bestDistance = 0;
    for (const auto& [id, segmentTemplate] : m_templates) {
        if (!IsValid(id, parameter, ratios, orientation, width))
            continue;
        const Ratios own = RatiosOf(segmentTemplate);
        double distance = 0;
        for (size_t i = 0; i < own.size(); ++i)
            distance += std::fabs(own[i] - ratios[i]);
        // The map runs in ascending id order and the comparison is strict, so the lowest id wins a
        // tie.
        if (!best || distance < bestDistance) {
            best = id;
            bestDistance = distance;
        }
    }
    return best;
}

bool CSegmentTemplateMgr::GetRatios(long templateId, Ratios& ratios) const
{
    const Template* pTemplate = Find(templateId);
    if (!pTemplate)
        return false;
    ratios = RatiosOf(*pTemplate);
    return true;
}

bool CSegmentTemplateMgr::FindMatchingTemplates(int parameter, const Ratios& ratios, std::vector<long>& ids,
                                                double width) const
{
    const size_t before = ids.size();
    // Each template is tested with its own orientation, so orientation excludes none. Ids are
    // appended, and the result tells whether this call added some.
    for (const auto& [id, segmentTemplate] : m_templates)
        if (IsMatch(id, parameter, ratios, segmentTemplate.orientation, width))
            ids.push_back(id);
    return ids.size() > before;
}

std::vector<CRectangleElement> CSegmentTemplateMgr::LayOut(const Template& segmentTemplate) const
{
    const Ratios ratios = RatiosOf(segmentTemplate);
    const double total = std::accumulate(ratios.begin(), ratios.end(), 0.0);
    std::vector<CRectangleElement> elements;
    // Nothing can be shared out without a positive total, so the drawing is empty.
    if (total <= 0)
        return elements;
    const auto orientation = segmentTemplate.orientation;
    if (orientation == AUTO_ORIENT_VERTICAL || orientation == AUTO_ORIENT_HORIZONTAL) {
        double at = 0;
        for (size_t i = 0; i < ratios.size(); ++i) {
            // The last member ends at exactly 1.0, so rounding leaves no gap at the edge. Ratios
            // 1, 1, 2 give ends at 0.25, 0.5 and 1.
            const double end = i + 1 == ratios.size() ? 1.0 : at + ratios[i] / total;
            CRectangleElement e;
            if (orientation == AUTO_ORIENT_VERTICAL) {
                e.left = at;
                e.right = end;
                e.bottom = 1;
            } else {
                e.top = at;
                e.bottom = end;
                e.right = 1;
            }
            e.member = e.group = static_cast<int>(i) + 1;
            e.weight = 1;
            elements.push_back(e);
            at = end;
        }
        return elements;
    }
    // Blocks: the members' shares of all shelves laid end to end, shelf by shelf.
    const int shelves = std::max(1, segmentTemplate.parameter);
    const double rowHeight = 1.0 / shelves;
    double position = 0;  // along the shelves laid end to end, 0 to shelves
    const double kEdge = 1e-9;
    // With 2 shelves and ratios 0.75, 0.25 the first member covers 0 to 1.5: all of shelf 0 and
    // the left half of shelf 1, with weights 2/3 and 1/3. The second takes the right half of shelf
    // 1 with weight 1.
    for (size_t i = 0; i < ratios.size(); ++i) {
        const double length = ratios[i] / total * shelves;
        const double end = i + 1 == ratios.size() ? shelves : position + length;
        std::vector<CRectangleElement> parts;
        // kEdge absorbs rounding: a remainder that small makes no rectangle, and a start just
        // short of a shelf's end counts as the next shelf. A member with a zero share gets no
        // rectangle.
        for (double from = position; from < end - kEdge;) {
            const int shelf = std::min(shelves - 1, static_cast<int>(std::floor(from + kEdge)));
            const double to = std::min(end, static_cast<double>(shelf + 1));
            CRectangleElement e;
            e.left = from - shelf;
            e.right = to - shelf;
            e.top = shelf * rowHeight;
            e.bottom = shelf + 1 == shelves ? 1.0 : (shelf + 1) * rowHeight;
            e.member = e.group = static_cast<int>(i) + 1;
            e.weight = (to - from) / (end - position);
            parts.push_back(e);
            from = to;
        }
        // Only a member split over several shelves has its parts numbered -1, -2 and so on;
        // GetSegmentTemplateRects decides ownership by that sign.
        if (parts.size() > 1)
            for (size_t k = 0; k < parts.size(); ++k)
                parts[k].part = -static_cast<int>(k) - 1;
        elements.insert(elements.end(), parts.begin(), parts.end());
        position = end;
    }
    return elements;
}

// Appends pointers to copies of the template's rectangles, taking a drawing set through
// DefineTemplateDrawing before a computed one. An unknown id adds nothing.
bool CSegmentTemplateMgr::GetSegmentTemplateRects(long templateId, std::vector<CRectangleElement*>& elements)
{
    const Template* pTemplate = Find(templateId);
    if (!pTemplate)
        return false;
    auto own = m_ownDrawings.find(templateId);
    const std::vector<CRectangleElement> drawing = own == m_ownDrawings.end() ? LayOut(*pTemplate) : own->second;
    auto& owned = m_drawings[templateId];
    // Frees the rectangles kept from the previous call for this template, so the pointers handed
    // out then must no longer be used.
    owned.clear();
    for (const CRectangleElement& e : drawing) {
        auto copy = std::make_unique<CRectangleElement>(e);
        elements.push_back(copy.get());
        // Rectangles with a part of zero or more stay owned by the manager until the next call for
        // this template, its redefinition or ForgetTemplates. Those with a negative part must be
        // deleted by the caller.
        if (e.part >= 0)
            owned.push_back(std::move(copy));
        else
            copy.release();  // the caller's
    }
    return true;
}
