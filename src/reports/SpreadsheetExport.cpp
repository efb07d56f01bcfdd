/*
 * Writes the chosen fields of the user table to a new .xlsx workbook. It first counts the rows and
 * refuses more than one worksheet holds. It then builds a Column per field with a value kind,
 * decimal places and a starting width, streams the rows through a RowReader into an XlsxWriter
 * under a header row, and finally sets each column's width from the longest value seen. The writer
 * writes into a ReplacingFile, so the workbook reaches its export path only when commitWith places
 * it. A cancel from the progress callback returns before that point. writeValue turns each stored
 * value into a typed cell and widens its Column as it goes.
 */
#include "reports/SpreadsheetExport.h"

#include "platform/core/VbError.h"
#include "platform/db/Connection.h"
#include "platform/db/RowReader.h"
#include "platform/format/DataFormat.h"
#include "platform/format/StoredDate.h"
#include "platform/format/VbConvert.h"
#include "platform/format/YesNo.h"
#include "platform/fs/FileSystem.h"
#include "platform/office/ExportFolder.h"
#include "platform/fs/ReplacingFile.h"
#include "platform/office/XlsxWriter.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <vector>

namespace reports {

namespace {

using office::XlsxWriter;
constexpr int kWidestColumn = 60;   // characters; longer texts wrap the view, not the column

// One per output column, indexed like spec.fields and like the reader's columns. The reader must
// return no more columns than spec.fields has entries.
struct Column {
    vb::ValueKind kind = vb::ValueKind::Text;
    int places = 0;
    int width = 0;   // longest display text seen, in characters
};

// Characters of the first line of a UTF-8 text, counted up to `cap`.
int firstLineChars(QByteArrayView s, int cap) {
    int n = 0;
    for (qsizetype i = 0; i < s.size() && n < cap; ++i) {
        if (s[i] == '\n' || s[i] == '\r') break;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so only lead bytes are counted: a
        // two-byte "é" counts once.
        if ((s[i] & 0xC0) != 0x80) ++n;
    }
    return n;
}

// Null cells stay empty. The column's declared kind picks the cell type, and a value that does not
// fit that kind is written as text. Each value's width is estimated in characters of its displayed
// form.
void writeValue(XlsxWriter& xw, const db::RowReader& rows, int row, int col, Column& c) {
    using Storage = db::RowReader::Storage;
    const Storage storage = rows.StorageOf(col);
    if (storage == Storage::Null) return;
    auto asText = [&] {
        const QByteArrayView s = rows.Utf8(col);
        c.width = std::max(c.width, firstLineChars(s, kWidestColumn));
        xw.writeText(row, col, s.data(), int(s.size()));
    };
    const bool numeric = storage == Storage::Integer || storage == Storage::Real;
    switch (c.kind) {
    case vb::ValueKind::Text: asText(); return;
    case vb::ValueKind::Boolean: {
        // Numeric storage counts as true when non-zero. Text goes through readYesNo, and anything
        // it cannot read is written as text.
        const auto b = numeric ? std::optional<bool>(rows.Double(col) != 0) : vb::readYesNo(QStringView(rows.Text(col)));
        if (!b) return asText();
        xw.writeBoolean(row, col, *b);
        c.width = std::max(c.width, 5);
        return;
    }
    case vb::ValueKind::DateTime: {
        // Only text storage is parsed as a date; a date held any other way, or text that does not
        // parse, goes to asText.
        const auto dt = storage == Storage::Text ? vb::parseStoredDate(QUtf8StringView(rows.Utf8(col))) : std::nullopt;
        if (!dt) return asText();
        xw.writeDate(row, col, *dt);
        const bool timeOnly = dt->date() == vb::zeroDate();
        // 11 characters for a time alone (date part equal to zeroDate), 10 for a date at midnight,
        // 22 for a date with a time.
        c.width = std::max(c.width, timeOnly ? 11 : dt->time() == QTime(0, 0) ? 10 : 22);
        return;
    }
    default: break;
    }
    // Currency, Decimal and the remaining kinds need number storage; text found in such a column
    // is written as text.
    if (!numeric) return asText();
    const double v = rows.Double(col);
    int chars = 0;
    if (c.kind == vb::ValueKind::Currency) {
        xw.writeNumber(row, col, v, XlsxWriter::NumberStyle::Currency);
        const double a = std::abs(v);
        // The estimate counts the integer digits and adds a third for grouping, plus five. For
        // 1234.25: "1234" is 4 digits, 4 × 4 / 3 = 5 in integer arithmetic, and 5 + 5 = 10.
        chars = int(QString::number(a, 'f', 0).size()) * 4 / 3 + 5;   // "$", grouping, cents, sign
    } else if (c.kind == vb::ValueKind::Decimal) {
        xw.writeNumber(row, col, v, XlsxWriter::NumberStyle::Fixed, c.places);
        chars = int(QString::number(v, 'f', c.places).size());
    } else {
        xw.writeNumber(row, col, v);
        // Integer storage counts the digits of the integer itself. Real values use up to 10
        // significant digits, capped at 11 characters.
        chars = storage == Storage::Integer ? int(QString::number(rows.Int(col)).size())
                                          : std::min(11, int(QString::number(v, 'g', 10).size()));
    }
    c.width = std::max(c.width, chars);
}

}  // namespace

SpreadsheetResult WriteSpreadsheet(db::Connection& conn, const ExportSpec& spec, const Progress& progress) {
    SpreadsheetResult result;
    // Counting first checks the row limit before any file is made; kMaxRows − 1 leaves room for
    // the header at row 0.
    const qint64 total = conn.Scalar(countSql(spec)).toLongLong();
    if (total > XlsxWriter::kMaxRows - 1)
        vb::raise(vb::err::Overflow, QStringLiteral("Too Many Records For One Worksheet"));

    std::vector<Column> cols;
    for (const ExportField& f : spec.fields) {
        Column c;
        const vb::FieldType type = vb::FieldType::parse(f.type);
        c.kind = type.valueKind();
        if (c.kind == vb::ValueKind::Decimal) c.places = type.scale;
        // Each column starts at least as wide as its field name.
        c.width = int(f.name.size());
        cols.push_back(c);
    }

    vb::ReplacingFile file(vb::uniqueExportPath(QStringLiteral("Export"), QStringLiteral("xlsx")));
    {
        XlsxWriter xw(file);
        db::RowReader rows(conn, selectSql(spec));
        const int n = rows.ColumnCount();
        // Row 0 holds the reader's column names; data rows start at 1.
        for (int c = 0; c < n; ++c) xw.writeText(0, c, rows.ColumnName(c));
        qint64 row = 0;
        while (rows.Next()) {
            ++row;
            for (int c = 0; c < n; ++c) writeValue(xw, rows, int(row), c, cols[size_t(c)]);
            // The callback is asked every 500 rows, and a false answer cancels the export.
            if (progress && row % 500 == 0 && !progress(row, total)) {
                result.cancelled = true;
                return result;   // the writer is abandoned and the file removes its temporary file
            }
        }
        for (int c = 0; c < n; ++c)
            xw.setColumnWidth(c, std::clamp(cols[size_t(c)].width + 2.0, 8.43, double(kWidestColumn)));
        result.rows = row;
        result.cut = xw.cut();
        // The writer is closed inside its scope so the file is complete before it is committed.
        xw.close();
    }
    // A last progress call reports the finished count, which need not be a multiple of 500.
    if (progress) progress(result.rows, total);
    // placeExportFile moves the temporary file to its target, and result.path is whatever
    // commitWith returns.
    result.path = file.commitWith(
        [&file](const QString& temp) { return vb::placeExportFile(temp, file.target()); });
    return result;
}

}  // namespace reports
