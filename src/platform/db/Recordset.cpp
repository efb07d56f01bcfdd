// Record set: opening (the kind of set its query makes), its keys and whether they are still
// current, moving, and reading the current row. Reading many rows: RecordsetRows.cpp; the edit
// buffer: RecordsetEdit.cpp.
#include "platform/db/Recordset.h"

#include "platform/db/KeptKeys.h"

#include "platform/core/VbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/JetSql.h"
#include "platform/db/QueryShape.h"

#include <algorithm>
#include <numeric>
#include <sqlite3.h>

namespace db {

using detail::Statement;

namespace {

// The error for any use of a set or connection that is not open; several checks below share it.
[[noreturn]] void raiseClosed() {
    vb::raise(3704, QStringLiteral("Operation is not allowed when the object is closed."));
}

}  // namespace

// ---- Field ----

QVariant Field::Value() const { return rs_->fieldValue(index_); }
// A Field holds only its index and its owning set. Reads and writes go through the set, which
// decides between the edit buffer and the stored row.
void Field::SetValue(const QVariant& value) { rs_->setFieldValue(index_, value); }

// ---- Recordset: opening ----

Recordset::Recordset() = default;
// The prepared row statement belongs to the set and is finalized here, whether or not Close ran.
Recordset::~Recordset() { dropRowStatement(); }

Connection Recordset::ActiveConnection() const { return Connection(conn_); }

// Raises the closed error when the set has no connection state, or when that connection has been
// closed under it.
sqlite3* Recordset::db() const {
    if (!conn_ || !conn_->db) raiseClosed();
    return conn_->db;
}

// Prepares the translated text once to learn its columns, then makes the set either a keyset or a
// snapshot. A keyset holds only row ids and reads each row when it is needed; a snapshot copies
// every row. The cursor type is not used; the lock type only affects whether the set can be
// updated.
void Recordset::Open(const QString& sql, Connection& conn, CursorType, LockType lock, const QVariantList& params) {
    if (open_) vb::raise(3705, QStringLiteral("Operation is not allowed when the object is open."));
    if (!conn.IsOpen())
        vb::raise(3709, QStringLiteral("The connection cannot be used to perform this operation. It is either "
                                       "closed or invalid in this context."));
    // sql_ keeps the Jet text, for Requery and as the text that noted keys are matched against.
    // text_ is what SQLite runs.
    const QString text = translateJetSql(sql);
    sqlite3* h = conn.handle();
    std::vector<Field> fields;
    {
        Statement st(h, text);   // no such table, no such column, bad SQL: raised here
        // A statement that prepares to nothing or has no result columns is run through Execute,
        // with the original Jet text and parameters.
        if (st.isNull() || sqlite3_column_count(st.get()) == 0) {
            // An action statement: run it; the set stays closed.
            conn.Execute(sql, params);
            return;
        }
        const int nc = sqlite3_column_count(st.get());
        for (int i = 0; i < nc; ++i) {
            Field f;
            f.index_ = i;
            f.name_ = QString::fromUtf8(sqlite3_column_name(st.get(), i));
            // Expression columns have no declared type. A snapshot gives them a type from their
            // values in loadSnapshot.
            const char* decl = sqlite3_column_decltype(st.get(), i);
            f.declared_ = decl ? QString::fromUtf8(decl) : QString();
            f.type_ = typeOfDeclared(f.declared_);
            const char* origin = sqlite3_column_origin_name(st.get(), i);
            const char* table = sqlite3_column_table_name(st.get(), i);
            f.origin_ = origin ? QString::fromUtf8(origin) : QString();
            // For now origin_ holds the table name, a \x1f mark, then the column name, so the
            // keyset test below can compare tables. The table part is cut off once the set is
            // filled in. A column with no table has no mark, which makes the set a snapshot.
            if (table) f.origin_.prepend(QString::fromUtf8(table) + QLatin1Char('\x1f'));
            fields.push_back(f);
        }
    }

    // The shape of the query decides the kind of set: rows of one table are read by their keys
    // when every column comes from that table.
    const QueryShape shape = queryShape(text);
    // Example: SELECT a, b+1 FROM t has shape OneTable, but b+1 has no table of origin, so the set
    // becomes a snapshot.
    bool keyset = shape.kind != QueryShape::Kind::Other;
    for (const Field& f : fields) {
        const int sep = int(f.origin_.indexOf(QLatin1Char('\x1f')));
        if (sep < 0 || f.origin_.left(sep).compare(shape.table, Qt::CaseInsensitive) != 0) keyset = false;
    }

    // Any row statement was prepared for the old rowSql_, so it is dropped before rowSql_ changes.
    dropRowStatement();
    conn_ = conn.state();
    sql_ = sql;
    text_ = text;
    params_ = params;
    fields_ = std::move(fields);
    for (Field& f : fields_) {
        f.rs_ = this;
        const int sep = int(f.origin_.indexOf(QLatin1Char('\x1f')));
        if (sep >= 0) f.origin_ = f.origin_.mid(sep + 1);
    }
    keys_.clear();
    snapshot_.clear();
    byKeyValid_ = false;
    if (keyset) {
        kind_ = Kind::Keyset;
        table_ = shape.table;
        keySql_ = shape.keySql;
        QStringList cols;
        // rowSql_ reads the fields' origin columns by row id, in field order, so column i of
        // loadRow's result is field i. Example: fields a and b of t read SELECT a, b FROM t WHERE
        // _rowid_ = ?1, with each name passed through Connection::Bracket.
        for (const Field& f : fields_) cols << Connection::Bracket(f.origin_);
        rowSql_ = QStringLiteral("SELECT ") + cols.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                  Connection::Bracket(table_) + QStringLiteral(" WHERE _rowid_ = ?1");
        try {
            loadKeys(params_);
        } catch (const vb::VbError&) {
            keyset = false;   // a table without row ids: read it as a snapshot
        }
    }
    if (!keyset) {
        kind_ = Kind::Snapshot;
        table_.clear();
        loadSnapshot(params_);
    }
    // Only keysets of SELECT * can be updated, and only when the lock type is not read-only.
    updatable_ = keyset && shape.kind == QueryShape::Kind::AllColumns && lock != adLockReadOnly;
    rowidColumn_.clear();
    if (updatable_) {
        // The column that is the row id (INTEGER PRIMARY KEY): the engine numbers it, nobody writes it.
        Statement st(h, QStringLiteral("SELECT name FROM pragma_table_info(?1) WHERE pk = 1 AND upper(type) = 'INTEGER' "
                                       "AND (SELECT count(*) FROM pragma_table_info(?1) WHERE pk > 0) = 1"));
        // The row id column is found only when the table's primary key is one column declared
        // INTEGER. A composite key, or a key of any other type, leaves rowidColumn_ empty.
        st.bind(1, table_);
        if (st.step()) rowidColumn_ = st.column(0).toString();
    }
    open_ = true;
    // Every open starts on index 0 with nothing read yet. The row is loaded on first use, and an
    // empty set reads as EOF because keys_ is empty.
    editMode_ = adEditNone;
    resetEdit();
    pos_ = 0;
    onDeleted_ = false;
    rowLoaded_ = false;
    notifyMove();
}

void Recordset::loadKeys(const QVariantList& params) {
    // Read before the keys: a commit in between makes the keys look older than they are, never newer.
    const qint64 counter = FileChangeCounter(db());
    // keys stays empty unless KnownKeys fills it. The key query below runs when the query has
    // parameters, when a transaction of this connection is open, or when no keys were noted for
    // this file, counter and Jet text.
    std::vector<qint64> keys;
    bool asc = true;
    // Keys a writer noted for this text since the last commit (outside a transaction of this
    // connection, whose own uncommitted writes the file does not show).
    if (!params.isEmpty() || !sqlite3_get_autocommit(db()) || !KnownKeys(db(), counter, sql_, keys)) {
        Statement st(db(), keySql_);
        st.bindAll(params);
        keys.reserve(1024);
        while (st.step()) {
            const qint64 k = sqlite3_column_int64(st.get(), 0);
            // asc stays true only while the ids arrive strictly ascending, which lets indexOfKey
            // binary search keys_ directly. A repeated or smaller id turns it off.
            if (!keys.empty() && k <= keys.back()) asc = false;
            keys.push_back(k);
        }
        keys.shrink_to_fit();
    }
    keys_ = std::move(keys);
    keysAscending_ = asc;
    byKeyValid_ = false;
    // Stores the counter read before the keys, together with the data version and this
    // connection's total changes; KeysCurrent later compares against all three.
    noteKeysRead(counter);
}

// SQLite's data_version changes when another connection commits to the file; the connection's
// own writes are counted by total_changes.
void Recordset::noteKeysRead(qint64 counter) {
    Statement st(db(), QStringLiteral("PRAGMA data_version"));
    readAtVersion_ = st.step() ? sqlite3_column_int64(st.get(), 0) : -1;
    readAtCounter_ = counter;
    readAtChanges_ = sqlite3_total_changes64(db());
}

// The set's own writes keep its keys as the file holds them: keys current before such a write
// stay current after it.
void Recordset::noteOwnWrite(qint64 changesBefore) {
    // The new total is taken only when the keys were current just before this write. If another
    // change had already come in, the old total stays, so KeysCurrent still reports the keys as
    // old. Example: read at 40 changes, and the set writes one row: 40 matches, so 41 is stored.
    if (readAtChanges_ == changesBefore) readAtChanges_ = sqlite3_total_changes64(db());
}

// Checks three things in turn: writes on this connection since the read, commits by other
// connections through data_version, and whether each such commit was noted as keeping every row.
// When the last check passes it stores the new version and counter, although the method is const,
// so the next call returns at the version comparison.
bool Recordset::KeysCurrent() const {
    requireOpen();
    if (readAtVersion_ < 0) return false;
    // Any write on this connection other than the set's own noted writes makes the keys old, even
    // one that kept every row.
    if (sqlite3_total_changes64(db()) != readAtChanges_) return false;
    Statement st(db(), QStringLiteral("PRAGMA data_version"));
    if (!st.step()) return false;
    const qint64 version = sqlite3_column_int64(st.get(), 0);
    if (version == readAtVersion_) return true;
    // Changed since: the keys stand when every commit since kept every row.
    const qint64 counter = FileChangeCounter(db());
    if (readAtCounter_ < 0 || !RowsKeptBetween(db(), readAtCounter_, counter)) return false;
    readAtVersion_ = version;
    readAtCounter_ = counter;
    return true;
}

void Recordset::loadSnapshot(const QVariantList& params) {
    Statement st(db(), text_);
    st.bindAll(params);
    snapshot_.clear();
    while (st.step()) {
        QVariantList row;
        row.reserve(int(fields_.size()));
        for (int i = 0; i < int(fields_.size()); ++i) row << st.column(i);
        snapshot_.push_back(std::move(row));
    }
    // Columns without a declared type take the type of their first value.
    for (int i = 0; i < int(fields_.size()); ++i) {
        Field& f = fields_[size_t(i)];
        if (!f.declared_.isEmpty()) continue;
        // The first non-null value decides. A column holding only nulls keeps the type
        // typeOfDeclared gave for an empty declaration.
        for (const QVariantList& row : snapshot_)
            if (!row[i].isNull()) {
                f.type_ = typeOfValue(row[i]);
                break;
            }
    }
    // A snapshot's keys are the row numbers 1 to n, so bookmarks and indexOfKey work as for a
    // keyset: 3 rows give keys 1, 2, 3.
    keys_.resize(snapshot_.size());
    std::iota(keys_.begin(), keys_.end(), qint64(1));
    keysAscending_ = true;
    byKeyValid_ = false;
    noteKeysRead();
}

void Recordset::Close() {
    if (!open_) return;
    // Closing during an edit raises instead of silently dropping the edit.
    if (editMode_ != adEditNone)
        vb::raise(vb::err::IllegalOperation, QStringLiteral("Operation is not allowed in this context."));
    open_ = false;
    dropRowStatement();
    conn_.reset();
    keys_.clear();
    // clear alone would keep the memory of a large key list; shrink_to_fit gives it back.
    keys_.shrink_to_fit();
    byKey_.clear();
    snapshot_.clear();
    fields_.clear();
    row_.clear();
    rowLoaded_ = false;
}

void Recordset::requireOpen() const {
    if (!open_) raiseClosed();
    if (!conn_ || !conn_->db) raiseClosed();
}

// While a row is being added, that new row is current, so no position check applies.
void Recordset::requireCurrent() const {
    if (editMode_ == adEditAdd) return;
    if (onDeleted_ || pos_ < 0 || pos_ >= qint64(keys_.size())) vb::raise(vb::err::NoCurrentRecord);
}

// ---- position ----

bool Recordset::Bof() const {
    if (!open_) raiseClosed();
    // A row being added, or a current row that was deleted, is neither BOF nor EOF.
    if (onDeleted_ || editMode_ == adEditAdd) return false;
    // pos_ runs from -1 (before the first row) to keys_.size() (after the last). An empty set is
    // both BOF and EOF.
    return keys_.empty() || pos_ < 0;
}

bool Recordset::Eof() const {
    if (!open_) raiseClosed();
    if (onDeleted_ || editMode_ == adEditAdd) return false;
    return keys_.empty() || pos_ >= qint64(keys_.size());
}

qint64 Recordset::RecordCount() const {
    if (!open_) raiseClosed();
    // A row being added is counted before it is saved.
    return qint64(keys_.size()) + (editMode_ == adEditAdd ? 1 : 0);
}

qint64 Recordset::AbsolutePosition() const {
    if (!open_) raiseClosed();
    // The row being added comes after the last row: with 5 rows it reports 6.
    if (editMode_ == adEditAdd) return qint64(keys_.size()) + 1;
    if (onDeleted_) return adPosUnknown;
    if (keys_.empty() || pos_ < 0) return adPosBOF;
    if (pos_ >= qint64(keys_.size())) return adPosEOF;
    return pos_ + 1;
}

void Recordset::notifyMove() {
    if (moveComplete_) moveComplete_();
}

void Recordset::setPosition(qint64 pos) {
    // The target is clamped to -1..n, so moving past either end lands on BOF or EOF instead of
    // raising. Example: with 3 rows, a target of 5 gives 3, which is EOF.
    const qint64 to = std::clamp<qint64>(pos, -1, qint64(keys_.size()));
    // Only a keyset with a move listener, moving onto a real row, loads the row at once. Every
    // other move loads it later.
    if (moveComplete_ && kind_ != Kind::Snapshot && to >= 0 && to < qint64(keys_.size())) {
        // A bound view shows the row it moves to: the row is read first, so that one the file
        // refuses (another program's lock) leaves the set, and the view, on the row it was on.
        const qint64 fromPos = pos_;
        const bool fromLoaded = rowLoaded_, fromMissing = rowMissing_;
        QVariantList fromRow = row_;
        pos_ = to;
        rowLoaded_ = false;
        try {
            loadRow();
        } catch (...) {
            pos_ = fromPos;
            row_ = std::move(fromRow);
            rowLoaded_ = fromLoaded;
            rowMissing_ = fromMissing;
            throw;
        }
        onDeleted_ = false;
        notifyMove();
        return;
    }
    pos_ = to;
    onDeleted_ = false;
    // Here the row is read on its first use, in fieldValue.
    rowLoaded_ = false;
    notifyMove();
}

void Recordset::implicitUpdate() {
    // A move with an edit pending saves the edit first. If Update raises, the move does not
    // happen.
    if (editMode_ != adEditNone) Update();
}

void Recordset::MoveFirst() {
    requireOpen();
    implicitUpdate();
    if (keys_.empty()) vb::raise(vb::err::NoCurrentRecord);
    setPosition(0);
}

void Recordset::MoveLast() {
    requireOpen();
    implicitUpdate();
    if (keys_.empty()) vb::raise(vb::err::NoCurrentRecord);
    setPosition(qint64(keys_.size()) - 1);
}

void Recordset::MoveNext() {
    requireOpen();
    implicitUpdate();
    if (onDeleted_) return setPosition(pos_);   // the row after the deleted one
    if (keys_.empty() || pos_ >= qint64(keys_.size())) vb::raise(vb::err::NoCurrentRecord);
    setPosition(pos_ + 1);
}

void Recordset::MovePrevious() {
    requireOpen();
    implicitUpdate();
    if (onDeleted_) return setPosition(pos_ - 1);
    if (keys_.empty() || pos_ < 0) vb::raise(vb::err::NoCurrentRecord);
    setPosition(pos_ - 1);
}

void Recordset::Move(qint64 rows) {
    requireOpen();
    implicitUpdate();
    if (rows == 0) {
        // Move(0) reads the current row again, because setPosition clears rowLoaded_ or loads the
        // row at once.
        requireCurrent();
        return setPosition(pos_);
    }
    // Moving forward from EOF or backward from BOF raises. From a deleted row a move in either
    // direction is allowed.
    if (!onDeleted_ && ((rows > 0 && (keys_.empty() || pos_ >= qint64(keys_.size()))) || (rows < 0 && (keys_.empty() || pos_ < 0))))
        vb::raise(vb::err::NoCurrentRecord);
    // After a delete, a forward move counts from the row before pos_: Move(1) lands on pos_, the
    // same row MoveNext reaches.
    const qint64 base = onDeleted_ && rows > 0 ? pos_ - 1 : pos_;
    setPosition(base + rows);
}

qint64 Recordset::Bookmark() const {
    requireOpen();
    // A row being added has no key yet, and 0 is returned for it.
    if (editMode_ == adEditAdd) return 0;
    requireCurrent();
    // For a keyset the bookmark is the row id; for a snapshot it is the row's number.
    return keys_[size_t(pos_)];
}

qint64 Recordset::indexOfKey(qint64 key) const {
    // Ascending keys are searched directly. Otherwise byKey_ holds indexes into keys_ sorted by
    // key; it is built on first need and reused until a reload clears byKeyValid_. Example: keys
    // 30, 10, 20 give byKey_ 1, 2, 0, and key 20 is found at index 2.
    if (keysAscending_) {
        const auto it = std::lower_bound(keys_.begin(), keys_.end(), key);
        return (it != keys_.end() && *it == key) ? qint64(it - keys_.begin()) : -1;
    }
    if (!byKeyValid_) {
        byKey_.resize(keys_.size());
        std::iota(byKey_.begin(), byKey_.end(), quint32(0));
        std::sort(byKey_.begin(), byKey_.end(), [this](quint32 a, quint32 b) { return keys_[a] < keys_[b]; });
        byKeyValid_ = true;
    }
    const auto it = std::lower_bound(byKey_.begin(), byKey_.end(), key,
                                     [this](quint32 i, qint64 k) { return keys_[i] < k; });
    return (it != byKey_.end() && keys_[*it] == key) ? qint64(*it) : -1;
}

void Recordset::SetBookmark(qint64 bookmark) {
    requireOpen();
    implicitUpdate();
    const qint64 at = indexOfKey(bookmark);
    // A bookmark that no key of this set matches raises, and the position stays where it was.
    if (at < 0)
        vb::raise(vb::err::DB_E_BADBOOKMARK, QStringLiteral("The bookmark %1 names no row of the set.").arg(bookmark));
    setPosition(at);
}

// ---- fields ----

Field& Recordset::Fields(int index) {
    requireOpen();
    if (index < 0 || index >= int(fields_.size())) vb::raise(vb::err::ItemNotFound);
    return fields_[size_t(index)];
}

Field& Recordset::Fields(const QString& name) {
    requireOpen();
    // Names are matched without regard to case. When a query returns two columns of one name, the
    // first wins.
    for (Field& f : fields_)
        if (f.name_.compare(name, Qt::CaseInsensitive) == 0) return f;
    vb::raise(vb::err::ItemNotFound);
}

bool Recordset::HasField(const QString& name) const {
    // Unlike Fields, this does not check that the set is open; a closed set has no fields and
    // answers false.
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const Field& f) { return f.name_.compare(name, Qt::CaseInsensitive) == 0; });
}

void Recordset::loadRow() const {
    // rowLoaded_ marks row_ as holding the current position's row. Each move clears it or loads
    // the new row.
    if (rowLoaded_) return;
    row_.clear();
    rowMissing_ = false;
    if (kind_ == Kind::Snapshot) {
        // The snapshot row is copied as it is. pos_ must already be a valid index, which callers
        // check with requireCurrent.
        row_ = snapshot_[size_t(pos_)];
    } else {
        sqlite3* h = db();
        // The row statement is prepared once, as a persistent statement kept for the set's life,
        // and prepared again only when the set's connection handle has changed.
        if (!rowStmt_ || rowStmtDb_ != h) {
            dropRowStatement();
            const QByteArray utf8 = rowSql_.toUtf8();
            const int rc = sqlite3_prepare_v3(h, utf8.constData(), int(utf8.size()), SQLITE_PREPARE_PERSISTENT, &rowStmt_, nullptr);
            if (rc != SQLITE_OK) {
                dropRowStatement();
                raiseSqlite(rc, h);
            }
            rowStmtDb_ = h;
        }
        // Reset whatever happens, so the statement never stays active.
        struct ResetGuard {
            sqlite3_stmt* s;
            // Resetting on every exit, including the raise below, ends the statement's read of the
            // file between row reads.
            ~ResetGuard() {
                sqlite3_reset(s);
                sqlite3_clear_bindings(s);
            }
        } guard{rowStmt_};
        sqlite3_bind_int64(rowStmt_, 1, keys_[size_t(pos_)]);
        const int rc = sqlite3_step(rowStmt_);
        if (rc == SQLITE_ROW) {
            for (int i = 0; i < int(fields_.size()); ++i) row_ << detail::columnValue(rowStmt_, i);
        } else if (rc == SQLITE_DONE) {
            // No row for this id means the row is gone from the table. row_ becomes all nulls, and
            // rowMissing_ lets fieldValue raise.
            rowMissing_ = true;
            for (size_t i = 0; i < fields_.size(); ++i) row_ << QVariant();
        } else {
            row_.clear();
            // row_ is cleared and rowLoaded_ stays false, so the next access tries the read again.
            raiseSqlite(rc, h);
        }
    }
    rowLoaded_ = true;
}

void Recordset::dropRowStatement() const {
    if (rowStmt_) sqlite3_finalize(rowStmt_);
    rowStmt_ = nullptr;
    rowStmtDb_ = nullptr;
}

QVariant Recordset::fieldValue(int index) const {
    requireOpen();
    const Field& f = fields_[size_t(index)];
    // A field changed in the edit buffer answers from edit_, converted by the field's type.
    // Unchanged fields of a row being added are empty.
    if (editMode_ != adEditNone && changed_[size_t(index)]) return fromStored(edit_[index], f.type_.type);
    if (editMode_ == adEditAdd) return QVariant();
    requireCurrent();
    loadRow();
    if (rowMissing_)
        vb::raise(vb::err::NoCurrentRecord, QStringLiteral("The current record has been deleted by another user."));
    return fromStored(row_[index], f.type_.type);
}

// ---- reading again ----

void Recordset::Requery() {
    requireOpen();
    // Requery drops any pending edit without saving it, unlike the moves, which call Update.
    editMode_ = adEditNone;
    resetEdit();
    if (kind_ == Kind::Keyset) loadKeys(params_);
    else loadSnapshot(params_);
    // On an empty result setPosition(0) gives EOF, since keys_ is empty.
    setPosition(0);
}

}  // namespace db
