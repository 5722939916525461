// The progress window the PDF printer driver shows while it writes a document: the grid and
// layout printing hide it before each printing device context.
#pragma once

// The window title of the PDF printer driver's progress window.
inline constexpr const char* kPdfProgressWindowTitle = "Creating Adobe PDF";

// Hides the top-level window of that title; nothing when there is none.
void HideAdobeProgressWindow();
