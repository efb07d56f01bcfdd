#pragma once
// Commits of this process that added and removed no rows (they only changed columns that no key
// set depends on, such as the search marks), told apart from any other commit by the file's
// change counter. A key set whose file has changed since it read its keys may keep them when
// every commit since was one of these.
#include <QString>

struct sqlite3;

namespace db {

// The file's change counter (database header bytes 24 to 27), which every commit of a
// rollback-journal database raises by one; -1 when it cannot be read.
qint64 FileChangeCounter(sqlite3* db);

// Records that the commit which took the file from `from` to `from + 1` kept every row.
void NoteRowsKept(sqlite3* db, qint64 from);

// True when every commit from `from` to `to` was recorded as keeping every row.
bool RowsKeptBetween(sqlite3* db, qint64 from, qint64 to);

}  // namespace db
