// Registers the application core's answers to the layout planning commands (CPlanningLink).
#pragma once

void RegisterShellPlanningLink();
