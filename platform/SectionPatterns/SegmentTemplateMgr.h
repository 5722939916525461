// CSegmentTemplateMgr: the segment templates of merchandise layout plans. A template divides
// a plan section's width among its members by fixed ratios, for one template parameter (the
// kind of plan), one orientation and a range of plan widths. A soft template takes its ratios
// from the current parameters it was last given, so it follows the plan it is used on.
#pragma once

#include <map>
#include <vector>

class CDatabase;

// How the members of a plan are laid out (the sections' orientation field).
enum AUTO_ORIENT : int { AUTO_ORIENT_NONE = 0, AUTO_ORIENT_HORIZONTAL = 1, AUTO_ORIENT_VERTICAL = 2, AUTO_ORIENT_BLOCK = 3 };

class CSegmentTemplateMgr {
public:
    using Ratios = std::vector<double>;

    // One template. A width of 0 leaves that end of the range open.
    struct Template {
        long id = 0;
        int parameter = 0;
        AUTO_ORIENT orientation = AUTO_ORIENT_NONE;
        bool soft = false;
        Ratios ratios;          // one share of the width per member, in sequence order
        double minWidth = 0;
        double maxWidth = 0;
    };

    // A manager of no connection: the process's own until one is made on a connection.
    CSegmentTemplateMgr() = default;
    // A manager on the connection (not owned); flags 0. While it lives it is the process's
    // manager (GetSTMgr), the last one made when there are several.
    CSegmentTemplateMgr(CDatabase* pDb, int flags);
    ~CSegmentTemplateMgr();
    CSegmentTemplateMgr(const CSegmentTemplateMgr&) = delete;
    CSegmentTemplateMgr& operator=(const CSegmentTemplateMgr&) = delete;

    // The process's manager: the live one made on a connection, else one of no connection.
    static CSegmentTemplateMgr* GetSTMgr();
    CDatabase* GetDatabase() const { return m_pDb; }
    int GetFlags() const { return m_nFlags; }
    // Whether plans use segment templates.
    static bool IsEnabled();
    static void SetEnabled(bool enabled);

    // Adds or replaces a template; ForgetTemplates removes them all and the current parameters.
    void DefineTemplate(const Template& segmentTemplate);
    void ForgetTemplates();

    // The template's orientation; AUTO_ORIENT_NONE for an unknown id.
    AUTO_ORIENT GetOrientation(long templateId) const;
    bool IsSoftSegmentTemplate(long templateId) const;
    // What a soft template follows: the plan's parameter, its members' ratios and its width.
    void SetCurrentParameters(int parameter, const Ratios& ratios, double width);
    // Whether the template fits the plan: IsValid, and the ratios equal the template's ones.
    bool IsMatch(long templateId, int parameter, const Ratios& ratios, AUTO_ORIENT orientation, double width) const;
    // Whether the template can serve the plan: same parameter and orientation, one ratio per
    // member and the width in its range.
    bool IsValid(long templateId, int parameter, const Ratios& ratios, AUTO_ORIENT orientation, double width) const;
    // The valid template whose ratios lie closest to the plan's (least sum of differences; the
    // lower id of two as close); 0 when none is valid.
    long FindOptimalSegmentTemplate(int parameter, const Ratios& ratios, AUTO_ORIENT orientation, double width) const;
    // The template's ratios (a soft one's from the current parameters); false for an unknown id.
    bool GetRatios(long templateId, Ratios& ratios) const;

private:
    const Template* Find(long templateId) const;
    Ratios RatiosOf(const Template& segmentTemplate) const;

    CDatabase* m_pDb = nullptr;
    int m_nFlags = 0;
    CSegmentTemplateMgr* m_pPrevious = nullptr;  // the process's manager before this one
    std::map<long, Template> m_templates;
    int m_currentParameter = 0;
    Ratios m_currentRatios;
    double m_currentWidth = 0;
};
