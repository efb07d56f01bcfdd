/*
 * Writes dates in the file's fixed text form and reads them back through the date reader's stored
 * forms.
 */
#include "platform/format/StoredDate.h"

#include "platform/format/DateReader.h"

namespace vb {

QString toStoredDate(const QDateTime& value) { return value.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

std::optional<QDateTime> parseStoredDate(QAnyStringView text) { return readDate(text, DateForm::Stored); }

}  // namespace vb
