// The recent data sets: at most four full names of settings files, the most
// recent first, kept in the "Main_Window" section of the settings store as
// "LastUsed.Items".
#pragma once

#include <QString>
#include <QStringList>

class QSettings;

class RecentFiles {
public:
    static constexpr int kMaxItems = 4;

    const QStringList& Items() const { return items_; }
    QString First() const { return items_.value(0); }

    // Puts the name at the top, once; the oldest beyond four drop out.
    void Add(const QString& fileName);
    // Drops every entry whose file no longer exists (letter case ignored).
    void DropMissing();

    void Load(QSettings& store);
    void Save(QSettings& store) const;

private:
    QStringList items_;
};
