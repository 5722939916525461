// The bytes of a clipboard format in desktop data (QMimeData), as the clipboard and drag and
// drop carry them: CF_TEXT as UTF-8, CF_UNICODETEXT as UTF-16, other formats under a MIME type
// made from their registered name.
#pragma once

#include "core/Types.h"

class QByteArray;
class QMimeData;

// The bytes of a global memory block (all of its size).
QByteArray AfxBytesOfBlock(HANDLE hMem);
// A new movable block holding the bytes; null when none can be made. The caller frees it.
HANDLE AfxBlockOfBytes(const QByteArray& bytes);
// Puts the bytes of a block of the format into the data (text up to its first 0).
void AfxSetFormatData(QMimeData& data, UINT format, const QByteArray& bytes);
// The data's bytes of the format (text formats ended by their 0); FALSE when it has none.
BOOL AfxGetFormatData(const QMimeData& data, UINT format, QByteArray& bytes);
BOOL AfxHasFormatData(const QMimeData& data, UINT format);
