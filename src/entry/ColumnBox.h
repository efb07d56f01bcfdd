#pragma once
// Which box of the entry view a column of UserTable goes to, by its name and type: the one rule
// the view's load and its rebuilding after a field rename both follow; and the view's field list
// that rule gives, which the search, the reports and the labels read.
#include "platform/format/FieldType.h"

#include <QString>

enum class ColumnBox {
    Keyword,   // a name beginning with "Key": the next keyword box
    Notes,     // a notes column: the notes box
    Hidden,    // the record id and the search marks: in the field list, in no box
    Field,     // a description field of a type the view shows: its field row
    None       // a type the view cannot show: left out of the view and the field list
};

ColumnBox columnBox(const QString& name, const vb::FieldType& type);

namespace db {
class Recordset;
}
class DBFldFunct;

// Adds the entry view's field list of the table rs is open on to fields: every column but the last
// four, in column order, except those of ColumnBox::None; a keyword column is listed as text.
// Returns the number of keyword columns.
int ListEntryFields(db::Recordset& rs, DBFldFunct& fields);
