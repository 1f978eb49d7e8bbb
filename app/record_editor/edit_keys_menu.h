// The record editor's edit-keys menu: "Undo", "Redo", "Cut", "Copy",
// "Paste", "Delete" and "Select All" for the field it pops up on, an entry
// field, a number field or the description combo box (through their inner
// line edit), or the notes editor. Which commands are enabled is decided
// when it pops up, by EditKeysMenuStates.
#pragma once

#include <QMenu>
#include <QPointer>

class QLineEdit;
class QTextEdit;

enum class EditKeysTarget { EntryField, ComboBox, NotesEditor };

struct EditKeysContext {
    EditKeysTarget target = EditKeysTarget::EntryField;
    bool hasSelection = false;
    bool canUndo = false;
    bool canRedo = false;
    bool clipboardHasText = false;
};

struct EditKeysStates {
    bool undo = false;
    bool redo = false;
    bool cut = false;
    bool copy = false;
    bool paste = false;
    bool del = false;
    bool selectAll = true;

    bool operator==(const EditKeysStates&) const = default;
};

// An entry field always offers Undo, the combo box and the notes editor only
// when they can undo; only the notes editor redoes. Cut, Copy and Delete need
// a selection, Paste text on the clipboard.
EditKeysStates EditKeysMenuStates(const EditKeysContext& context);

class EditKeysMenu : public QMenu {
public:
    explicit EditKeysMenu(QWidget* parent);

    // Pops up at `globalPos` for `field` and acts on it.
    void PopUp(QWidget* field, const QPoint& globalPos);

private:
    // EditKeysMenuPopup
    void UpdateStates();
    QLineEdit* TargetLineEdit() const;
    QTextEdit* TargetNotes() const;
    EditKeysContext TargetContext() const;

    QPointer<QWidget> target_;
    QAction* undo_;
    QAction* redo_;
    QAction* cut_;
    QAction* copy_;
    QAction* paste_;
    QAction* delete_;
    QAction* selectAll_;
};
