#pragma once
// What the text of a query says about the record set that reads it.
#include <QString>

namespace db {

struct QueryShape {
    enum class Kind {
        Other,        // not rows of one table: DISTINCT, GROUP BY, joins, compounds, no FROM, not a SELECT
        OneTable,     // a SELECT of one table's rows, which can be read by their row ids
        AllColumns,   // the same, as SELECT * (a set that may be updatable)
    };
    Kind kind = Kind::Other;
    QString table;    // the one table, unquoted (OneTable, AllColumns)
    QString keySql;   // reads the row ids of the query's rows, in its order (OneTable, AllColumns)
};

// The shape of a query in SQLite's dialect (Jet's forms already rewritten). The text alone
// decides it; the set still checks that every column it reads comes from the table.
QueryShape queryShape(const QString& sql);

}  // namespace db
