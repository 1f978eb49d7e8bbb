/*
 * Links labels to their fields through Qt's buddy relation and treats the entry fields of a form
 * as a group. ConnectLabelsAndFields installs one event filter that forwards label clicks to
 * FocusLabelControl and field entry to RefreshEntryField. The range helpers read the limits from
 * the control or its validator through FieldRange and append them to a hint or a caption.
 */
#include "app/common/form_fields.h"

#include "model/text_basics.h"
#include "reports/qt_text.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDoubleValidator>
#include <QEvent>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include <optional>

namespace {

// Bounds of 0 and 99.5 give " (0-99.5)"; whole numbers show no decimals.
QString RangeText(double low, double high)
{
    return QStringLiteral(" (") + QString::number(low) + '-' + QString::number(high) + ')';
}

// Gives no value for a control without limits, such as a text field without a number validator, so
// callers can tell this from a range of 0 to 0.
std::optional<QString> FieldRange(const QWidget* field)
{
    if (const auto* spin = qobject_cast<const QSpinBox*>(field))
        return RangeText(spin->minimum(), spin->maximum());
    if (const auto* spin = qobject_cast<const QDoubleSpinBox*>(field)) {
        return RangeText(spin->minimum(), spin->maximum());
    }
    if (const auto* edit = qobject_cast<const QLineEdit*>(field)) {
        if (const auto* range = qobject_cast<const QIntValidator*>(edit->validator())) {
            return RangeText(range->bottom(), range->top());
        }
        if (const auto* range = qobject_cast<const QDoubleValidator*>(edit->validator())) {
            return RangeText(range->bottom(), range->top());
        }
    }
    return std::nullopt;
}

// The editor inside a number field or a combo box is part of that control.
bool IsInnerEditor(const QLineEdit* edit)
{
    return qobject_cast<const QAbstractSpinBox*>(edit->parentWidget()) != nullptr ||
           qobject_cast<const QComboBox*>(edit->parentWidget()) != nullptr;
}

class LabelAndFieldEvents : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease && qobject_cast<QLabel*>(watched) != nullptr) {
            FocusLabelControl(watched);
        } else if (event->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched) != nullptr) {
            // The filter sees FocusIn before the field does, and the field may then select its
            // text. The queued call runs after that, so the deselect lasts. With the field as
            // context, Qt drops the call if the field is destroyed first.
            QMetaObject::invokeMethod(
                watched, [watched] { RefreshEntryField(watched); }, Qt::QueuedConnection);
        }
        // The event goes on to the widget, which still needs it for its own focus and mouse
        // handling.
        return false;
    }
};

} // namespace

std::string TrimmedText(const QLineEdit* field)
{
    return std::string(TrimText(ToCp1252(field->text())));
}

void ConnectLabelsAndFields(QWidget* form)
{
    // One filter serves the whole form and is owned by it. Only labels and fields that exist now
    // are covered, and a label needs its buddy set before this call.
    auto* events = new LabelAndFieldEvents(form);
    for (QLabel* label : form->findChildren<QLabel*>()) {
        if (label->buddy() != nullptr)
            label->installEventFilter(events);
    }
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        if (!IsInnerEditor(edit))
            edit->installEventFilter(events);
    }
}

bool IsWithin(const QWidget* control, const QWidget* container)
{
    // isAncestorOf stops at a window's edge, so a control in a separate dialog owned by the
    // container does not count as inside it.
    return control != nullptr && (control == container || (container != nullptr && container->isAncestorOf(control)));
}

QLabel* AttachedLabel(const QWidget* field)
{
    if (field == nullptr)
        return nullptr;
    // Searches the whole window, since the label need not share the field's parent. If several
    // labels name the field, the first one found wins.
    for (QLabel* label : field->window()->findChildren<QLabel*>()) {
        if (label->buddy() == field)
            return label;
    }
    return nullptr;
}

void FocusLabelControl(QObject* sender)
{
    const auto* label = qobject_cast<QLabel*>(sender);
    if (label != nullptr && label->buddy() != nullptr && label->buddy()->isEnabled())
        label->buddy()->setFocus();
}

void RefreshEntryField(QObject* sender)
{
    if (auto* edit = qobject_cast<QLineEdit*>(sender)) {
        edit->deselect();
        edit->update();
    }
}

void ClearFormFields(QWidget* form)
{
    for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
        // Clearing the inner editor of a number field would blank its text; those fields are set
        // to their minimum below instead.
        if (!IsInnerEditor(edit))
            edit->clear();
    }
    for (QSpinBox* spin : form->findChildren<QSpinBox*>())
        spin->setValue(spin->minimum());
    for (QDoubleSpinBox* spin : form->findChildren<QDoubleSpinBox*>())
        spin->setValue(spin->minimum());
    for (QComboBox* combo : form->findChildren<QComboBox*>()) {
        // A combo box with a fixed list keeps its selection, and an editable one keeps its list
        // entries and loses only the typed text.
        if (combo->isEditable())
            combo->clearEditText();
    }
}

void AddRangeToHint(QWidget* field)
{
    const std::optional<QString> range = FieldRange(field);
    if (!range)
        return;
    // The range is appended to what is there, so call this once per field: "Weight" becomes
    // "Weight (0-100)", and a second call would add the range again.
    field->setToolTip(field->toolTip() + *range);
    QLabel* label = AttachedLabel(field);
    // isVisibleTo asks whether the label would show once its window does, so this also works
    // before the dialog is first shown.
    if (label != nullptr && label->isVisibleTo(label->window()))
        label->setToolTip(field->toolTip());
}

void AddRangeToLabel(QWidget* field)
{
    const std::optional<QString> range = FieldRange(field);
    QLabel* label = AttachedLabel(field);
    if (range && label != nullptr)
        label->setText(label->text() + *range);
}
