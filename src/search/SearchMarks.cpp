#include "search/SearchMarks.h"

#include "platform/db/Connection.h"
#include "platform/db/KeptKeys.h"

#include <QStringList>
#include <limits>
#include <sqlite3.h>

namespace search {

namespace {

// The mark a group of criteria gives a row, or NULL when the row meets none of them (then the
// cleared old mark stands). And: how many criteria, from the first, the row meets in a row.
// Or: the number of the last criterion it meets.
QString groupMark(const std::vector<MarkCondition>& conds, bool andLogic, QVariantList& params) {
    const int n = int(conds.size());
    if (n == 0) return QStringLiteral("NULL");
    QString s = QStringLiteral("CASE");
    if (andLogic) {
        for (int k = 1; k <= n; ++k) {
            s += QStringLiteral(" WHEN (%1) IS NOT TRUE THEN %2").arg(conds[size_t(k - 1)].where,
                                                                     k == 1 ? QStringLiteral("NULL") : QString::number(k - 1));
            params += conds[size_t(k - 1)].params;
        }
        return s + QStringLiteral(" ELSE %1 END").arg(n);
    }
    for (int k = n; k >= 1; --k) {
        s += QStringLiteral(" WHEN (%1) IS TRUE THEN %2").arg(conds[size_t(k - 1)].where).arg(k);
        params += conds[size_t(k - 1)].params;
    }
    return s + QStringLiteral(" END");
}

// Restores the connection's page cache size when the write is over.
class WideCache {
public:
    explicit WideCache(db::Connection& conn) : conn_(conn) {
        was_ = conn.Scalar(QStringLiteral("PRAGMA cache_size")).toLongLong();
        conn.Execute(QStringLiteral("PRAGMA cache_size = -32768"));   // 32 MiB
    }
    ~WideCache() {
        try {
            conn_.Execute(QStringLiteral("PRAGMA cache_size = %1").arg(was_));
        } catch (...) {
        }
    }
    WideCache(const WideCache&) = delete;
    WideCache& operator=(const WideCache&) = delete;

private:
    db::Connection& conn_;
    qint64 was_ = 0;
};

}  // namespace

MarkStatement MarkUpdate(const MarkPlan& plan) {
    MarkStatement st;
    const bool memo = plan.hasNotes;
    st.hasNotes = memo;
    const QString marked = memo ? QStringLiteral("SrchInt > 0 OR SrchKey > 0 OR SrchMemo > 0 OR RptFlg <> 0")
                                : QStringLiteral("SrchInt > 0 OR SrchKey > 0 OR RptFlg <> 0");
    // The criteria's marks: a criterion's level, or NULL where the row meets none of its group.
    const auto criteria = [&plan, memo](QVariantList& params) {
        QStringList m = {groupMark(plan.fields, plan.fieldAnd, params), groupMark(plan.keywords, plan.keyAnd, params)};
        if (memo && plan.notesOn) {
            m << QStringLiteral("CASE WHEN (%1) IS TRUE THEN 1 END").arg(plan.notes.where);
            params += plan.notes.params;
        } else if (memo) {
            m << QStringLiteral("NULL");
        }
        return m;
    };
    // Each criterion once a row that the pass reads (the subquery is kept apart by its OFFSET, so
    // that its columns are not expanded into every place the outer queries use them).
    const QStringList found = criteria(st.params);
    QStringList inner = {QStringLiteral("TolvaneID AS id"), QStringLiteral("SrchInt AS oi"), QStringLiteral("SrchKey AS ok"),
                         QStringLiteral("RptFlg AS orf"), QStringLiteral("(%1) IS TRUE AS c").arg(marked)};
    if (memo) inner << QStringLiteral("SrchMemo AS om");
    inner << found[0] + QStringLiteral(" AS fi") << found[1] + QStringLiteral(" AS fk");
    if (memo) inner << found[2] + QStringLiteral(" AS fm");
    // Only the rows whose marks may change or that the result may take are read on: those that
    // carry a mark, that some criterion takes, or whose marks as they stand meet the result. Any
    // other row keeps its marks, and its RptFlg is not set.
    QStringList candidate = {QStringLiteral("(%1)").arg(marked)};
    for (const QString& m : criteria(st.params)) candidate << QStringLiteral("%1 IS NOT NULL").arg(m);
    candidate << QStringLiteral("(%1)").arg(plan.result);
    // The new marks under the names the result's condition reads: a criterion's mark, else the
    // old mark cleared when the row carried any mark.
    QStringList next = {QStringLiteral("id"), QStringLiteral("oi"), QStringLiteral("ok"), QStringLiteral("orf"),
                        QStringLiteral("c"), QStringLiteral("coalesce(fi, CASE WHEN c THEN 0 ELSE oi END) AS SrchInt"),
                        QStringLiteral("coalesce(fk, CASE WHEN c THEN 0 ELSE ok END) AS SrchKey")};
    if (memo) next << QStringLiteral("om") << QStringLiteral("coalesce(fm, CASE WHEN c THEN 0 ELSE om END) AS SrchMemo");
    QStringList out = {QStringLiteral("id"), QStringLiteral("SrchInt"), QStringLiteral("SrchKey"),
                       QStringLiteral("CASE WHEN (%1) IS TRUE THEN 1 WHEN c THEN 0 ELSE orf END AS RptFlg").arg(plan.result)};
    if (memo) out << QStringLiteral("SrchMemo");
    out << QStringLiteral("oi") << QStringLiteral("ok") << QStringLiteral("orf");
    if (memo) out << QStringLiteral("om");
    // A mark that changes is always a number (a criterion's level or 0), so Null can stand for
    // "as it was". Null and 0 read alike: a Null mark that becomes 0 is written only with others.
    QStringList cols = {QStringLiteral("id"), QStringLiteral("CASE WHEN SrchInt IS NOT oi THEN SrchInt END"),
                        QStringLiteral("CASE WHEN SrchKey IS NOT ok THEN SrchKey END"),
                        QStringLiteral("CASE WHEN RptFlg IS NOT orf THEN RptFlg END")};
    QStringList changed = {QStringLiteral("coalesce(oi, 0) <> coalesce(SrchInt, 0)"),
                           QStringLiteral("coalesce(ok, 0) <> coalesce(SrchKey, 0)"),
                           QStringLiteral("coalesce(orf, 0) <> coalesce(RptFlg, 0)")};
    if (memo) {
        cols << QStringLiteral("CASE WHEN SrchMemo IS NOT om THEN SrchMemo END");
        changed << QStringLiteral("coalesce(om, 0) <> coalesce(SrchMemo, 0)");
    }
    cols << QStringLiteral("(%1) AS changed").arg(changed.join(QStringLiteral(" OR ")))
         << QStringLiteral("(RptFlg <> 0) IS TRUE AS found");
    const QString rows = QStringLiteral("SELECT %1 FROM UserTable WHERE (%2) AND TolvaneID > :after LIMIT -1 OFFSET 0")
                             .arg(inner.join(QStringLiteral(", ")), candidate.join(QStringLiteral(" OR ")));
    const QString marks = QStringLiteral("SELECT %1 FROM (%2)").arg(next.join(QStringLiteral(", ")), rows);
    const QString result = QStringLiteral("SELECT %1 FROM (%2)").arg(out.join(QStringLiteral(", ")), marks);
    st.sql = QStringLiteral("SELECT * FROM (SELECT %1 FROM (%2)) WHERE changed OR found").arg(cols.join(QStringLiteral(", ")), result);
    return st;
}

MarksWritten WriteMarks(db::Connection& conn, const MarkStatement& st, size_t batchRows) {
    WideCache wide(conn);
    sqlite3* db = conn.handle();   // open: the cache was set on it
    const int marks = st.hasNotes ? 4 : 3;
    db::detail::Statement read(db, st.sql);
    read.bindAll(st.params);
    const int after = sqlite3_bind_parameter_index(read.get(), ":after");
    db::detail::Statement write(db, QStringLiteral("UPDATE UserTable SET SrchInt = coalesce(?1, SrchInt), "
                                                   "SrchKey = coalesce(?2, SrchKey), RptFlg = coalesce(?3, RptFlg)%1 "
                                                   "WHERE TolvaneID = ?5")
                                        .arg(st.hasNotes ? QStringLiteral(", SrchMemo = coalesce(?4, SrchMemo)") : QString()));
    // The rows to write are gathered a batch at a time and written once the read has let go of
    // the table, the next batch read from the row after the last one seen.
    struct Change {
        qint64 id;
        qint64 mark[4];
    };
    constexpr qint64 kKeep = std::numeric_limits<qint64>::min();
    std::vector<Change> batch;
    MarksWritten done;
    qint64 last = std::numeric_limits<qint64>::min();
    for (bool more = true; more;) {
        sqlite3_reset(read.get());
        sqlite3_bind_int64(read.get(), after, last);
        more = false;
        while (read.step()) {
            sqlite3_stmt* r = read.get();
            last = sqlite3_column_int64(r, 0);
            if (sqlite3_column_int(r, marks + 2)) done.foundIds.push_back(last);
            if (!sqlite3_column_int(r, marks + 1)) continue;
            Change c{last, {kKeep, kKeep, kKeep, kKeep}};
            for (int m = 0; m < marks; ++m)
                if (sqlite3_column_type(r, m + 1) != SQLITE_NULL) c.mark[m] = sqlite3_column_int64(r, m + 1);
            batch.push_back(c);
            if (batch.size() >= batchRows) {
                more = true;
                break;
            }
        }
        sqlite3_reset(read.get());
        for (const Change& c : batch) {
            sqlite3_stmt* w = write.get();
            sqlite3_reset(w);
            for (int m = 0; m < marks; ++m) {
                if (c.mark[m] == kKeep) sqlite3_bind_null(w, m + 1);
                else sqlite3_bind_int64(w, m + 1, c.mark[m]);
            }
            sqlite3_bind_int64(w, 5, c.id);
            write.step();
            done.written += sqlite3_changes(db);
        }
        sqlite3_reset(write.get());
        batch.clear();
    }
    done.found = qint64(done.foundIds.size());
    return done;
}

qint64 WriteAll(db::Connection& conn, const QString& update) {
    WideCache wide(conn);
    return conn.Execute(update);
}

MarksCommit::MarksCommit(db::Connection& conn) : conn_(conn), before_(db::FileChangeCounter(conn.handle())) {}

void MarksCommit::Committed(qint64 rowsWritten) {
    // Only a commit of this write alone raised the counter by exactly one.
    if (rowsWritten > 0 && before_ >= 0 && db::FileChangeCounter(conn_.handle()) == before_ + 1)
        db::NoteRowsKept(conn_.handle(), before_);
}

}  // namespace search
