#pragma once

#include <QDateEdit>

namespace vb {

// A date picker that takes what is typed where the user moved the cursor with the arrow keys or
// the mouse: the part of the date (day, month or year) the cursor stands in, or the next one when
// it stands at the end of a part, is replaced by the typed digits, as when that part is selected.
// (Typed at a bare cursor, Qt's picker takes nothing, or starts the year at 0000 and falls back
// to the old year.) Digits typed in a row go on filling the same part.
class TypedDateEdit : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;

private:
    void selectSectionAtCursor();

    bool typing_ = false;
    int typedIn_ = -1;
};

}  // namespace vb
