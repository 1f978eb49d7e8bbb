// Guards that put something back as it was when they go out of scope,
// however the scope is left: the mouse cursor around long work, a painter's
// font or pen around drawing that changes them.
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QPainter>

// Takes the cursor as it is; change it with QGuiApplication::changeOverrideCursor
// while the guard lives (e.g. to Qt::WaitCursor). Guards nest.
class TmtCursorRestore {
public:
    TmtCursorRestore()
    {
        const QCursor* current = QGuiApplication::overrideCursor();
        QGuiApplication::setOverrideCursor(current != nullptr ? *current : QCursor(Qt::ArrowCursor));
    }
    ~TmtCursorRestore() { QGuiApplication::restoreOverrideCursor(); }
    TmtCursorRestore(const TmtCursorRestore&) = delete;
    TmtCursorRestore& operator=(const TmtCursorRestore&) = delete;
};

// Keeps a copy of one of a painter's graphics objects and gives it back.
template <typename Value, const Value& (QPainter::*Get)() const, void (QPainter::*Set)(const Value&)>
class TmtRestore {
public:
    explicit TmtRestore(QPainter& target) : target_(target), saved_((target.*Get)()) {}
    ~TmtRestore() { (target_.*Set)(saved_); }
    TmtRestore(const TmtRestore&) = delete;
    TmtRestore& operator=(const TmtRestore&) = delete;

private:
    QPainter& target_;
    Value saved_;
};

using TmtFontRestore = TmtRestore<QFont, &QPainter::font, &QPainter::setFont>;
using TmtPenRestore = TmtRestore<QPen, &QPainter::pen, &QPainter::setPen>;
