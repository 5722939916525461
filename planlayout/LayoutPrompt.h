// The layout view's prompt in the first pane of its status bar, the pane as wide as the text.
#pragma once

class CStatusBar;
class CString;

void ShowStatusPrompt(CStatusBar* pStatusBar, const CString& prompt);
