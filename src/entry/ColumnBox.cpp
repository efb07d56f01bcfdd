/*
 * Sorts UserTable's columns into the entry view's boxes by name and type, and uses that sort to
 * list the view's fields from an open record set. Keyword columns are counted and listed as text;
 * unshowable types are dropped.
 */
#include "entry/ColumnBox.h"

#include "platform/db/Recordset.h"
#include "shell/DBDef.h"

ColumnBox columnBox(const QString& name, const vb::FieldType& type) {
    // The prefix test runs first, so any column whose name starts with "Key" is a keyword whatever
    // its type.
    if (name.left(3) == QLatin1String("Key")) return ColumnBox::Keyword;
    if (type.kind == vb::FieldKind::Memo) return ColumnBox::Notes;
    if (type.kind == vb::FieldKind::Integer &&
        (name == QLatin1String("SrchInt") || name == QLatin1String("SrchKey") || name == QLatin1String("TolvaneID")))
        return ColumnBox::Hidden;
    return type.kind == vb::FieldKind::None ? ColumnBox::None : ColumnBox::Field;
}

int ListEntryFields(db::Recordset& rs, DBFldFunct& fields) {
    int keywords = 0;
    const int c = rs.FieldCount();
    // Visits indices 1 to c - 4; with 12 columns, indices 1 to 8.
    for (int i = 1; i <= c - 4; ++i) {
        const db::Field& column = rs.Fields(i);
        const QString name = column.Name();
        const vb::FieldType type = vb::FieldType::ofColumn(int16_t(column.Type()), column.NumericScale(), name);
        switch (columnBox(name, type)) {
        case ColumnBox::Keyword:
            fields.Add(name, vb::FieldType{vb::FieldKind::Text}.name());
            ++keywords;
            break;
        case ColumnBox::None: break;
        default: fields.Add(name, type.name()); break;
        }
    }
    return keywords;
}
