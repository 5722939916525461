// What the matrix dialogs' look-ups for a row found.
#pragma once

// No row, a row, or nothing known because the query failed (the driver's text has been
// shown). A failed check never counts as "not there": what depends on it is not done.
enum class RowCheck { Absent, Present, Failed };
