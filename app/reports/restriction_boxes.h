// The check boxes by which a report is restricted to animals holding chosen
// titles or clearances: one per title with an abbreviation (captioned by it)
// and one per clearance with a heading, placed in rows at fixed distances,
// each as wide as its caption plus its height plus 5 pixels.
#pragma once

#include "reports/offspring_qualifies.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class Breed_File;
class QCheckBox;
class QWidget;

class RestrictionBoxes {
public:
    struct Placing {
        QWidget* container;
        int columns;
        int spacing; // from one box to the next in a row
        // The hint of a box, from the title's name or the clearance's heading.
        std::function<QString(const QString& name)> hint;
    };

    RestrictionBoxes() = default;
    RestrictionBoxes(const RestrictionBoxes&) = delete;
    RestrictionBoxes& operator=(const RestrictionBoxes&) = delete;
    ~RestrictionBoxes() { Free(); }

    // The clearance boxes go below the title boxes when both share a container.
    void Build(const Breed_File& breed, const Placing& titles, const Placing& clearances);
    void Free();

    const QList<QCheckBox*>& TitleBoxes() const { return titles_; }
    const QList<QCheckBox*>& ClearanceBoxes() const { return clearances_; }
    // The number (title or clearance) a box stands for.
    static int Number(const QCheckBox* box);

    // The ticked titles and clearances, each in ascending order.
    TitleRestriction Ticked(bool includeForeign) const;
    // Ticked flags indexed by number; entry 0 unused.
    std::array<bool, 64> TickedTitles() const;
    std::array<bool, 7> TickedClearances() const;
    // Calls `clicked` whenever a box is clicked.
    void OnClick(const std::function<void()>& clicked);

private:
    QList<QCheckBox*> titles_;
    QList<QCheckBox*> clearances_;
};
