// The program's one application object. Everything it does at start-up, in its message loop
// and at shut-down is the application core's; the framework's start-up finds it and runs it.
#include "shell/RivletApp.h"

namespace {

const int kOxel = 2;  // the application type of this edition

}  // namespace

CRivletApp theApp(kOxel);
