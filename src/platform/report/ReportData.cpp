/*
 * Runs a SELECT as a read-only keyset recordset and hands its rows out in batches of kBatch (500)
 * through Next. Seek repositions the keyset and drops the batch in hand. KeysetReader reads rows
 * by position through the same recordset, but on a connection it opens itself, and keeps a
 * reference to that recordset. OpenSqlRows is the way in.
 */
#include "platform/report/ReportData.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"

namespace report {

namespace {

// Reads rows of a keyset on a connection of its own, which one thread at a time uses.
class KeysetReader final : public RowSource::Reader {
public:
    KeysetReader(const QString& path, const db::Recordset& rs, std::vector<int> columns)
        : rs_(rs), columns_(std::move(columns)) {
        conn_.Open(path, db::Connection::Journal::Rollback, db::Connection::Calls::OneThreadAtATime);
    }
    ~KeysetReader() override { conn_.Close(); }
    QList<QVariantList> Read(qint64 first, qint64 count) override {
        QList<QVariantList> rows = rs_.RowsAt(conn_, first, count, columns_);
        // An empty row is dropped, so fewer than count rows can come back.
        rows.removeIf([](const QVariantList& row) { return row.isEmpty(); });
        return rows;
    }

private:
    db::Connection conn_;
    const db::Recordset& rs_;
    std::vector<int> columns_;
};

class SqlRows final : public RowSource {
public:
    SqlRows(const QString& path, const QString& sql) : path_(path) {
        conn_.Open(path);
        rs_.Open(sql, conn_, db::adOpenKeyset, db::adLockReadOnly);
        for (int i = 0; i < rs_.FieldCount(); ++i) columns_ << rs_.Fields(i).Name();
        // An empty result leaves nothing to read, so the first Next returns false without calling
        // GetRows.
        remaining_ = rs_.RecordCount() > 0;
    }
    ~SqlRows() override {
        if (rs_.IsOpen()) rs_.Close();
        conn_.Close();
    }
    QStringList Columns() const override { return columns_; }
    qint64 Count() const override { return rs_.RecordCount(); }
    bool Next(QVariantList& row) override {
        // A batch whose rows have all gone from the file comes back empty: the next one is read.
        while (next_ >= batch_.size()) {
            if (!remaining_) return false;
            batch_ = rs_.GetRows(kBatch);
            next_ = 0;
            // At Eof the batch just read is still handed out before Next returns false.
            remaining_ = !rs_.Eof();
        }
        row = std::move(batch_[next_++]);
        return true;
    }
    void Seek(qint64 row) override {
        batch_.clear();
        next_ = 0;
        // The keyset moves without reading the rows it passes.
        remaining_ = row >= 0 && row < rs_.RecordCount();
        if (!remaining_) return;
        rs_.MoveFirst();
        // Move counts from the first record, so Seek(3) makes Next read the row at position 3.
        if (row > 0) rs_.Move(row);
    }

    std::unique_ptr<Reader> OpenReader(const std::vector<int>& columns) const override {
        // The reader refers to rs_, so it must be destroyed before this source.
        return std::make_unique<KeysetReader>(path_, rs_, columns);
    }

private:
    static constexpr int kBatch = 500;
    QString path_;
    db::Connection conn_;
    db::Recordset rs_;
    QStringList columns_;
    QList<QVariantList> batch_;
    qsizetype next_ = 0;
    bool remaining_ = false;
};

}  // namespace

std::unique_ptr<RowSource> OpenSqlRows(const QString& databasePath, const QString& sql) {
    return std::make_unique<SqlRows>(databasePath, sql);
}

}  // namespace report
