/*
 * Lays out a pedigree as text and lines, for the screen or for paper. DrawPedigreeBody hands over
 * to a ChartBuilder, whose Build settles row height, font, widths and geometry in that order, each
 * from the ones before, and then draws position by position. record_ keeps the subject and its
 * ancestors' identifiers, while scratch_ is reloaded by LoadNameLine for each position and read by
 * the methods that draw it. Position 0 is the subject, and the parents of position p are 2p + 1
 * and 2p + 2.
 */
#include "reports/pedigree_chart.h"

#include "model/common_routines.h"
#include "model/dog.h"
#include "model/dog_ancestors.h"
#include "reports/chart_annotations.h"
#include "reports/report_subject.h"

#include <algorithm>
#include <exception>

namespace {

constexpr int32_t kClearanceCount = 6;
// Red is in the lowest byte of a colour, green in the next.
constexpr int32_t kColorRed = 0x0000FF;
constexpr int32_t kColorGreen = 0x008000;
constexpr int32_t kColorMaroon = 0x000080;
constexpr int32_t kColorBlack = 0;

// Stands for a name that is not known; its width is also the least that WidestLastGeneration
// returns.
const std::string& UnknownAncestor()
{
    static const std::string underscores(32, '_');
    return underscores;
}

int32_t PositionCount(int32_t generations)
{
    // The subject and all its ancestors: 5 generations give 64 - 1 = 63, positions 0 to 62. With 0
    // generations only the subject is left.
    return (int32_t{2} << generations) - 1;
}

// A font reduced to `numerator`/`denominator` of its size, when that is above 3.
ChartFont Reduced(ChartFont font, int32_t numerator, int32_t denominator, int32_t dpi)
{
    const int32_t size = FontSize(font, dpi);
    // Sizes are whole numbers rounded down: 10 at 3/4 becomes 7. A size of 3 or less stays as it
    // is.
    if (size > 3)
        SetFontSize(font, size * numerator / denominator, dpi);
    return font;
}

class ChartBuilder {
public:
    // Keeps references to the subject, the settings and the measurer, so these must outlive the
    // builder.
    ChartBuilder(Breed_File& file, const AnimalNameResults& subject, const PedigreeChartSettings& settings,
                 ChartArea area, TextMeasurer& measurer)
        : subject_(subject), settings_(settings), area_(area), measurer_(measurer), record_(file), scratch_(file),
          generations_(std::clamp(settings.generations, 1, kMostChartGenerations)),
          paper_(settings.canvas == ChartCanvas::Paper)
    {
    }

    PedigreeChart Build()
    {
        const int32_t positions = PositionCount(generations_);
        chart_.rowHeight = ChartRowHeight(settings_, area_.height);
        chart_.font = ChartFontFor(chart_.rowHeight);
        RecallReportSubject(record_, subject_);
        record_.FindAncestors(static_cast<uint8_t>(generations_));
        chart_.caption = "Pedigree of " + record_.GetNameAndTitle();

        // Measured with chart_.font, so the font must be set by now; the wrap width and the
        // geometry below need the result.
        chart_.widestWidth = WidestLastGeneration();
        chart_.gap = measurer_.TextWidth("aa", chart_.font);
        // The step from one generation to the next, less a gap on either side: width 1000, widest
        // name 200, 4 generations and a gap of 10 give 800 / 4 - 20 = 180.
        chart_.wrapWidth = (area_.width - chart_.widestWidth) / generations_ - 2 * chart_.gap;
        chart_.bracketOffset = measurer_.TextHeight(chart_.font) / 3;
        chart_.bodySize = FontSize(chart_.font, settings_.fontDpi);
        const bool excluded = SubjectExcluded();
        chart_.geometry = ChartGeometry(area_, generations_, chart_.widestWidth, excluded);
        // DrawPedigreePosition stores by index, so every position needs its slot beforehand. On
        // paper the list stays empty.
        if (!paper_)
            chart_.nameRectangles.resize(static_cast<size_t>(positions));

        // An excluded subject is skipped, and its parents become the first column.
        for (int32_t position = excluded ? 1 : 0; position < positions; ++position) {
            try {
                DrawPedigreePosition(position);
            } catch (...) {
                // An exception spoils only its own position: it is kept for the caller, and the
                // loop goes on with the rest of the chart.
                chart_.errors.push_back(std::current_exception());
            }
        }
        // chart_ is a member, so without the move it would be copied. The builder is spent
        // afterwards.
        return std::move(chart_);
    }

private:
    // The name line's text and look at one position.
    struct NameLine {
        std::string text{};
        bool loaded = false;
        bool titled = false; // the animal has titles before or after its name
    };

    // On screen the font is fitted to the rows and scaled by the number of
    // generations; on paper only when the size is to be adjusted.
    ChartFont ChartFontFor(int32_t rowHeight) const
    {
        ChartFont font = settings_.font;
        if (!paper_) {
            font.height = std::max(1, rowHeight);
            // Runs after the height is set, since it scales the size that height gives: 5
            // generations leave it unchanged, 3 take three fifths of it.
            SetFontSize(font, FontSize(font, settings_.fontDpi) * generations_ / 5, settings_.fontDpi);
        } else if (settings_.adjustFontSize) {
            font.height = std::max(1, rowHeight);
        }
        return font;
    }

    bool SubjectExcluded() const { return paper_ && settings_.printHeading && settings_.excludeMain; }

    uint16_t MaskOf(int32_t position) const
    {
        // levelMasks is indexed by generation, so it needs an entry for the subject and for each
        // generation drawn.
        return settings_.levelMasks[static_cast<size_t>(GenerationAtPos(position))];
    }

    // Loads the animal at `position` into the scratch record and gives its
    // name line: the titled name, or the typed or unknown name.
    NameLine LoadNameLine(int32_t position)
    {
        NameLine line;
        const int32_t identifier = position == 0 ? record_.GetPermID() : record_.AncestorAtPos(position);
        line.loaded = scratch_.RecallData(identifier);
        if (line.loaded) {
            line.text = scratch_.GetNameAndTitle();
            // Decided by comparing the texts: the name is titled when the full form differs from
            // the bare one. An animal with an empty name never counts as titled.
            line.titled = line.text != scratch_.GetName() && !scratch_.GetName().empty();
        } else {
            line.text = TypedName(position);
        }
        // Added only after `titled` is settled, so that a registration number does not turn the
        // name bold or coloured.
        if (line.loaded && paper_ && settings_.registrationOnNameLine && (MaskOf(position) & kMaskRegNumber) &&
            !scratch_.GetAKC().empty())
            line.text += "  " + scratch_.GetAKC();
        return line;
    }

    // The name dialog's names stand for the subject and its parents when they
    // are not in the data set; a position without one is unknown.
    std::string TypedName(int32_t position) const
    {
        const std::string* typed = nullptr;
        if (position == 0)
            typed = &subject_.AnimalName;
        else if (position == 1)
            typed = &subject_.SireName;
        else if (position == 2)
            typed = &subject_.DamName;
        // An empty typed name gives the underscores too, as does a position beyond the parents.
        return typed && !typed->empty() ? *typed : UnknownAncestor();
    }

    bool BoldName(const NameLine& line) const { return paper_ && settings_.boldTitles && line.titled; }

    std::string AnnotationPrefix(int32_t position) const { return "(" + std::to_string(position) + ") "; }

    int32_t WidestLastGeneration()
    {
        int32_t widest = measurer_.TextWidth(UnknownAncestor(), chart_.font);
        const int32_t last = PositionCount(generations_);
        // The last generation begins where the smaller chart would end: with 4 generations these
        // are positions 15 to 30.
        for (int32_t position = PositionCount(generations_ - 1); position < last; ++position) {
            NameLine line = LoadNameLine(position);
            if (!line.loaded)
                continue;
            // The prefix and the bold face are applied as in DrawPedigreePosition, so that the
            // width measured is the width drawn.
            if (settings_.annotated)
                line.text = AnnotationPrefix(position) + line.text;
            ChartFont font = chart_.font;
            font.bold = BoldName(line);
            widest = std::max(widest, measurer_.TextWidth(line.text, font));
        }
        return widest;
    }

    std::optional<int32_t> NameColor(const NameLine& line)
    {
        // The titlesInColor setting matters on paper only; on screen a titled name is coloured
        // regardless.
        if (!line.titled || (paper_ && !settings_.titlesInColor))
            return std::nullopt;
        const bool before = !scratch_.GetBeforeTitles().empty();
        const bool after = !scratch_.GetAfterTitles().empty();
        // Must be asked first, as either of the single tests would catch this case too.
        if (before && after)
            return settings_.titleColors.both;
        if (before)
            return settings_.titleColors.before;
        if (after)
            return settings_.titleColors.after;
        return std::nullopt;
    }

    void DrawPedigreePosition(int32_t position)
    {
        const ChartGeometry& geometry = chart_.geometry;
        // Fills scratch_, which NameColor, the annotations and the detail lines read for this
        // position, so it must come before them.
        NameLine line = LoadNameLine(position);
        ChartFont nameFont = chart_.font;
        nameFont.bold = BoldName(line);
        const std::optional<int32_t> color = NameColor(line);
        if (settings_.annotated && position > 0) {
            line.text = AnnotationPrefix(position) + line.text;
            // An animal standing at several positions is noted once for each of them.
            if (line.loaded && NotationCount(scratch_) > 0)
                chart_.annotations.push_back({scratch_.GetPermID(), position});
        }

        const int32_t x = geometry.PositionX(position);
        const int32_t y = geometry.PositionY(position);
        const int32_t lineHeight = measurer_.TextHeight(nameFont);
        chart_.drawing.Add(ChartText{x, y - lineHeight / 2, line.text, nameFont, color});
        detailY_ = y + lineHeight - lineHeight / 2;
        detailX_ = x + chart_.gap;

        if (!paper_) {
            const int32_t top = y - lineHeight / 2;
            // Holds the extent of the name as drawn, prefix included, and the identifier, which is
            // 0 when no animal was loaded.
            chart_.nameRectangles[static_cast<size_t>(position)] =
                NameRectangle{line.text,
                              color,
                              x,
                              x + measurer_.TextWidth(line.text, nameFont),
                              top,
                              top + lineHeight,
                              line.loaded ? scratch_.GetPermID() : 0};
            if (position == 0) {
                const ChartFont small = Reduced(nameFont, 3, 4, settings_.fontDpi);
                chart_.drawing.Add(ChartText{x, detailY_, record_.GetAKC() + " " + record_.GetSex(), small, color});
            }
        } else {
            DrawDetailLines(position, Reduced(nameFont, 2, 3, settings_.fontDpi), color);
        }
        // The last generation has no parents on the chart, so brackets there would lead to
        // positions that are not drawn.
        if (GenerationAtPos(position) < generations_)
            DrawBrackets(position);
    }

    // The detail lines of a box on paper, wrapped at w.
    void DrawDetailLines(int32_t position, ChartFont font, std::optional<int32_t> nameColor)
    {
        const uint16_t mask = MaskOf(position);
        detailFont_ = font;
        detailColor_ = nameColor;
        if (mask & kMaskUnderTitles) {
            AddDetailItem(scratch_.GetSubTitles());
            // Written out before the font and colour change, since a line is drawn whole with the
            // ones in force when it is flushed. The subtitles thus keep the name's look.
            FlushDetailLine();
        }
        detailFont_.bold = false;
        detailColor_ = std::nullopt;
        // The heading shows these of the subject.
        const bool inHeading = position == 0 && settings_.printHeading;
        if (position == 0 && !inHeading && scratch_.GetSex() != SexLetters[UnknownLetter])
            AddDetailItem(std::string("(") + scratch_.GetSex() + ")  ");
        // Left out when LoadNameLine is set to put the number behind the name, so that it does not
        // appear twice.
        if ((mask & kMaskRegNumber) && !settings_.registrationOnNameLine && !inHeading)
            AddNonEmpty(scratch_.GetAKC(), " ");
        if ((mask & kMaskPublished) && !inHeading)
            AddNonEmpty(scratch_.GetTitleDate(0, ShortDateMaskNoDay, true), " ");
        if ((mask & kMaskBirth) && !inHeading && scratch_.GetBirthDate() != kNoDate)
            AddDetailItem("Born: " + scratch_.GetBirthDate(ShortDateMask) + " ");
        if ((mask & kMaskDeath) && !inHeading && scratch_.GetDeathDate() != kNoDate)
            AddDetailItem("Died: " + scratch_.GetDeathDate(ShortDateMask) + " ");
        if ((mask & kMaskAltRegistration) && !scratch_.GetOtherReg().empty())
            AddDetailItem(scratch_.GetOtherBody() + " " + scratch_.GetOtherReg() + " ");
        if (mask & kMaskDescription)
            AddNonEmpty(scratch_.GetDescription(), " ");
        if (mask & kMaskClearances) {
            for (int32_t clearance = 1; clearance <= kClearanceCount; ++clearance) {
                const std::string value = scratch_.GetClearance(clearance);
                if (!value.empty())
                    AddDetailItem(scratch_.DataSet().GetMedHeading(clearance) + " " + value + " ");
            }
        }
        // AddDetailItem leaves the last line pending; unflushed, it would run into the next box.
        FlushDetailLine();
    }

    void AddNonEmpty(const std::string& item, const char* after)
    {
        if (!item.empty())
            AddDetailItem(item + after);
    }

    // The line so far is written first when it is already wider than w, so
    // a line exceeds w by its last item at most.
    void AddDetailItem(const std::string& item)
    {
        // With w = 180, a line of 170 still takes an item of 60 and grows to 230; the item after
        // that begins a new line.
        if (measurer_.TextWidth(detailLine_, detailFont_) > chart_.wrapWidth)
            FlushDetailLine();
        detailLine_ += item;
    }

    void FlushDetailLine()
    {
        if (detailLine_.empty())
            return;
        chart_.drawing.Add(ChartText{detailX_, detailY_, std::move(detailLine_), detailFont_, detailColor_});
        // A moved-from string has no defined content, so it is cleared before the next line is
        // gathered.
        detailLine_.clear();
        detailY_ += measurer_.TextHeight(detailFont_);
    }

    void DrawBrackets(int32_t position)
    {
        const ChartGeometry& geometry = chart_.geometry;
        const int32_t x = geometry.PositionX(position) + chart_.gap / 4;
        const int32_t halfLine = measurer_.TextHeight(chart_.font) / 2;
        const int32_t v = chart_.bracketOffset;
        const int32_t sire = 2 * position + 1;
        const int32_t dam = sire + 1;

        const int32_t above = geometry.PositionY(position) - v - halfLine;
        const int32_t sireY = geometry.PositionY(sire);
        // The upright is drawn only if the sire's row lies above the space kept free over the
        // name. In a tight chart it is left out, and only the level line to the sire remains.
        if (sireY < above)
            AddLine(x, above, x, sireY);
        AddLine(x, sireY, geometry.PositionX(sire) - v, sireY);

        // The mirror image for the dam: the upright starts below the name and is dropped when her
        // row is no lower than that.
        const int32_t below = geometry.PositionY(position) + v + halfLine;
        const int32_t damY = geometry.PositionY(dam);
        if (below < damY)
            AddLine(x, below, x, damY);
        AddLine(x, damY, geometry.PositionX(dam) - v, damY);
    }

    void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        chart_.drawing.Add(ChartLine{x1, y1, x2, y2, settings_.penWidth, kColorBlack});
    }

    const AnimalNameResults& subject_;
    const PedigreeChartSettings& settings_;
    ChartArea area_;
    TextMeasurer& measurer_;
    TDog record_;
    TDog scratch_;
    int32_t generations_;
    bool paper_;
    PedigreeChart chart_;
    // The detail lines of the box being drawn.
    std::string detailLine_;
    ChartFont detailFont_;
    std::optional<int32_t> detailColor_;
    int32_t detailX_ = 0;
    int32_t detailY_ = 0;
};

} // namespace

TitleColors TitleColorsOf(int32_t displayPedigreeColors)
{
    // A setting other than 0 and 2 gives red for all three cases.
    switch (displayPedigreeColors) {
    case 0:
        return {kColorBlack, kColorBlack, kColorBlack};
    case 2:
        return {kColorRed, kColorGreen, kColorMaroon};
    default:
        return {kColorRed, kColorRed, kColorRed};
    }
}

ChartGeometry::ChartGeometry(ChartArea area, int32_t generations, int32_t widestWidth, bool subjectExcluded)
    : area_(area), generations_(std::max(1, generations)), widestWidth_(widestWidth), subjectExcluded_(subjectExcluded)
{
}

int32_t ChartGeometry::PositionX(int32_t position) const
{
    // The last column must begin widestWidth_ before the right edge. Width 1000, widest name 200
    // and 4 generations put the columns at 0, 200, 400, 600 and 800. The 64-bit type keeps the
    // products below from overflowing.
    const int64_t spread = int64_t{area_.width} - widestWidth_;
    const int32_t generation = GenerationAtPos(position);
    if (!subjectExcluded_)
        return static_cast<int32_t>(generation * spread / generations_) + area_.left;
    // A single generation has no steps to spread over, and the division below would be by 0.
    if (generations_ < 2)
        return area_.left;
    // Generation 1 moves to the left edge and the others share the spread: with 800 and 4
    // generations the columns are 0, 266, 533 and 800. Position 0 must not be asked for here, as
    // it would land left of the area.
    return static_cast<int32_t>((generation - 1) * spread / (generations_ - 1)) + area_.left;
}

int32_t ChartGeometry::PositionY(int32_t position) const
{
    const int32_t generation = GenerationAtPos(position);
    const int64_t index = position - ((int64_t{1} << generation) - 1);
    // Cuts the height into 2^g equal bands and takes the middle of the position's own. At height
    // 800, position 4 is the second of generation 2 and gets 800 * 3 / 8 = 300; position 3 gets
    // 100, and their child, position 1, stands between them at 200.
    return static_cast<int32_t>(int64_t{area_.height} * (2 * index + 1) / (int64_t{2} << generation)) + area_.top;
}

int32_t ChartRowHeight(const PedigreeChartSettings& settings, int32_t areaHeight)
{
    int32_t rows = PositionCount(std::clamp(settings.generations, 1, kMostChartGenerations));
    // Two rows are set aside for the certification: 4 generations have 31 rows, so a height of 620
    // gives 20 per row, but 18 with the two added.
    if (settings.canvas == ChartCanvas::Paper && settings.adjustFontSize && settings.certification)
        rows += 2;
    return areaHeight / rows;
}

PedigreeChart DrawPedigreeBody(Breed_File& file, const AnimalNameResults& subject,
                               const PedigreeChartSettings& settings, ChartArea area, TextMeasurer& measurer)
{
    return ChartBuilder(file, subject, settings, area, measurer).Build();
}
