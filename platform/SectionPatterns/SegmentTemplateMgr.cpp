#include "SegmentTemplateMgr.h"

#include <cmath>
#include <numeric>

namespace {

const double kRatioTolerance = 1e-6;

bool g_enabled = false;
CSegmentTemplateMgr* g_pConnected = nullptr;  // the last live manager made on a connection

}  // namespace

CSegmentTemplateMgr* CSegmentTemplateMgr::GetSTMgr()
{
    static CSegmentTemplateMgr manager;
    return g_pConnected ? g_pConnected : &manager;
}

CSegmentTemplateMgr::CSegmentTemplateMgr(CDatabase* pDb, int flags)
    : m_pDb(pDb), m_nFlags(flags), m_pPrevious(g_pConnected)
{
    g_pConnected = this;
}

CSegmentTemplateMgr::~CSegmentTemplateMgr()
{
    // Managers may go in any order: unlink this one from the chain of connected ones.
    if (g_pConnected == this) {
        g_pConnected = m_pPrevious;
        return;
    }
    for (CSegmentTemplateMgr* p = g_pConnected; p; p = p->m_pPrevious)
        if (p->m_pPrevious == this) {
            p->m_pPrevious = m_pPrevious;
            return;
        }
}

bool CSegmentTemplateMgr::IsEnabled() { return g_enabled; }

void CSegmentTemplateMgr::SetEnabled(bool enabled) { g_enabled = enabled; }

void CSegmentTemplateMgr::DefineTemplate(const Template& segmentTemplate)
{
    m_templates[segmentTemplate.id] = segmentTemplate;
}

void CSegmentTemplateMgr::ForgetTemplates()
{
    m_templates.clear();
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
    if (!segmentTemplate.soft)
        return segmentTemplate.ratios;
    const double total = std::accumulate(m_currentRatios.begin(), m_currentRatios.end(), 0.0);
    Ratios ratios = m_currentRatios;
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
    if (!pTemplate || pTemplate->parameter != parameter || pTemplate->orientation != orientation)
        return false;
    if (RatiosOf(*pTemplate).size() != ratios.size())
        return false;
    if (pTemplate->minWidth > 0 && width < pTemplate->minWidth)
        return false;
    return !(pTemplate->maxWidth > 0 && width > pTemplate->maxWidth);
}

bool CSegmentTemplateMgr::IsMatch(long templateId, int parameter, const Ratios& ratios, AUTO_ORIENT orientation,
                                  double width) const
{
    if (!IsValid(templateId, parameter, ratios, orientation, width))
        return false;
    const Ratios own = RatiosOf(*Find(templateId));
    for (size_t i = 0; i < own.size(); ++i)
        if (std::fabs(own[i] - ratios[i]) > kRatioTolerance)
            return false;
    return true;
}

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
