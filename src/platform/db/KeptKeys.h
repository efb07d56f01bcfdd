#pragma once
// Commits of this process that added and removed no rows (they only changed columns that no key
// set depends on, such as the search marks), told apart from any other commit by the file's
// change counter. A key set whose file has changed since it read its keys may keep them when
// every commit since was one of these.
#include <QString>
#include <vector>

struct sqlite3;

namespace db {

// The file's change counter (database header bytes 24 to 27), which every commit of a
// rollback-journal database raises by one; -1 when it cannot be read.
qint64 FileChangeCounter(sqlite3* db);

// Records that the commit which took the file from `from` to `from + 1` kept every row.
void NoteRowsKept(sqlite3* db, qint64 from);

// True when every commit from `from` to `to` was recorded as keeping every row.
bool RowsKeptBetween(sqlite3* db, qint64 from, qint64 to);

// Keys a writer already knows: the row ids, ascending, that `sql` (with no bound values) reads
// from the file at change counter `counter`, so that a key set opened on that text before any
// other commit need not read them again. Only the latest noted keys of a file are kept.
void NoteKnownKeys(sqlite3* db, qint64 counter, const QString& sql, std::vector<qint64> keys);

// Copies the keys noted for this file, counter and text into keys; false when there are none.
bool KnownKeys(sqlite3* db, qint64 counter, const QString& sql, std::vector<qint64>& keys);

}  // namespace db
