// The segment sets and the define segments dialog, for the layout view and the print dialogs.
#include "shell/RivletApp.h"

#include "layoutdlgs/DefineSegmentsDlg.h"
#include "layoutdlgs/SegmentDefinition.h"

// Cancelling leaves the choice untouched. After OK it takes the saved set's id, and the fixed
// width only when segments are fixed.
int CRivletApp::DefineSegments(SegmentsChoice& choice, CWnd* pParent)
{
    CDefineSegmentsDlg dlg(pParent);
    const auto format = static_cast<FMT_TYPE>(choice.format);
    if (choice.hasSet)
        dlg.Attach(choice.setId, format);
    dlg.SetSegmentFixed(choice.fixed);
    dlg.SetFixedWidth(format, choice.fixedWidth);
    dlg.SetSectionWidth(choice.sectionWidth);
    if (dlg.DoModal() != IDOK)
        return IDCANCEL;
    choice.setId = dlg.Save();
    choice.fixed = dlg.IsSegmentFixed();
    if (choice.fixed)
        dlg.GetFixedWidth(choice.fixedWidth);
    return IDOK;
}

// Segments are appended to what the vector already holds, and whatever items the set has are added
// even when Load reports failure.
int CRivletApp::LoadSegmentSet(long setId, FMT_TYPE format, std::vector<CSegmentSetSource::Segment>& segments)
{
    CSegmentDefinition set;
    set.SetFormat(format);
    const int loaded = set.Load(setId);
    for (int i = 0; i < set.GetNumItems(); ++i)
        segments.push_back({set[i].m_strName, set[i].m_fWidth});
    return loaded;
}
