// CSegmentTemplateMgr: the segment templates of merchandise layout plans. A template divides
// a plan section's width among its members by fixed ratios, for one template parameter (the
// kind of plan), one orientation and a range of plan widths. A soft template takes its ratios
// from the current parameters it was last given, so it follows the plan it is used on.
#pragma once

#include <map>
#include <memory>
#include <vector>

class CDatabase;

// How the members of a plan are laid out (the sections' orientation field).
enum AUTO_ORIENT : int { AUTO_ORIENT_NONE = 0, AUTO_ORIENT_HORIZONTAL = 1, AUTO_ORIENT_VERTICAL = 2, AUTO_ORIENT_BLOCK = 3 };

// One rectangle of a template's drawing, its sides as fractions (0 to 1) of the template.
struct CRectangleElement {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    int member = 0;       // the merchandise member, numbered from 1
    double weight = 0;    // the share of its member's area this rectangle holds
    int part = 0;         // negative: one of several parts of a member's area
    int group = 0;        // the same for the parts of one member
};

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
        bool anyParameter = false;   // serves every parameter (a template of the database's)
    };

    // A manager of no connection: the process's own until one is made on a connection.
    CSegmentTemplateMgr() = default;
    // A manager on the connection (not owned); flags 0. While it lives it is the process's
    // manager (GetSTMgr), the last one made when there are several. It reads the database's
    // templates (LoadTemplates), and while it lives with templates read, plans use them
    // (IsEnabled).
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

    // Reads the templates of the connection's tables: one a row of tsydata.seg_temp_mast with
    // a ratio a row of tsydata.seg_temp_elem, in sequence order. The tables name no shelf
    // count, orientation or widths, so each serves every shelf count and width (anyParameter,
    // widths open), its members side by side (vertical). Replaces the templates read before;
    // false, keeping what was there, when the tables cannot be read.
    bool LoadTemplates();

    // Adds or replaces a template (and drops a drawing of its own); ForgetTemplates removes
    // them all and the current parameters.
    void DefineTemplate(const Template& segmentTemplate);
    // Gives a defined template a drawing of its own instead of the one laid out from its ratios.
    void DefineTemplateDrawing(long templateId, const std::vector<CRectangleElement>& elements);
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
    // The ids, in id order, of the templates that fit the plan in their own orientation
    // (IsMatch); false when none does.
    bool FindMatchingTemplates(int parameter, const Ratios& ratios, std::vector<long>& ids, double width) const;
    // The rectangles of the template's drawing, in drawing order. A template without a
    // drawing of its own is laid out from its ratios: vertical ones side by side, horizontal
    // ones one above the other, the others (blocks) flow left to right over the template's
    // shelves (its parameter), a member that does not fit on a shelf going on at the start of
    // the next one in parts. The manager owns the rectangles with a part index of 0 or more
    // until the template's drawing is asked for again or the template goes; the parts (a
    // negative index) are the caller's to delete. False, nothing added, for an unknown id.
    bool GetSegmentTemplateRects(long templateId, std::vector<CRectangleElement*>& elements);

private:
    const Template* Find(long templateId) const;
    Ratios RatiosOf(const Template& segmentTemplate) const;
    std::vector<CRectangleElement> LayOut(const Template& segmentTemplate) const;

    CDatabase* m_pDb = nullptr;
    int m_nFlags = 0;
    CSegmentTemplateMgr* m_pPrevious = nullptr;  // the process's manager before this one
    bool m_bEnabledHere = false;                 // this manager switched the templates on
    std::map<long, Template> m_templates;
    std::map<long, std::vector<CRectangleElement>> m_ownDrawings;
    std::map<long, std::vector<std::unique_ptr<CRectangleElement>>> m_drawings;  // the last drawing asked for
    int m_currentParameter = 0;
    Ratios m_currentRatios;
    double m_currentWidth = 0;
};
