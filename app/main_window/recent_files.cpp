/*
 * Keeps the list short and free of duplicates, both when a name is added and when a stored list is
 * read.
 */
#include "app/main_window/recent_files.h"

#include "app/data_set_files/data_set_name.h"

#include <QSettings>

namespace {

constexpr char kItemsKey[] = "Main_Window/LastUsed.Items";

} // namespace

void RecentFiles::Add(const QString& fileName)
{
    // Adding B to A, B, C gives B, A, C.
    items_.removeAll(fileName);
    items_.prepend(fileName);
    while (items_.size() > kMaxItems)
        items_.removeLast();
}

void RecentFiles::DropMissing()
{
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (qsizetype i = items_.size() - 1; i >= 0; --i) {
        if (!SettingsFileExists(items_[i]))
            items_.removeAt(i);
    }
}

void RecentFiles::Load(QSettings& store)
{
    items_.clear();
    for (const QString& item : store.value(QString::fromLatin1(kItemsKey)).toStringList()) {
        if (!item.isEmpty() && items_.size() < kMaxItems && !items_.contains(item))
            items_.append(item);
    }
}

void RecentFiles::Save(QSettings& store) const
{
    store.setValue(QString::fromLatin1(kItemsKey), items_);
}
