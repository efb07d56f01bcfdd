#include "search/SearchMarks.h"

#include "platform/db/Connection.h"
#include "platform/db/KeptKeys.h"

#include <QStringList>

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
    const QString marked = memo ? QStringLiteral("SrchInt > 0 OR SrchKey > 0 OR SrchMemo > 0 OR RptFlg <> 0")
                                : QStringLiteral("SrchInt > 0 OR SrchKey > 0 OR RptFlg <> 0");
    // Each criterion once a row (the subquery is kept apart by its OFFSET, so that its columns
    // are not expanded into every place the outer queries use them).
    QStringList inner = {QStringLiteral("TolvaneID AS id"), QStringLiteral("SrchInt AS oi"), QStringLiteral("SrchKey AS ok"),
                         QStringLiteral("RptFlg AS orf"), QStringLiteral("(%1) IS TRUE AS c").arg(marked)};
    if (memo) inner << QStringLiteral("SrchMemo AS om");
    inner << groupMark(plan.fields, plan.fieldAnd, st.params) + QStringLiteral(" AS fi");
    inner << groupMark(plan.keywords, plan.keyAnd, st.params) + QStringLiteral(" AS fk");
    if (memo) {
        if (plan.notesOn) {
            inner << QStringLiteral("CASE WHEN (%1) IS TRUE THEN 1 END AS fm").arg(plan.notes.where);
            st.params += plan.notes.params;
        } else {
            inner << QStringLiteral("NULL AS fm");
        }
    }
    // The new marks under the names the result's condition reads: a criterion's mark, else the
    // old mark cleared when the row carried any mark.
    QStringList next = {QStringLiteral("id"), QStringLiteral("oi"), QStringLiteral("ok"), QStringLiteral("orf"),
                        QStringLiteral("c"), QStringLiteral("coalesce(fi, CASE WHEN c THEN 0 ELSE oi END) AS SrchInt"),
                        QStringLiteral("coalesce(fk, CASE WHEN c THEN 0 ELSE ok END) AS SrchKey")};
    if (memo) next << QStringLiteral("om") << QStringLiteral("coalesce(fm, CASE WHEN c THEN 0 ELSE om END) AS SrchMemo");
    QStringList out = {QStringLiteral("id"), QStringLiteral("SrchInt"), QStringLiteral("SrchKey"),
                       QStringLiteral("CASE WHEN (%1) IS TRUE THEN 1 WHEN c THEN 0 ELSE orf END AS RptFlg").arg(plan.result)};
    QStringList changed = {QStringLiteral("coalesce(oi, 0) <> coalesce(SrchInt, 0)"),
                           QStringLiteral("coalesce(ok, 0) <> coalesce(SrchKey, 0)"),
                           QStringLiteral("coalesce(orf, 0) <> coalesce(RptFlg, 0)")};
    QString set = QStringLiteral("SrchInt = n.SrchInt, SrchKey = n.SrchKey, RptFlg = n.RptFlg");
    if (memo) {
        out << QStringLiteral("SrchMemo");
        changed << QStringLiteral("coalesce(om, 0) <> coalesce(SrchMemo, 0)");
        set += QStringLiteral(", SrchMemo = n.SrchMemo");
    }
    out << QStringLiteral("oi") << QStringLiteral("ok") << QStringLiteral("orf");
    if (memo) out << QStringLiteral("om");
    const QString rows = QStringLiteral("SELECT %1 FROM UserTable LIMIT -1 OFFSET 0").arg(inner.join(QStringLiteral(", ")));
    const QString marks = QStringLiteral("SELECT %1 FROM (%2)").arg(next.join(QStringLiteral(", ")), rows);
    const QString result = QStringLiteral("SELECT %1 FROM (%2)").arg(out.join(QStringLiteral(", ")), marks);
    st.sql = QStringLiteral("UPDATE UserTable SET %1 FROM (SELECT * FROM (%2) WHERE %3) AS n WHERE UserTable.TolvaneID = n.id")
                 .arg(set, result, changed.join(QStringLiteral(" OR ")));
    return st;
}

qint64 WriteMarks(db::Connection& conn, const MarkStatement& st) {
    WideCache wide(conn);
    return conn.Execute(st.sql, st.params);
}

MarksCommit::MarksCommit(db::Connection& conn) : conn_(conn), before_(db::FileChangeCounter(conn.handle())) {}

void MarksCommit::Committed(qint64 rowsWritten) {
    // Only a commit of this write alone raised the counter by exactly one.
    if (rowsWritten > 0 && before_ >= 0 && db::FileChangeCounter(conn_.handle()) == before_ + 1)
        db::NoteRowsKept(conn_.handle(), before_);
}

}  // namespace search
