/*
 * Creates a new database file through a catalogue. BuildDatabase makes the file on CreateConnStr's
 * string and builds UserTable in memory: the record id, one column per form row, then optional
 * notes and keyword columns, then the hidden columns. It appends that table, the UserProfile table
 * and the first account inside one transaction. A VbError or std::exception is caught, the
 * catalogue is closed, and then the error is shown and copied into the result. CreateUserTable
 * shares the dblayout helpers but builds UserTable alone from a caller's column callback.
 */
#include "create/DatabaseBuilder.h"

#include "platform/core/UiServices.h"
#include "platform/core/VbError.h"
#include "platform/format/FieldType.h"
#include "platform/format/VbConvert.h"

using db::ColumnDef;
using db::TableDef;

namespace dblayout {

// The path is appended as the Data Source value exactly as given, with nothing quoted or escaped.
QString CreateConnStr(const QString& path) {
    return QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;") + QStringLiteral("Jet OLEDB:Engine Type=5;") +
           QStringLiteral("Data Source=") + path;
}

void AppendRecordId(TableDef& table, const QString& description) {
    table.AppendColumn(QStringLiteral("TolvaneID"), db::adInteger);
    // The column is fetched back by name after appending, so its properties land on the ColumnDef
    // the table holds; the id becomes an auto-increment integer that cannot be null.
    ColumnDef& id = table.Column(QStringLiteral("TolvaneID"));
    id.SetProperty(QStringLiteral("AutoIncrement"), true);
    id.SetProperty(QStringLiteral("Description"), description);
    id.SetProperty(QStringLiteral("Nullable"), false);
    id.SetProperty(QStringLiteral("Jet OLEDB:Compressed UNICODE Strings"), false);
    // The primary-key index takes the column's own name and covers that column alone.
    db::IndexDef pk;
    pk.Name = QStringLiteral("TolvaneID");
    pk.PrimaryKey = true;
    pk.Unique = true;
    pk.Columns << QStringLiteral("TolvaneID");
    table.AppendIndex(pk);
}

// Both builders call this last, so the hidden columns follow every user column. SrchInt and
// SrchKey always come, SrchMemo only with notes, then RptFlg, which gets no description.
void AppendHiddenColumns(TableDef& table, bool withNotes) {
    auto mark = [&](const QString& name, const QString& description) {
        ColumnDef c(name, db::adSmallInt);
        table.AppendColumn(c);
        table.Column(name).SetProperty(QStringLiteral("Description"), description);
    };
    mark(QStringLiteral("SrchInt"), kSrchIntDescription);
    mark(QStringLiteral("SrchKey"), kSrchKeyDescription);
    if (withNotes) mark(QStringLiteral("SrchMemo"), kSrchMemoDescription);
    table.AppendColumn(ColumnDef(QStringLiteral("RptFlg"), db::adBoolean));
}

void AddFirstAccount(db::Connection& conn) {
    // The five values bind in order to ?1..?5; "SUPRVR" is the exact level SupervisorRights
    // accepts.
    conn.Execute(QStringLiteral("INSERT INTO UserProfile (UserName, FullName, UserDescription, UserLevel, PassWrd) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)"),
                 {QStringLiteral("Admin"), QStringLiteral("Administrator"), QStringLiteral("Admin Has Full Rights On Database"),
                  QStringLiteral("SUPRVR"), QString(QLatin1String(""))});
}

void CreateUserTable(const QString& path, const QString& idDescription, bool withNotes,
                     const std::function<void(TableDef&)>& columns) {
    db::Catalog cat;
    try {
        cat.Create(CreateConnStr(path));
        TableDef table(QStringLiteral("UserTable"));
        AppendRecordId(table, idDescription);
        // The caller's columns go between the record id and the hidden columns, which keeps the
        // hidden ones last.
        columns(table);
        AppendHiddenColumns(table, withNotes);
        cat.Append(table);
    } catch (...) {
        cat.Close();
        throw;
    }
    cat.Close();
}

TableDef UserProfileTable() {
    struct Col {
        const char* name;
        int size;
        const char* description;
        bool nullable;
    };
    // Each entry becomes a wide variable-length text column of the given size with compression
    // off; for example UserName is 20 characters and cannot be null.
    static const Col cols[] = {
        {"UserName", 20, "User Login Name", false},
        {"FullName", 25, "Full Name of User", true},
        {"UserDescription", 100, "Description of User", true},
        {"UserLevel", 8, "Security Level Of User", false},
        {"PassWrd", 8, "Password Of User", true},
    };
    TableDef t(QStringLiteral("UserProfile"));
    for (const Col& c : cols) {
        const QString name = QString::fromLatin1(c.name);
        t.AppendColumn(name, db::adVarWChar, c.size);
        ColumnDef& col = t.Column(name);
        col.SetProperty(QStringLiteral("Description"), QString::fromLatin1(c.description));
        col.SetProperty(QStringLiteral("Nullable"), c.nullable);
        col.SetProperty(QStringLiteral("Jet OLEDB:Compressed UNICODE Strings"), false);
    }
    return t;
}

}  // namespace dblayout

namespace {

// The description-field column of one form row; false when the row's type is none of the seven.
bool appendFieldColumn(TableDef& table, const DbFieldRow& row) {
    const vb::FieldType type = vb::FieldType::parse(row.type);
    ColumnDef c;
    c.Name = row.name;
    if (type.kind == vb::FieldKind::Text) {
        c.Type = db::adVarWChar;
        // A file-path field stores its path in a 100-character column with an FP suffix, so row
        // "Scan" gives column "ScanFP".
        if (type.filePath) {
            c.Name = row.name + QStringLiteral("FP");
            c.DefinedSize = 100;
        }
    } else if (type.kind == vb::FieldKind::Integer) {
        c.Type = db::adInteger;
    } else if (type.kind == vb::FieldKind::Decimal) {
        // The decimals text sets the scale under a fixed precision of 10, so decimals "2" gives a
        // numeric(10,2) column.
        c.NumericScale = vb::CByte(row.decimals);
        c.Precision = 10;
        c.Type = db::adNumeric;
    } else if (type.kind == vb::FieldKind::DateTime) {
        c.Type = db::adDate;
    } else if (type.kind == vb::FieldKind::Currency) {
        c.Type = db::adCurrency;
    } else if (type.kind == vb::FieldKind::Boolean) {
        c.Type = db::adBoolean;
    } else {
        // An unrecognised kind appends nothing; the caller ignores the result, so such a row adds
        // no column and raises no error.
        return false;
    }
    table.AppendColumn(c);
    return true;
}

}  // namespace

DatabaseBuildResult BuildDatabase(const QString& sNewFileName, const DatabaseDefinition& def) {
    DatabaseBuildResult result;
    db::Catalog cat;
    vb::VbError failure;
    bool failed = false;
    try {
        // 1. The empty file.
        cat.Create(dblayout::CreateConnStr(sNewFileName));
        // 2. The field count.
        result.NoFields = vb::CInt(def.noFieldsText);
        // 3 to 5. The table with its record id and primary key.
        TableDef table(QStringLiteral("UserTable"));
        dblayout::AppendRecordId(table);
        // 6. The description fields, row by row; the form has 20 rows.
        for (int i = 1; i <= result.NoFields; ++i) {
            // A count above kRows raises at i = 21. For example "25" fails after 20 columns were
            // added only to the in-memory table, so the file gets no table.
            if (i > DatabaseDefinition::kRows)
                vb::raise(vb::err::ControlArrayElement,
                          QStringLiteral("Control array element '%1' doesn't exist").arg(i));
            // When def.rows has fewer entries than NoFields, the later indices use a
            // default-constructed DbFieldRow.
            const DbFieldRow row = i <= def.rows.size() ? def.rows[i - 1] : DbFieldRow{};
            appendFieldColumn(table, row);
        }
        // 7. Notes.
        if (def.bMemo) table.AppendColumn(ColumnDef(QStringLiteral("Memofld"), db::adLongVarWChar));
        // 8. Keywords.
        const int keywords = def.keyWordsText.isEmpty() ? 0 : vb::CInt(def.keyWordsText);
        // The columns are named KeyWord1 to KeyWordN; a count of "3" gives KeyWord1, KeyWord2 and
        // KeyWord3.
        for (int j = 1; j <= keywords; ++j)
            table.AppendColumn(ColumnDef(QStringLiteral("KeyWord") + QString::number(j), db::adVarWChar));
        // 9 to 12. The search marks and the report flag.
        dblayout::AppendHiddenColumns(table, def.bMemo);
        // 13, 14. The tables, together or not at all.
        db::Connection& conn = cat.ActiveConnection();
        // UserTable, UserProfile and the first account are written in one transaction on the
        // catalogue's active connection, so a failure in any of them keeps both tables out. The
        // account is written only when both bUserSec and firstAccount are set.
        conn.BeginTrans();
        try {
            cat.Append(table);
            if (def.bUserSec) cat.Append(dblayout::UserProfileTable());
            if (def.bUserSec && def.firstAccount) dblayout::AddFirstAccount(conn);
            conn.CommitTrans();
        } catch (...) {
            // Rolls back only while the transaction is still open, then rethrows so the outer
            // handlers record the error.
            if (conn.InTransaction()) conn.RollbackTrans();
            throw;
        }
    } catch (const vb::VbError& e) {
        failure = e;
        failed = true;
    } catch (const std::exception& e) {
        // Other standard exceptions become an E_FAIL_ error carrying their what() text, decoded
        // with the local 8-bit codec.
        failure = vb::VbError(vb::err::E_FAIL_, QString::fromLocal8Bit(e.what()));
        failed = true;
    }
    // 15. Release the catalogue, which closes the file.
    cat.Close();
    // The message and result fields are filled only after Close, so the file is already released
    // while the box is up.
    if (failed) {
        vb::MsgBox(QStringLiteral(" Error No. ") + QString::number(failure.number) + QStringLiteral(" ") +
                       QStringLiteral("\r\n") + failure.description,
                   vb::vbCritical | vb::vbOKOnly, QStringLiteral("Create New Database Error"));
        result.bCreateFailed = true;
        result.errorNumber = failure.number;
        result.errorDescription = failure.description;
    }
    return result;
}

QString CleanFieldName(const QString& name) {
    static const struct { const char* from; const char* to; } rules[] = {
        {" ", "_"}, {"|", "_"}, {"*", "_"}, {",", "_"}, {"'", "_"}, {"/", "_"}, {"\\", "_"}, {"(", "_"}, {")", "_"},
        {"-", ""},  {".", ""},  {";", "_"}, {"?", "_"}, {":", "_"}, {"&", "_"}, {"$", "_"}, {"#", "Number"},
    };
    // Each rule replaces every occurrence, in table order. No replacement yields a character a
    // later rule matches, so order does not change the result: "Part-No. #" becomes
    // "PartNo_Number".
    QString out = name;
    for (const auto& r : rules) out.replace(QString::fromLatin1(r.from), QString::fromLatin1(r.to), Qt::CaseSensitive);
    return out;
}
