/*
 * Letter and digit keys first select the date section at the cursor, or the next section when the
 * cursor sits at a section's end, and only then does QDateEdit handle the key, so typing replaces
 * that section. typing_ and typedIn_ record that the last key was typed in a given section, so
 * following digits keep filling it. A mouse press or a gain of focus clears typing_, so the next
 * typed key selects again.
 */
#include "platform/ui/TypedDateEdit.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace vb {

void TypedDateEdit::keyPressEvent(QKeyEvent* e) {
    const bool typed = !e->text().isEmpty() && e->text().at(0).isLetterOrNumber();
    // A part filled up moves the cursor on to the next one, which the next digit replaces.
    if (typed && !lineEdit()->hasSelectedText() && (!typing_ || currentSectionIndex() != typedIn_))
        selectSectionAtCursor();
    typedIn_ = currentSectionIndex();
    typing_ = typed;
    QDateEdit::keyPressEvent(e);
}

void TypedDateEdit::mousePressEvent(QMouseEvent* e) {
    typing_ = false;
    QDateEdit::mousePressEvent(e);
}

void TypedDateEdit::focusInEvent(QFocusEvent* e) {
    typing_ = false;
    QDateEdit::focusInEvent(e);
}

void TypedDateEdit::selectSectionAtCursor() {
    const int index = currentSectionIndex();
    if (index < 0) return;
    const QString text = lineEdit()->text(), part = sectionText(sectionAt(index));
    const int at = lineEdit()->cursorPosition();
    // For example, with "12/05/2024" and the cursor at 2, the text before the cursor is "12" and
    // the next character '/' is no digit, so the month is selected.
    const bool atEnd = at >= part.size() && text.mid(at - part.size(), part.size()) == part &&
                       (at == text.size() || !text.at(at).isLetterOrNumber());
    setSelectedSection(atEnd && index + 1 < sectionCount() ? sectionAt(index + 1) : sectionAt(index));
}

}  // namespace vb
