// CSectionAssignments: what deleting a section asks of the planogram master records: whether
// the section has assignments, one with movement or one approved, and the removal of the
// others. The application core registers its implementation at start-up; this library needs
// none of the core's code.
#pragma once

class CSectionAssignments {
public:
    virtual ~CSectionAssignments() = default;

    virtual int HasAssignments(long sectionId) = 0;
    virtual int HasMovement(long sectionId) = 0;
    virtual int HasApprovedAssignments(long sectionId) = 0;
    // Deletes the section's assignments that are neither approved nor with movement; false on
    // failure.
    virtual int UnAssignAll(long sectionId) = 0;

    // The registered implementation; null before the core registers one.
    static CSectionAssignments* Get();
    static void Register(CSectionAssignments* pAssignments);
};
