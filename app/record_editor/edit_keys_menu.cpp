/*
 * Provides an editing menu that serves several kinds of input field. PopUp remembers the field and
 * opens the menu; just before it shows, the field and the clipboard are examined and the items
 * enabled to match. A chosen item looks the field up again and acts on its text editor or its line
 * edit.
 */
#include "app/record_editor/edit_keys_menu.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMimeData>
#include <QTextEdit>

// Works on plain values and touches no widget. An entry field offers Undo whatever `canUndo` says,
// while the other targets need it; Redo is for the notes editor alone.
EditKeysStates EditKeysMenuStates(const EditKeysContext& context)
{
    const bool notes = context.target == EditKeysTarget::NotesEditor;
    EditKeysStates states;
    states.undo = context.target == EditKeysTarget::EntryField || context.canUndo;
    states.redo = notes && context.canRedo;
    states.cut = context.hasSelection;
    states.copy = context.hasSelection;
    states.del = context.hasSelection;
    states.paste = context.clipboardHasText;
    return states;
}

EditKeysMenu::EditKeysMenu(QWidget* parent) : QMenu(parent)
{
    setObjectName(QStringLiteral("EditKeysMenu"));
    // Each item carries two actions, and the target decides at the moment of the click which one
    // runs. With no usable target neither does.
    const auto command = [this](const QString& caption, auto onLine, auto onNotes) {
        QAction* item = addAction(caption);
        connect(item, &QAction::triggered, this, [this, onLine, onNotes] {
            if (QTextEdit* notes = TargetNotes()) {
                onNotes(*notes);
            } else if (QLineEdit* edit = TargetLineEdit()) {
                onLine(*edit);
            }
        });
        return item;
    };
    undo_ = command(
        QStringLiteral("Undo"), [](QLineEdit& edit) { edit.undo(); }, [](QTextEdit& notes) { notes.undo(); });
    // The line edit action is empty because Redo is never enabled for a line edit.
    redo_ = command(
        QStringLiteral("Redo"), [](QLineEdit&) {}, [](QTextEdit& notes) { notes.redo(); });
    addSeparator();
    cut_ = command(
        QStringLiteral("Cut"), [](QLineEdit& edit) { edit.cut(); }, [](QTextEdit& notes) { notes.cut(); });
    copy_ = command(
        QStringLiteral("Copy"), [](QLineEdit& edit) { edit.copy(); }, [](QTextEdit& notes) { notes.copy(); });
    paste_ = command(
        QStringLiteral("Paste"), [](QLineEdit& edit) { edit.paste(); }, [](QTextEdit& notes) { notes.paste(); });
    delete_ = command(
        QStringLiteral("Delete"), [](QLineEdit& edit) { edit.del(); },
        [](QTextEdit& notes) { notes.textCursor().removeSelectedText(); });
    addSeparator();
    selectAll_ = command(
        QStringLiteral("Select All"), [](QLineEdit& edit) { edit.selectAll(); },
        [](QTextEdit& notes) { notes.selectAll(); });
    connect(this, &QMenu::aboutToShow, this, &EditKeysMenu::UpdateStates);
}

void EditKeysMenu::PopUp(QWidget* field, const QPoint& globalPos)
{
    // Must be set before exec: showing the menu triggers UpdateStates, which reads the target.
    target_ = field;
    exec(globalPos);
}

QLineEdit* EditKeysMenu::TargetLineEdit() const
{
    // A combo box that is not editable has no line edit, so this can return null.
    if (auto* combo = qobject_cast<QComboBox*>(target_))
        return combo->lineEdit();
    // The spin box's own accessor for its line edit is protected, so it is found as a child
    // widget.
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(target_))
        return spin->findChild<QLineEdit*>();
    return qobject_cast<QLineEdit*>(target_);
}

QTextEdit* EditKeysMenu::TargetNotes() const
{
    return qobject_cast<QTextEdit*>(target_);
}

EditKeysContext EditKeysMenu::TargetContext() const
{
    EditKeysContext context;
    // The clipboard may have no data object, which counts as having no text.
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    context.clipboardHasText = clipboard != nullptr && clipboard->hasText();
    if (QTextEdit* notes = TargetNotes()) {
        context.target = EditKeysTarget::NotesEditor;
        context.hasSelection = notes->textCursor().hasSelection();
        context.canUndo = notes->document()->isUndoAvailable();
        context.canRedo = notes->document()->isRedoAvailable();
    } else if (QLineEdit* edit = TargetLineEdit()) {
        // A spin box is treated as an entry field here; only the combo box has a target kind of
        // its own.
        context.target =
            qobject_cast<QComboBox*>(target_) != nullptr ? EditKeysTarget::ComboBox : EditKeysTarget::EntryField;
        context.hasSelection = edit->hasSelectedText();
        context.canUndo = edit->isUndoAvailable();
    }
    return context;
}

void EditKeysMenu::UpdateStates()
{
    // Runs on each opening, as selection, undo history and clipboard may have changed since the
    // last one.
    const EditKeysStates states = EditKeysMenuStates(TargetContext());
    undo_->setEnabled(states.undo);
    redo_->setEnabled(states.redo);
    cut_->setEnabled(states.cut);
    copy_->setEnabled(states.copy);
    paste_->setEnabled(states.paste);
    delete_->setEnabled(states.del);
    selectAll_->setEnabled(states.selectAll);
}
