// Registers the planogram master records' answers to the layout view's section deletion
// (CSectionAssignments).
#pragma once

void RegisterShellSectionAssignments();
