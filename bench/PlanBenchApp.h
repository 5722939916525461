// The program's application object as the benchmarks open it: the data model's resources
// joined and the document templates made, as the program's start does.
#pragma once

#include "shell/RivletApp.h"

#include "PlanmodelModule.h"

class CPlanBenchApp : public CRivletApp {
public:
    CPlanBenchApp()
    {
        __InitPlanmodelDll();
        CreateTemplates();
    }
};
