// Record set operations that read many rows: Find and GetRows.
#include "platform/core/VbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/JetSql.h"
#include "platform/db/Recordset.h"
#include "platform/db/TypeMap.h"
#include "platform/format/YesNo.h"

#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <sqlite3.h>
#include <unordered_map>
#include <unordered_set>

namespace db {

using detail::Statement;

// Stores a pending edit, asks the table in one query for the ids of all rows meeting the
// criterion, then walks the keys from the start position to the first key among them, so the set's
// order decides which match is found.
void Recordset::Find(const QString& criteria, qint64 skip, bool forward) {
    requireOpen();
    implicitUpdate();
    // Two-character operators come before their one-character prefixes, so "Price >= 10" reads as
    // operator >= and value 10, not operator > and value "= 10".
    static const QRegularExpression re(
        QStringLiteral(R"(^\s*(\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)\s*(<=|>=|<>|=|<|>|\bLIKE\b)\s*(.*?)\s*$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const auto m = re.match(criteria);
    if (!m.hasMatch())
        vb::raise(vb::err::InvalidArgument, QStringLiteral("The criterion '%1' is not of the form column, operator, value.")
                                                .arg(criteria));
    QString column = m.captured(1);
    if (column.startsWith('[')) column = column.mid(1, column.size() - 2);
    const QString op = m.captured(2).toUpper();
    const QString literal = m.captured(3);
    int fieldIndex = -1;
    // The loop does not stop at a match: of fields whose names differ only in case, the last one
    // is used.
    for (int i = 0; i < int(fields_.size()); ++i)
        if (fields_[size_t(i)].name_.compare(column, Qt::CaseInsensitive) == 0) fieldIndex = i;
    if (fieldIndex < 0) vb::raise(vb::err::ItemNotFound);
    // A snapshot has no single table to query; an unknown column on it raises ItemNotFound first.
    if (kind_ != Kind::Keyset)
        vb::raise(err::FeatureNotAvailable, QStringLiteral("Find is not available on a record set of this query."));

    // The value: 'text', #date#, a number or a yes/no word.
    QVariant value;
    bool ok = false;
    // Tried in order: quoted text with doubled quotes undone ('O''Brien' gives O'Brien); a #date#
    // through translateJetSql; an integer, so 42 binds as an integer and 4.5 as a double; then a
    // yes/no word as 1 or 0, the form toStored keeps booleans in.
    if (literal.size() >= 2 && literal.startsWith('\'') && literal.endsWith('\''))
        value = literal.mid(1, literal.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    else if (literal.size() >= 2 && literal.startsWith('#') && literal.endsWith('#'))
        value = translateJetSql(literal).mid(1, 19);
    else if (const qint64 i = literal.toLongLong(&ok); ok)
        value = i;
    else if (const double d = literal.toDouble(&ok); ok)
        value = d;
    else if (const auto b = vb::readYesNo(QStringView(literal)))
        value = qint64(*b ? 1 : 0);
    else
        vb::raise(vb::err::InvalidArgument, QStringLiteral("The value '%1' is not understood.").arg(literal));
    // The field's table column (origin_) is queried, which can differ from the field's name, and
    // the value is bound rather than spliced into the text.
    QString condition = Connection::Bracket(fields_[size_t(fieldIndex)].origin_) + QLatin1Char(' ') + op + QStringLiteral(" ?1");
    if (op == QLatin1String("LIKE")) {
        value = likePattern(value.toString());
        condition += QStringLiteral(" ESCAPE '\\'");
    }
    std::unordered_set<qint64> hits;
    {
        Statement st(db(), QStringLiteral("SELECT _rowid_ FROM %1 WHERE %2").arg(Connection::Bracket(table_), condition));
        st.bind(1, value);
        while (st.step()) hits.insert(sqlite3_column_int64(st.get(), 0));
    }
    const qint64 n = qint64(keys_.size());
    qint64 start = pos_;
    // After Delete, pos_ already holds the row that followed: with keys 5, 7, 9 and 7 deleted,
    // pos_ 1 now holds 9, so a forward search starts there and a backward one at 0.
    if (onDeleted_ && !forward) start = pos_ - 1;
    start += forward ? skip : -skip;
    if (forward) {
        // From BOF the search starts at 0; finding nothing leaves the set at EOF.
        for (qint64 i = std::max<qint64>(start, 0); i < n; ++i)
            if (hits.count(keys_[size_t(i)])) return setPosition(i);
        setPosition(n);
    } else {
        for (qint64 i = std::min(start, n - 1); i >= 0; --i)
            if (hits.count(keys_[size_t(i)])) return setPosition(i);
        setPosition(-1);
    }
}

QVariantList Recordset::convertRow(const QVariantList& stored) const {
    QVariantList row;
    row.reserve(stored.size());
    for (int i = 0; i < stored.size(); ++i) row << fromStored(stored[i], fields_[size_t(i)].type_.type);
    return row;
}

// Reads 500 keys per statement, by id range or id list, and matches the returned rows to the keys
// so that out has one entry per position, in key order.
QList<QVariantList> Recordset::readRows(sqlite3* h, qint64 from, qint64 to, const std::vector<int>* only) const {
    QList<QVariantList> out;
    out.reserve(to - from);
    const qint64 batch = 500;
    std::vector<int> read;   // the fields read, in the statement's order
    // Indexes outside the fields are left out of the SELECT but still get a Null in each row,
    // through rowOf.
    if (only) {
        for (int f : *only)
            if (f >= 0 && f < int(fields_.size())) read.push_back(f);
    } else {
        for (int f = 0; f < int(fields_.size()); ++f) read.push_back(f);
    }
    QStringList cols{QStringLiteral("_rowid_")};
    for (int f : read) cols << Connection::Bracket(fields_[size_t(f)].origin_);
    const QString select = QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(cols.join(QStringLiteral(", ")), Connection::Bracket(table_));
    const auto rowOf = [&](const Statement& st) {
        QVariantList row;
        row.reserve(only ? qsizetype(only->size()) : qsizetype(read.size()));
        // c counts only the columns read, after _rowid_: with only = {2, 99, 0} the SELECT reads
        // _rowid_, field 2, field 0, and each row is column 1, Null, column 2.
        for (size_t k = 0, c = 0; k < (only ? only->size() : read.size()); ++k) {
            const int f = only ? (*only)[k] : read[k];
            if (f >= 0 && f < int(fields_.size())) row << fromStored(st.column(int(++c)), fields_[size_t(f)].type_.type);
            else row << QVariant();
        }
        return row;
    };
    for (qint64 b = from; b < to; b += batch) {
        const qint64 e = std::min(to, b + batch);
        const auto first = keys_.begin() + b, last = keys_.begin() + e;
        // Keys in ascending order and close together (a table read in its own order) are read as
        // one range of row ids, whose rows come in that order; others by their list.
        const bool ascending = std::adjacent_find(first, last, std::greater_equal<qint64>()) == last;
        // Dense means an id span under twice the batch size: 500 keys from 1000 to 1900 span 900 <
        // 1000 and use BETWEEN, while keys 10 apart use the IN list. A range can return ids that
        // are not in the set; the merge skips them.
        if (ascending && keys_[size_t(e - 1)] - keys_[size_t(b)] < 2 * (e - b)) {
            Statement st(h, select + QStringLiteral("_rowid_ BETWEEN ? AND ?"));
            st.bind(1, keys_[size_t(b)]);
            st.bind(2, keys_[size_t(e - 1)]);
            qint64 i = b;
            while (st.step()) {
                const qint64 id = sqlite3_column_int64(st.get(), 0);
                // Keys below the id just read have no row in the file and get an empty list; an id
                // matching no key is skipped.
                for (; i < e && keys_[size_t(i)] < id; ++i) out << QVariantList();
                if (i < e && keys_[size_t(i)] == id) {
                    out << rowOf(st);
                    ++i;
                }
            }
            for (; i < e; ++i) out << QVariantList();
            continue;
        }
        QString marks;
        marks.reserve(2 * (e - b));
        for (qint64 i = b; i < e; ++i) marks += i > b ? QLatin1String(",?") : QLatin1String("?");
        Statement st(h, select + QStringLiteral("_rowid_ IN (%1)").arg(marks));
        for (qint64 i = b; i < e; ++i) st.bind(int(i - b + 1), keys_[size_t(i)]);
        // The IN list's rows come back in no set order, so they are gathered by id and put out in
        // key order.
        std::unordered_map<qint64, QVariantList> got;
        while (st.step()) got.emplace(sqlite3_column_int64(st.get(), 0), rowOf(st));
        for (qint64 i = b; i < e; ++i) {
            const auto it = got.find(keys_[size_t(i)]);
            out << (it != got.end() ? std::move(it->second) : QVariantList());
        }
    }
    return out;
}

QList<QVariantList> Recordset::rowsAt(sqlite3* h, qint64 first, qint64 count, const std::vector<int>* only) const {
    requireOpen();
    QList<QVariantList> out;
    const qint64 n = qint64(keys_.size());
    const qint64 from = std::max<qint64>(first, 0);
    // Clamped to the set: with 10 keys, first 8 and count 5 give positions 8 and 9; a negative
    // count gives nothing.
    const qint64 to = std::min(n, from + std::max<qint64>(count, 0));
    if (from >= to) return out;
    if (kind_ == Kind::Snapshot) {
        for (qint64 i = from; i < to; ++i) {
            QVariantList row = convertRow(snapshot_[size_t(i)]);
            if (only) {
                QVariantList listed;
                for (int f : *only) listed << row.value(f);
                row = std::move(listed);
            }
            out << std::move(row);
        }
        return out;
    }
    return readRows(h ? h : db(), from, to, only);
}

QList<QVariantList> Recordset::RowsAt(qint64 first, qint64 count) const { return rowsAt(nullptr, first, count, nullptr); }

QList<QVariantList> Recordset::RowsAt(Connection& conn, qint64 first, qint64 count, const std::vector<int>& fields) const {
    if (!conn.IsOpen()) vb::raise(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    return rowsAt(conn.handle(), first, count, &fields);
}

QList<QVariantList> Recordset::GetRows(qint64 maxRows) {
    requireOpen();
    implicitUpdate();
    QList<QVariantList> out;
    const qint64 n = qint64(keys_.size());
    qint64 from = std::max<qint64>(pos_, 0);
    // An empty set or one at EOF raises NoCurrentRecord unless the current row was just deleted:
    // after deleting the last row pos_ equals n and an empty list comes back.
    if (!onDeleted_ && (keys_.empty() || pos_ >= n || pos_ < 0)) {
        if (keys_.empty() || pos_ >= n) vb::raise(vb::err::NoCurrentRecord);
    }
    // With n 10, pos_ 3 and maxRows 4, positions 3 to 6 are read.
    const qint64 to = maxRows < 0 ? n : std::min(n, from + maxRows);
    if (kind_ == Kind::Snapshot) {
        for (qint64 i = from; i < to; ++i) out << convertRow(snapshot_[size_t(i)]);
    } else {
        // Rows gone from the file are left out.
        for (QVariantList& row : readRows(db(), from, to))
            if (!row.isEmpty()) out << std::move(row);
    }
    // When maxRows stops early, the next unread row becomes current rather than EOF.
    setPosition(to);
    return out;
}

}  // namespace db
