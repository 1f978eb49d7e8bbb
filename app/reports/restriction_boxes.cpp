/*
 * Creates, lays out and reads the check boxes for titles and clearances. Build makes one for each
 * caption that is not empty and stores its number as a property on the box, so the reading methods
 * need no table from position to number. The two lists hold the boxes until Free deletes them,
 * which Build also does first.
 */
#include "app/reports/restriction_boxes.h"

#include "model/breed_file.h"
#include "reports/qt_text.h"

#include <QCheckBox>

namespace {

constexpr char kNumberProperty[] = "number";

QCheckBox* Place(const QString& caption, int number, const QString& hint, const RestrictionBoxes::Placing& placing,
                 int index, int top)
{
    auto* box = new QCheckBox(caption, placing.container);
    box->setProperty(kNumberProperty, number);
    box->setToolTip(hint);
    const int height = box->sizeHint().height();
    // With 4 columns spaced by 110, index 5 lands in column 1 of row 1: x is 110 and y is `top`
    // plus one box height.
    box->setGeometry((index % placing.columns) * placing.spacing, top + (index / placing.columns) * height,
                     box->fontMetrics().horizontalAdvance(caption) + height + 5, height);
    // A child added to a parent already on the screen stays hidden until shown, and FitContainer
    // would not count it, since childrenRect leaves out hidden children.
    box->show();
    return box;
}

void FitContainer(QWidget* container)
{
    // Uniting with the pixel at the origin measures the size from the container's own corner and
    // keeps it at least 1 by 1 when there are no boxes.
    container->resize(container->childrenRect().united(QRect(0, 0, 1, 1)).size());
}

template <size_t Size>
std::array<bool, Size> TickedFlags(const QList<QCheckBox*>& boxes)
{
    std::array<bool, Size> ticked{};
    for (const QCheckBox* box : boxes) {
        const int number = RestrictionBoxes::Number(box);
        // Numbers outside 1 to Size - 1 are ignored, which keeps the index within the array and
        // entry 0 false.
        if (box->isChecked() && number > 0 && static_cast<size_t>(number) < Size)
            ticked[static_cast<size_t>(number)] = true;
    }
    return ticked;
}

} // namespace

void RestrictionBoxes::Build(const Breed_File& breed, const Placing& titles, const Placing& clearances)
{
    Free();
    for (int title = 1; title <= kBreedTitles; ++title) {
        const QString abbreviation = FromCp1252(breed.GetTitleAbbr(title));
        if (abbreviation.isEmpty())
            continue;
        // Placed by the count so far, not by title number, so skipped titles leave no gap: if only
        // 1 and 3 have abbreviations, they take positions 0 and 1.
        titles_ << Place(abbreviation, title, titles.hint(FromCp1252(breed.GetTitleName(title))), titles,
                         static_cast<int>(titles_.size()), 0);
    }
    // QRect's bottom is the last row inside it: a box of height 20 at 0 has bottom 19, so the
    // clearances start at 20.
    const int top =
        clearances.container == titles.container && !titles_.isEmpty() ? titles_.back()->geometry().bottom() + 1 : 0;
    for (int clearance = 1; clearance <= kMedicalHeadings; ++clearance) {
        const QString heading = FromCp1252(breed.GetMedHeading(clearance));
        if (heading.isEmpty())
            continue;
        clearances_ << Place(heading, clearance, clearances.hint(heading), clearances,
                             static_cast<int>(clearances_.size()), top);
    }
    FitContainer(titles.container);
    if (clearances.container != titles.container)
        FitContainer(clearances.container);
}

// Must run before the container is destroyed, which would delete the boxes as its children and
// leave these lists with dangling pointers. Pointers obtained from TitleBoxes or ClearanceBoxes
// end here too.
void RestrictionBoxes::Free()
{
    qDeleteAll(titles_);
    qDeleteAll(clearances_);
    titles_.clear();
    clearances_.clear();
}

int RestrictionBoxes::Number(const QCheckBox* box)
{
    return box->property(kNumberProperty).toInt();
}

TitleRestriction RestrictionBoxes::Ticked(bool includeForeign) const
{
    TitleRestriction restriction{.includeForeign = includeForeign};
    for (const QCheckBox* box : titles_) {
        if (box->isChecked())
            restriction.titles.push_back(Number(box));
    }
    for (const QCheckBox* box : clearances_) {
        if (box->isChecked())
            restriction.clearances.push_back(Number(box));
    }
    return restriction;
}

std::array<bool, 64> RestrictionBoxes::TickedTitles() const
{
    return TickedFlags<64>(titles_);
}

std::array<bool, 7> RestrictionBoxes::TickedClearances() const
{
    return TickedFlags<7>(clearances_);
}

void RestrictionBoxes::OnClick(const std::function<void()>& clicked)
{
    // Covers the boxes that exist now, so it is needed again after each Build. The box is also the
    // context object, which ends the connection with it.
    for (QCheckBox* box : titles_ + clearances_)
        QObject::connect(box, &QCheckBox::clicked, box, clicked);
}
