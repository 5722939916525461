// The clipboard's plain text (CF_TEXT), as another program leaves it and a paste reads it.
#pragma once

#include <string>

class CWnd;

namespace testsupport {

// Puts the text on the clipboard, owned by the window.
void PutTextOnClipboard(CWnd& owner, const std::string& text);
// The clipboard's text; empty when it holds none.
std::string ClipboardText(CWnd& owner);

}  // namespace testsupport
