/*
 * Keeps two records per database file, for the whole process and under one mutex, that let record
 * sets keep keys they have already read. Writers call NoteRowsKept for each commit that added or
 * removed no rows. Readers ask RowsKeptBetween whether every commit between two change counters
 * was of that kind. NoteKnownKeys and KnownKeys pass one list of row ids from a writer to the next
 * reader of the same text at the same counter. Both maps are keyed by the file's resolved path, so
 * connections that open one file through different paths share entries.
 */
#include "platform/db/KeptKeys.h"

#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <sqlite3.h>

namespace db {

namespace {

// One lock guards both maps, and every function that reads or writes them takes it.
QMutex mutex;
QHash<QString, QSet<qint64>>& kept() {   // per file: the counters whose next commit kept every row
    static QHash<QString, QSet<qint64>> map;
    return map;
}

// An empty name (an in-memory or temporary database) gives an empty key, and callers then note
// nothing. canonicalFilePath is empty when the file cannot be resolved, so the absolute path is
// used in its place.
QString fileOf(sqlite3* db) {
    const char* name = sqlite3_db_filename(db, "main");
    if (!name || !*name) return {};
    const QFileInfo fi(QString::fromUtf8(name));
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

struct Known {
    qint64 counter = -1;
    QString sql;
    std::vector<qint64> keys;
};
QHash<QString, Known>& known() {   // per file: the latest keys a writer noted
    static QHash<QString, Known> map;
    return map;
}

}  // namespace

qint64 FileChangeCounter(sqlite3* db) {
    sqlite3_file* file = nullptr;
    // The header bytes are read straight from the file handle, not through a statement. A missing
    // handle, a file without methods or a failed read all give -1.
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file || !file->pMethods)
        return -1;
    unsigned char b[4];
    if (file->pMethods->xRead(file, b, 4, 24) != SQLITE_OK) return -1;
    // The four bytes are big-endian: 00 00 01 02 gives 258.
    return (qint64(b[0]) << 24) | (qint64(b[1]) << 16) | (qint64(b[2]) << 8) | qint64(b[3]);
}

void NoteRowsKept(sqlite3* db, qint64 from) {
    const QString f = fileOf(db);
    if (f.isEmpty() || from < 0) return;
    QMutexLocker lock(&mutex);
    QSet<qint64>& s = kept()[f];
    if (s.size() > 256) s.clear();   // a long session: forgetting only costs a reread
    s.insert(from);
}

bool RowsKeptBetween(sqlite3* db, qint64 from, qint64 to) {
    // Commits more than 256 apart cannot all still be noted, since NoteRowsKept clears the set at
    // that size, so the answer is no. Example: from 10 to 13 needs 10, 11 and 12 noted.
    if (from < 0 || to < from || to - from > 256) return false;
    const QString f = fileOf(db);
    QMutexLocker lock(&mutex);
    const auto it = kept().constFind(f);
    // A file with nothing noted counts as kept only when no commit happened at all.
    if (it == kept().constEnd()) return from == to;
    for (qint64 c = from; c < to; ++c)
        if (!it->contains(c)) return false;
    return true;
}

void NoteKnownKeys(sqlite3* db, qint64 counter, const QString& sql, std::vector<qint64> keys) {
    const QString f = fileOf(db);
    if (f.isEmpty()) return;
    QMutexLocker lock(&mutex);
    // A negative counter drops the file's keys instead of storing keys that no reader could match.
    if (counter < 0) known().remove(f);
    else known()[f] = Known{counter, sql, std::move(keys)};
}

bool KnownKeys(sqlite3* db, qint64 counter, const QString& sql, std::vector<qint64>& keys) {
    if (counter < 0) return false;
    const QString f = fileOf(db);
    QMutexLocker lock(&mutex);
    const auto it = known().find(f);
    if (it == known().end()) return false;
    if (it->counter != counter) {
        known().erase(it);   // the file has moved on: the keys are of no more use
        return false;
    }
    // Same counter but other text: the entry stays, for a later reader of the noted text.
    if (it->sql != sql) return false;
    // The keys are copied, so one entry can serve several readers at the same counter.
    keys = it->keys;
    return true;
}

}  // namespace db
