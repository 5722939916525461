// The planogram master records' answers to the layout view's deletion of a section
// (CSectionAssignments of the layout library).
#include "shell/SectionAssignmentsImpl.h"

#include "SectionAssignments.h"

#include "lifecycle/PogMaster.h"

namespace {

class CShellSectionAssignments : public CSectionAssignments {
public:
    int HasAssignments(long sectionId) override { return CPogMaster().SectionHasAssignments(sectionId); }
    int HasMovement(long sectionId) override { return CPogMaster().SectionHasMovement(sectionId); }
    int HasApprovedAssignments(long sectionId) override
    {
        return CPogMaster().SectionHasApprovedAssignments(sectionId);
    }
    int UnAssignAll(long sectionId) override { return CPogMaster().SectionUnAssignAll(sectionId); }
};

}  // namespace

void RegisterShellSectionAssignments()
{
    static CShellSectionAssignments assignments;
    CSectionAssignments::Register(&assignments);
}
