/*
 * Implements the shared form helpers and three controls that paint their own caption so that a
 * user's name fits its room. The helpers convert twips positions and sizes to pixels, build fonts,
 * chain tab order, and make picture buttons and fixed-size command dialogs. GraphicalCheckBox
 * draws a button bevel, puts its icon in a square near the top and its caption below it.
 * FittingLabel first shrinks its font in quarter-point steps and then elides, while
 * FittingCheckBox and FittingComboBox only elide. Each fitting control's event override passes its
 * drawn CaptionText and its whole text to showCutNameTip, so the tooltip appears exactly when the
 * two differ.
 */
#include "platform/ui/FormWidgets.h"

#include "platform/core/Twips.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QStyleOptionComboBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QToolButton>

namespace vb {

// Each of the four values is converted separately through twipsToPx, and the geometry is set in
// pixels relative to the parent.
void PlaceTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(twipsToPx(left), twipsToPx(top), twipsToPx(width), twipsToPx(height));
}

QFont BoldFont(const QString& family, double points) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(true);
    return f;
}

// The label only grows: each side takes the larger of its current size and sizeHint, so a label
// already wider than its text keeps its width, and resize leaves the top-left corner in place.
void GrowToText(QLabel* label) {
    const QSize need = label->sizeHint();
    label->resize(qMax(label->width(), need.width()), qMax(label->height(), need.height()));
}

// Each call puts controls[k] right after controls[k-1], so the chain follows the list; a list of
// zero or one controls changes nothing.
void TabOrder(const QList<QWidget*>& controls) {
    for (qsizetype k = 1; k < controls.size(); ++k) QWidget::setTabOrder(controls[k - 1], controls[k]);
}

QToolButton* PictureButton(QWidget* parent, const QString& name, const QString& tip, const QIcon& icon) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setToolTip(tip);
    b->setIcon(icon);
    // TabFocus lets Tab reach the button while a mouse click does not take the focus.
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

CommandDialog* FixedDialog(std::function<void()> onClose, const QString& title, int width, int height,
                           Qt::WindowType kind, QWidget* parent) {
    auto* dlg = new CommandDialog(std::move(onClose), parent);
    if (!title.isEmpty()) dlg->setWindowTitle(title);
    // These flags replace any window flags set earlier; the fixed-size hint together with
    // setFixedSize keeps the user from resizing the dialog.
    dlg->setWindowFlags(kind | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    dlg->setFixedSize(twipsToPx(width), twipsToPx(height));
    return dlg;
}

namespace {
// The icon square's side is half the height, capped at 24 px, centred across the width and 4 px
// from the top. For example, a 40x60 widget gives side min(30,24)=24 and rect (8,4,24,24), whose
// bottom() is 27.
QRect iconRectOf(const QWidget* w) {
    const int side = qMin(w->height() / 2, 24);
    return QRect((w->width() - side) / 2, 4, side, side);
}
}  // namespace

// A name cut to fit shows whole in the tooltip; true when the event was a tooltip request answered.
static bool showCutNameTip(QWidget* w, QEvent* e, const QString& shown, const QString& whole) {
    // Only a tooltip request is taken, and only when no tooltip was set explicitly; otherwise the
    // caller's base event handler runs. A name drawn whole hides any shown tooltip and still
    // counts as answered.
    if (e->type() != QEvent::ToolTip || !w->toolTip().isEmpty()) return false;
    if (shown != whole) QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), whole, w);
    else QToolTip::hideText();
    return true;
}

QRect GraphicalCheckBox::CaptionRect() const {
    const QRect iconRect = iconRectOf(this);
    // The caption starts 2 px below the icon square and ends 2 px above the widget's bottom. With
    // the 60 px example, the icon's bottom() is 27, so the caption spans y 29 to 57.
    return QRect(0, iconRect.bottom() + 2, width(), height() - iconRect.bottom() - 4);
}

void GraphicalCheckBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    // Unticked draws raised; ticked and partly ticked both draw sunken with State_On, so the
    // button looks pressed in.
    frame.state |= (checkState() == Qt::Unchecked) ? QStyle::State_Raised : QStyle::State_Sunken;
    if (checkState() != Qt::Unchecked) frame.state |= QStyle::State_On;
    style()->drawControl(QStyle::CE_PushButtonBevel, &frame, &p, this);
    const QRect iconRect = iconRectOf(this);
    if (!icon().isNull()) icon().paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(CaptionRect(), CaptionFlags(), CaptionText());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        // The focus frame is inset 2 px so that it sits inside the bevel.
        focus.rect = rect().adjusted(2, 2, -2, -2);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

QFont FittingLabel::CaptionFont() const {
    QFont f = font();
    const int room = contentsRect().width();
    // Sizes are tried from the current size downward in 0.25-point steps until the text fits the
    // contents width. From 9 points this is at most 11 sizes: 9, 8.75, and so on down to 6.5.
    for (double points = f.pointSizeF(); points >= kLeastPoints; points -= 0.25) {
        f.setPointSizeF(points);
        if (QFontMetrics(f).horizontalAdvance(text()) <= room) return f;
    }
    // No size fits, so the least size is used, and CaptionText then elides the text at that size.
    f.setPointSizeF(kLeastPoints);
    return f;
}

QString FittingLabel::CaptionText() const {
    // The text is elided in the same font that paintEvent uses, so the tooltip check compares
    // exactly what is drawn.
    return QFontMetrics(CaptionFont()).elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void FittingLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // This paintEvent replaces QLabel's own painting, so the QFrame border has to be drawn here.
    drawFrame(&p);
    p.setFont(CaptionFont());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    p.drawText(CaptionRect(), CaptionFlags(), CaptionText());
}

bool FittingLabel::event(QEvent* e) { return showCutNameTip(this, e, CaptionText(), text()) || QLabel::event(e); }

QRect FittingCheckBox::CaptionRect() const {
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // SE_CheckBoxContents is the area the style gives the text beside the indicator, so the
    // elision width follows the style.
    return style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
}

QString FittingCheckBox::CaptionText() const {
    return QFontMetrics(font()).elidedText(text(), Qt::ElideRight, CaptionRect().width());
}

void FittingCheckBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // Only the drawn text is swapped in the style option; text() keeps the whole name.
    opt.text = CaptionText();
    p.drawControl(QStyle::CE_CheckBox, opt);
}

bool FittingCheckBox::event(QEvent* e) { return showCutNameTip(this, e, CaptionText(), text()) || QCheckBox::event(e); }

QRect FittingComboBox::CaptionRect() const {
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The edit field area, inset by 1 px on each side.
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).adjusted(1, 0, -1, 0);
}

QString FittingComboBox::CaptionText() const {
    return QFontMetrics(font()).elidedText(currentText(), Qt::ElideRight, CaptionRect().width());
}

void FittingComboBox::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // The frame and arrow are drawn from the unchanged option first; currentText is replaced only
    // for the label drawn over them.
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    opt.currentText = CaptionText();
    p.drawControl(QStyle::CE_ComboBoxLabel, opt);
}

void FittingComboBox::showPopup() {
    int widest = 0;
    // The widest item is measured in the combo's font. The popup's minimum width adds two scroll
    // bar extents, for example 180 + 2*16 = 212.
    for (int i = 0; i < count(); ++i) widest = qMax(widest, fontMetrics().horizontalAdvance(itemText(i)));
    view()->setMinimumWidth(widest + 2 * style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    QComboBox::showPopup();
}

bool FittingComboBox::event(QEvent* e) { return showCutNameTip(this, e, CaptionText(), currentText()) || QComboBox::event(e); }

// Hidden sections are skipped, and a section is only ever widened, never narrowed.
void WidenHeaderSections(QHeaderView* header) {
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i) && header->sectionSize(i) < header->sectionSizeHint(i))
            header->resizeSection(i, header->sectionSizeHint(i));
}

}  // namespace vb
