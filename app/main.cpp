// The framework's start-up: the window system, the command line, then AfxWinMain on the
// application object.
#include "window/WinApp.h"

int main(int argc, char** argv) { return AfxMain(argc, argv); }
