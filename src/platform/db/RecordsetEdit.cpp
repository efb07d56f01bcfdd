// The record set's edit buffer: the values of the row being edited or added, which of them
// changed, and storing them (Update, or moving off the row), dropping them (CancelUpdate), and
// deleting the current row.
#include "platform/core/VbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeMap.h"

#include <algorithm>
#include <sqlite3.h>

namespace db {

using detail::Statement;

namespace {

[[noreturn]] void raiseNotUpdatable() {
    vb::raise(err::FeatureNotAvailable,
              QStringLiteral("Current Recordset does not support updating. This may be a limitation of the provider, "
                             "or of the selected locktype."));
}

// Whether two stored values are the same, storage class and all.
bool sameStored(const QVariant& a, const QVariant& b) {
    if (a.isNull() || b.isNull()) return a.isNull() == b.isNull();
    return a.typeId() == b.typeId() && a == b;
}

}  // namespace

void Recordset::setFieldValue(int index, const QVariant& value) {
    requireOpen();
    if (!updatable_) raiseNotUpdatable();
    requireCurrent();
    const Field& f = fields_[size_t(index)];
    if (!rowidColumn_.isEmpty() && f.origin_.compare(rowidColumn_, Qt::CaseInsensitive) == 0)
        vb::raise(vb::err::DB_E_ERRORSOCCURRED, QStringLiteral("The field '%1' is numbered by the database and cannot be changed.").arg(f.name_));
    QVariant stored;
    QString reason;
    if (!toStored(value, f.type_, stored, reason))
        vb::raise(vb::err::DB_E_ERRORSOCCURRED, QStringLiteral("The field '%1' cannot take the value: %2.").arg(f.name_, reason));
    if (editMode_ == adEditNone) {
        loadRow();
        if (rowMissing_)
            vb::raise(vb::err::NoCurrentRecord, QStringLiteral("The current record has been deleted by another user."));
        edit_ = row_;
        changed_.assign(fields_.size(), false);
        editMode_ = adEditInProgress;
    }
    edit_[index] = stored;
    changed_[size_t(index)] = true;
}

void Recordset::resetEdit() {
    edit_.clear();
    changed_.clear();
}

void Recordset::AddNew() {
    requireOpen();
    if (!updatable_) raiseNotUpdatable();
    implicitUpdate();
    posBeforeAdd_ = onDeleted_ ? std::min<qint64>(pos_, qint64(keys_.size())) : pos_;
    edit_.clear();
    for (size_t i = 0; i < fields_.size(); ++i) edit_ << QVariant();
    changed_.assign(fields_.size(), false);
    editMode_ = adEditAdd;
    onDeleted_ = false;
    rowLoaded_ = false;
    notifyMove();
}

void Recordset::Update() {
    requireOpen();
    if (!updatable_) raiseNotUpdatable();
    if (editMode_ == adEditAdd) return insertRow();
    requireCurrent();
    if (editMode_ == adEditInProgress) updateRow();
}

void Recordset::insertRow() {
    const qint64 changes = sqlite3_total_changes64(db());
    QStringList cols, marks;
    QVariantList values;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!changed_[i]) continue;
        cols << Connection::Bracket(fields_[i].origin_);
        marks << QStringLiteral("?%1").arg(values.size() + 1);
        values << edit_[int(i)];
    }
    const QString sql = cols.isEmpty()
        ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Connection::Bracket(table_))
        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(Connection::Bracket(table_), cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    {
        Statement st(db(), sql);
        st.bindAll(values);
        st.step();
    }
    const qint64 key = sqlite3_last_insert_rowid(db());
    if (!keys_.empty() && key <= keys_.back()) keysAscending_ = false;
    keys_.push_back(key);
    byKeyValid_ = false;
    noteOwnWrite(changes);
    editMode_ = adEditNone;
    const QVariantList inserted = std::move(edit_);
    resetEdit();
    pos_ = qint64(keys_.size()) - 1;
    onDeleted_ = false;
    rowLoaded_ = false;
    if (written_) written_({}, inserted);
}

void Recordset::updateRow() {
    // Only the columns whose value changes are written, and only while they still hold what was
    // read: a row that another user changed (or deleted) since keeps the other user's values and
    // the update fails with 0x80040E38, as the provider's optimistic locking reports it.
    QStringList sets, checks;
    QVariantList values;
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (!changed_[i] || sameStored(edit_[int(i)], row_.value(int(i)))) continue;
        const QString column = Connection::Bracket(fields_[i].origin_);
        values << edit_[int(i)];
        sets << QStringLiteral("%1 = ?%2").arg(column).arg(values.size());
        values << row_.value(int(i));
        checks << QStringLiteral("%1 IS ?%2 COLLATE BINARY").arg(column).arg(values.size());
    }
    const bool writes = !sets.isEmpty();
    const qint64 changes = sqlite3_total_changes64(db());
    if (writes) {
        values << keys_[size_t(pos_)];
        const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE _rowid_ = ?%3 AND %4")
                                .arg(Connection::Bracket(table_), sets.join(QStringLiteral(", ")))
                                .arg(values.size())
                                .arg(checks.join(QStringLiteral(" AND ")));
        Statement st(db(), sql);
        st.bindAll(values);
        st.step();
        if (sqlite3_changes(db()) == 0) {
            // The edit stays. The row is read as it is now, so that it shows whether the row is
            // gone and so that saving again writes over the other user's change.
            rowLoaded_ = false;
            try {
                loadRow();
            } catch (const vb::VbError&) {
                rowLoaded_ = false;
            }
            vb::raise(vb::err::DB_E_CONCURRENCYVIOLATION);
        }
        noteOwnWrite(changes);
    }
    editMode_ = adEditNone;
    const QVariantList before = std::move(row_), after = std::move(edit_);
    resetEdit();
    row_.clear();
    rowLoaded_ = false;
    if (writes && written_) written_(before, after);
}

void Recordset::CancelUpdate() {
    requireOpen();
    if (editMode_ == adEditAdd) {
        editMode_ = adEditNone;
        resetEdit();
        setPosition(posBeforeAdd_);
    } else if (editMode_ == adEditInProgress) {
        editMode_ = adEditNone;
        resetEdit();
        rowLoaded_ = false;
    }
}

void Recordset::Delete() {
    requireOpen();
    if (!updatable_) raiseNotUpdatable();
    if (editMode_ == adEditAdd)
        vb::raise(vb::err::IllegalOperation, QStringLiteral("Operation is not allowed in this context."));
    requireCurrent();
    if (written_) loadRow();   // the values the row leaves with
    const qint64 changes = sqlite3_total_changes64(db());
    {
        Statement st(db(), QStringLiteral("DELETE FROM %1 WHERE _rowid_ = ?1").arg(Connection::Bracket(table_)));
        st.bind(1, keys_[size_t(pos_)]);
        st.step();
    }
    if (sqlite3_changes(db()) == 0) {
        rowLoaded_ = false;   // another user deleted it: reading it again shows so
        vb::raise(vb::err::DB_E_CONCURRENCYVIOLATION);
    }
    editMode_ = adEditNone;
    resetEdit();
    keys_.erase(keys_.begin() + pos_);
    byKeyValid_ = false;
    noteOwnWrite(changes);
    onDeleted_ = true;
    const QVariantList before = std::move(row_);
    row_.clear();
    rowLoaded_ = false;
    if (written_ && !before.isEmpty()) written_(before, {});
}

}  // namespace db
