/*
 * Serves a table view the rows of one SELECT, opened as a read-only keyset recordset on a
 * connection the model keeps between queries. Rows are read a page of kPage at a time in row(),
 * which caches pages and serves data() and IdAt(). Each column has a Display mode, Plain at first,
 * that data() uses to format its values. SetQuery and Clear both reset the model and drop the
 * cached pages before anything else changes.
 */
#include "search/SearchResultModel.h"

#include "platform/core/VbError.h"
#include "platform/format/UserDates.h"
#include "platform/format/VbFormat.h"
#include "platform/format/YesNo.h"

#include <QDateTime>

SearchResultModel::SearchResultModel(QObject* parent) : QAbstractTableModel(parent) {}
SearchResultModel::~SearchResultModel() = default;

// The pages come from rs_, so they go with it; otherwise row() could serve rows of the previous
// query.
void SearchResultModel::forget() {
    pages_.clear();
    rs_.reset();
    names_.clear();
    display_.clear();
    count_ = 0;
}

void SearchResultModel::SetQuery(const QString& connStr, const QString& sql) {
    beginResetModel();
    forget();
    try {
        // Another connection string closes the old connection; the same string reuses it open.
        if (conn_.IsOpen() && conn_.ConnectionString() != connStr) conn_.Close();
        if (!conn_.IsOpen()) conn_.Open(connStr);
        auto rs = std::make_unique<db::Recordset>();
        rs->Open(sql, conn_, db::adOpenKeyset, db::adLockReadOnly);
        for (int i = 0; i < rs->FieldCount(); ++i) names_ << rs->Fields(i).Name();
        for (int i = 0; i < names_.size(); ++i) display_ << Display::Plain;
        count_ = rs->RecordCount();
        rs_ = std::move(rs);
    } catch (...) {
        // Ends the reset before rethrowing so the view is never left inside one; the model stays
        // empty because forget() already ran.
        endResetModel();
        throw;
    }
    endResetModel();
}

void SearchResultModel::Clear() {
    beginResetModel();
    forget();
    if (conn_.IsOpen()) conn_.Close();
    endResetModel();
}

QString SearchResultModel::FieldName(int column) const { return column >= 0 && column < names_.size() ? names_[column] : QString(); }

int SearchResultModel::ColumnOf(const QString& fieldName) const {
    for (int i = 0; i < names_.size(); ++i)
        if (names_[i].compare(fieldName, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

void SearchResultModel::SetDisplay(int column, Display display) {
    if (column < 0 || column >= display_.size()) return;
    display_[column] = display;
    // Repaints the whole column; with no rows there is no last index to name, so nothing is sent.
    if (count_ > 0) Q_EMIT dataChanged(index(0, column), index(int(count_ - 1), column));
}

const QVariantList* SearchResultModel::row(int r) const {
    if (!rs_ || r < 0 || r >= count_) return nullptr;
    // Row kPage*2+5 lies in page 2 at offset 5.
    const qint64 page = r / kPage;
    auto it = pages_.find(page);
    if (it == pages_.end()) {
        // Only the pages near the screen are kept.
        if (pages_.size() >= kMaxPages) pages_.clear();
        QList<QVariantList> rows;
        try {
            rows = rs_->RowsAt(page * kPage, kPage);
        } catch (const vb::VbError&) {
            // A file that went away under the grid shows empty rows rather than failing a paint.
        }
        // A failed read is cached as an empty page, so its rows give nullptr without another read
        // until the cache is emptied.
        it = pages_.emplace(page, std::move(rows)).first;
    }
    const qint64 at = r - page * kPage;
    // A short last page gives nullptr past its end.
    return at < it->second.size() ? &it->second[at] : nullptr;
}

qint64 SearchResultModel::IdAt(int r) const {
    const QVariantList* values = row(r);
    // The first column is taken as the id; 0 when the row cannot be read.
    return values && !values->isEmpty() ? values->first().toLongLong() : 0;
}

int SearchResultModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(count_); }
int SearchResultModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(names_.size()); }

QVariant SearchResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
    const QVariantList* values = row(index.row());
    if (!values || index.column() >= values->size()) return {};
    const QVariant v = values->at(index.column());
    switch (display_.value(index.column())) {
    case Display::Plain:
        if (v.typeId() == QMetaType::QDateTime) return vb::showUserDate(v.toDateTime());
        return v;
    case Display::Integer: return vb::Format(v, QStringLiteral("0"));
    case Display::Double: return vb::Format(v, QStringLiteral("0###.000"));
    case Display::Date: {
        if (v.isNull()) return QString();
        const QDateTime dt = v.toDateTime();
        return dt.isValid() ? vb::showUserShortDate(dt.date()) : v;
    }
    case Display::Currency: return vb::FormatCurrency(v, QStringLiteral("$ ###0.00"));
    case Display::Boolean:
        if (v.isNull()) return QString();
        // A value readYesNo cannot read is shown unchanged.
        if (const auto b = vb::readYesNo(v)) return *b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return v;
    }
    return v;
}

QVariant SearchResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return FieldName(section);
    return {};
}
