/*
 * Composes a printed pedigree page as a list of drawing items, and separate pages with the notes
 * of animals in it. One builder carries a shrinking area from step to step: the heading takes
 * lines off its top, the chart is laid out in what remains, and certification and people then work
 * up from its bottom. The steps after the chart need its geometry or font, so their order is
 * fixed. The note pages are filled separately, entry by entry, from annotation entries such as a
 * chart returns.
 */
#include "reports/pedigree_page.h"

#include "model/common_routines.h"
#include "model/dog.h"
#include "reports/chart_annotations.h"
#include "reports/report_subject.h"

#include <algorithm>
#include <array>

namespace {

constexpr int32_t kLargestFittedSize = 99;
constexpr int32_t kLogoGap = 70;
constexpr int32_t kPageClearances = 6;
constexpr int32_t kPageTitles = 63;
constexpr int32_t kPagePeople = 4; // breeders, owners
constexpr char kPedigreeOf[] = "Pedigree of ";
constexpr char kBreederCaption[] = "Breeder: ";
constexpr char kOwnerCaption[] = "Owner: ";
constexpr char kHighlights[] = "Highlights of Animals in Pedigree of";

// Good for one Build only, which changes area_ and moves page_ out. The file, subject, settings
// and measurer are held by reference and must outlive the builder.
class PageBuilder {
public:
    PageBuilder(Breed_File& file, const AnimalNameResults& subject, const PedigreePageSettings& settings,
                ChartArea area, TextMeasurer& measurer)
        : file_(file), subject_(subject), settings_(settings), options_(settings.options), area_(area), anchor_(area),
          measurer_(measurer), record_(file), gap_(Nearest(settings.scale * kLogoGap))
    {
        RecallReportSubject(record_, subject);
    }

    PedigreePage Build()
    {
        // The watermark is added before the other items, and its place comes from the full area
        // because the heading has not yet narrowed area_.
        if (settings_.logo && options_.watermark) {
            ChartPicture watermark = WatermarkPlace(area_, LogoBitmapSize(*settings_.logo, area_));
            watermark.box = ThumbnailBox();
            page_.drawing.Add(watermark);
        }
        if (options_.printHeading)
            DrawHeading();

        page_.chart = DrawPedigreeBody(file_, subject_, ChartSettings(), area_, measurer_);
        page_.drawing.Append(page_.chart.drawing);
        if (settings_.logo && !options_.watermark)
            DrawCornerLogo();

        // Text under the chart takes the size the chart ended up with, but the boldness and slant
        // of the body font as set.
        ChartFont font = page_.chart.font;
        font.bold = settings_.bodyFont.bold;
        font.italic = settings_.bodyFont.italic;
        if (options_.certification)
            DrawCertification(font);
        DrawBreedersAndOwners(font);
        return std::move(page_);
    }

private:
    // Four fifths of the current area: 1000 by 800 gives 800 by 640. The watermark asks before the
    // heading narrows the area, the corner logo after.
    PictureSize ThumbnailBox() const { return {area_.width * 4 / 5, area_.height * 4 / 5}; }

    PedigreeChartSettings ChartSettings() const
    {
        PedigreeChartSettings chart;
        chart.canvas = ChartCanvas::Paper;
        chart.generations = options_.generations;
        chart.levelMasks = options_.levelMasks;
        chart.annotated = options_.annotated;
        chart.titleColors = settings_.titleColors;
        chart.font = settings_.bodyFont;
        chart.fontDpi = settings_.fontDpi;
        chart.penWidth = Nearest(settings_.scale * 2);
        chart.titlesInColor = options_.titlesInColor;
        chart.boldTitles = options_.boldTitles;
        chart.adjustFontSize = options_.adjustFontSize;
        chart.certification = options_.certification;
        chart.printHeading = options_.printHeading;
        chart.excludeMain = options_.excludeMain;
        chart.registrationOnNameLine = settings_.registrationOnNameLine;
        return chart;
    }

    // Writes a heading line under the ones before, narrowing the area.
    void WriteHeadingLine(std::string& line)
    {
        if (line.empty())
            return;
        page_.drawing.Add(ChartText{headingX_, area_.top, line, headingFont_, std::nullopt});
        const int32_t height = measurer_.TextHeight(headingFont_);
        // Top and height change by the same amount, so the bottom edge stays: top 100 and height
        // 900 become 140 and 860 after a line of 40.
        area_.top += height;
        area_.height -= height;
        line.clear();
    }

    void DrawHeading()
    {
        const uint16_t mask = options_.levelMasks[0];
        const bool yearbook = options_.yearbook;
        headingFont_ = settings_.headingFont;
        std::string line = kPedigreeOf + record_.GetNameAndTitle();
        if (options_.adjustFontSize)
            ShrinkFontToWidth(measurer_, headingFont_, line, area_.width / 2, kLargestFittedSize, settings_.fontDpi);
        page_.headingSize = FontSize(headingFont_, settings_.fontDpi);
        headingX_ = (area_.width - measurer_.TextWidth(line, headingFont_)) / 2 + area_.left;
        // Room left of the heading for a corner logo, counted from the left edge: with left 100,
        // width 2000, a line of 1000 and a gap of 70, the heading starts at 600 and the limit is
        // 430.
        headingLimit_ = headingX_ - gap_ - area_.left;
        // Measured while the font still has its full size; the lines below shift right by this
        // much, to start under the name.
        const int32_t under = measurer_.TextWidth(kPedigreeOf, headingFont_);
        WriteHeadingLine(line);
        headingX_ += under;

        if (mask & kMaskUnderTitles) {
            line = record_.GetSubTitles();
            WriteHeadingLine(line);
        }
        // Subtitles keep the full size; the lines from here on use two thirds of it, so 18 points
        // become 12.
        SetFontSize(headingFont_, FontSize(headingFont_, settings_.fontDpi) * 2 / 3, settings_.fontDpi);
        if ((mask & kMaskBreedName) && !file_.GetBreedFullName().empty()) {
            line = "Breed: " + file_.GetBreedFullName();
            WriteHeadingLine(line);
        }

        // Sex, registration and dates share one line. A yearbook page shows registration, birth
        // and publication whatever the mask says; the death date still needs its bit.
        const char sex = record_.GetSex();
        if (sex == SexLetters[MaleLetter] || sex == SexLetters[FemaleLetter])
            line += std::string("(") + sex + ")  ";
        if (!record_.GetAKC().empty() && ((mask & kMaskRegNumber) || yearbook))
            line += record_.GetAKC() + "  ";
        if (record_.GetBirthDate() != kNoDate && ((mask & kMaskBirth) || yearbook))
            line += "Born: " + record_.GetBirthDate(ShortDateMask) + "  ";
        if (record_.GetDeathDate() != kNoDate && (mask & kMaskDeath))
            line += "Died: " + record_.GetDeathDate(ShortDateMask) + "  ";
        if (record_.GetTitleDate(0) > kPubDateHeld && ((mask & kMaskPublished) || yearbook))
            line += "Pub: " + record_.GetTitleDate(0, ShortDateMaskNoDay, false);
        WriteHeadingLine(line);

        if ((mask & kMaskAltRegistration) && !record_.GetOtherReg().empty())
            line += record_.GetOtherBody() + " " + record_.GetOtherReg() + "  ";
        // Appended unchecked: if the description and the other registration are both empty, the
        // line stays empty and takes no height.
        if (mask & kMaskDescription)
            line += record_.GetDescription();
        WriteHeadingLine(line);

        if (mask & kMaskClearances) {
            for (int32_t clearance = 1; clearance <= kPageClearances; ++clearance) {
                if (!record_.GetClearance(clearance).empty())
                    line += file_.GetMedHeading(clearance) + ": " + record_.GetClearance(clearance) + "  ";
            }
            WriteHeadingLine(line);
        }
        if (mask & kMaskTitleDates) {
            for (int32_t title = 1; title <= kPageTitles; ++title) {
                const std::string abbreviation = file_.GetTitleAbbr(title);
                if (!abbreviation.empty() && record_.GetTitleDate(title) > kPubDateHeld)
                    line += "[" + abbreviation + " " + record_.GetTitleDate(title, ShortDateMaskNoDay, false) + "] ";
            }
            WriteHeadingLine(line);
        }
    }

    void DrawCornerLogo()
    {
        const ChartGeometry& geometry = page_.chart.geometry;
        // The logo starts at the corner as it was before the heading, so both boxes include the
        // heading's height.
        const int32_t left = anchor_.left;
        const int32_t top = anchor_.top;
        // Without a heading, box A reaches to the sire's sire.
        int32_t widthA = geometry.PositionX(3) - gap_ - left;
        // The heading may start further left than the sire's sire, so the nearer of the two bounds
        // the box. Only DrawHeading sets headingLimit_; without a heading it is 0 and would leave
        // no width.
        if (options_.printHeading)
            widthA = std::min(headingLimit_, widthA);
        const LogoBox boxA{widthA, geometry.PositionY(3) - gap_ - top};
        // Box B trades width for height: it stops short of the sire's column but reaches down
        // almost to the sire's centre line.
        const LogoBox boxB{geometry.PositionX(1) - gap_ - left, geometry.PositionY(1) - gap_ - top};
        std::optional<ChartPicture> logo =
            CornerLogoPlace(left, top, boxA, boxB, LogoBitmapSize(*settings_.logo, area_));
        if (!logo)
            return;
        logo->box = ThumbnailBox();
        page_.drawing.Add(*logo);
    }

    // Under the chart area: on one line, or Certify_1 above Certify_2.
    void DrawCertification(const ChartFont& font)
    {
        const std::string joined = options_.certify1 + "   " + options_.certify2;
        const CertificationFit fit =
            FitCertification(measurer_, font, joined, area_.width, options_.adjustFontSize, settings_.fontDpi);
        const int32_t lineHeight = measurer_.TextHeight(fit.font);
        // Written from the bottom up. With the area ending at 1000 and lines of 40, certify2
        // starts at 1000 and certify1 at 940, and the area then ends at 900; a single line leaves
        // it ending at 960.
        if (fit.twoLines) {
            WriteAt(area_.left, area_.top + area_.height, options_.certify2, fit.font);
            area_.height -= lineHeight * 3 / 2;
            WriteAt(area_.left, area_.top + area_.height, options_.certify1, fit.font);
        } else {
            WriteAt(area_.left, area_.top + area_.height, joined, fit.font);
        }
        area_.height -= lineHeight;
    }

    // The largest size, from the current one down to 1, at which `count`
    // lines of `sample` fit under the centre line of `position` and the
    // captioned sample left of its column.
    int32_t PeopleSizeBeside(int32_t position, ChartFont font, const std::string& sample, int32_t count)
    {
        const ChartGeometry& geometry = page_.chart.geometry;
        const int32_t room = area_.top + area_.height - geometry.PositionY(position);
        const int32_t width = geometry.PositionX(position) - area_.left;
        // Owners' names start at the same x as breeders', so the breeder caption is the one to
        // allow for in both cases.
        const std::string captioned = kBreederCaption + sample;
        int32_t size = FontSize(font, settings_.fontDpi);
        // Height and width must both fit, but size 1 is accepted even if they do not. The font is
        // a copy, so the caller's keeps its size.
        while (size > 1 &&
               !(room >= count * measurer_.TextHeight(font) && measurer_.TextWidth(captioned, font) <= width))
            SetFontSize(font, --size, settings_.fontDpi);
        return size;
    }

    // The subject's owners at the bottom, its breeders above them.
    void DrawBreedersAndOwners(ChartFont font)
    {
        const uint16_t mask = options_.levelMasks[0];
        std::array<std::string, kPagePeople> owners;
        std::array<std::string, kPagePeople> breeders;
        std::string sample;
        int32_t count = 0;
        // Counts the lines to be written and keeps the widest value as the sample for fitting. The
        // copy into sample has to come before the move.
        const auto collect = [&](std::string& into, std::string value) {
            if (value.empty())
                return;
            ++count;
            if (measurer_.TextWidth(value, font) > measurer_.TextWidth(sample, font))
                sample = value;
            into = std::move(value);
        };
        for (int32_t which = 1; which <= kPagePeople; ++which) {
            if (mask & kMaskOwner)
                collect(owners[static_cast<size_t>(which - 1)], record_.GetOwner(which));
            if (mask & kMaskBreeder)
                collect(breeders[static_cast<size_t>(which - 1)], record_.GetBreeder(which));
        }
        if (count == 0)
            return;
        // Fitting beside one of the two positions is enough, so the larger size wins: 9 beside
        // position 2 and 7 beside position 6 give 9.
        if (options_.adjustFontSize) {
            const int32_t size =
                std::max(PeopleSizeBeside(2, font, sample, count), PeopleSizeBeside(6, font, sample, count));
            SetFontSize(font, size, settings_.fontDpi);
        }
        const int32_t valueX = measurer_.TextWidth(kBreederCaption, font) + area_.left;
        const int32_t lineHeight = measurer_.TextHeight(font);
        int32_t y = area_.top + area_.height - lineHeight;
        // Both calls share y, so the second list continues above the first. With the area ending
        // at 900 and lines of 20, two owners land at 860 and 880 and a single breeder at 840.
        // Going from last to first keeps person 1 on top, and empty slots use no line.
        const auto writeUpwards = [&](const std::array<std::string, kPagePeople>& people, const char* caption,
                                      int32_t captionX) {
            for (int32_t which = kPagePeople; which >= 1; --which) {
                const std::string& person = people[static_cast<size_t>(which - 1)];
                if (person.empty())
                    continue;
                WriteAt(valueX, y, person, font);
                if (which == 1)
                    WriteAt(captionX, y, caption, font);
                y -= lineHeight;
            }
        };
        // Set back from the names by its own width, so that both captions end at the same x.
        writeUpwards(owners, "Owner:", valueX - measurer_.TextWidth(kOwnerCaption, font));
        writeUpwards(breeders, "Breeder:", area_.left);
    }

    void WriteAt(int32_t x, int32_t top, const std::string& text, const ChartFont& font)
    {
        page_.drawing.Add(ChartText{x, top, text, font, std::nullopt});
    }

    Breed_File& file_;
    const AnimalNameResults& subject_;
    const PedigreePageSettings& settings_;
    const PedigreePrintOptions& options_;
    ChartArea area_;   // what is left for the chart, then under it
    ChartArea anchor_; // the area before the heading: the logo's corner
    TextMeasurer& measurer_;
    TDog record_;
    int32_t gap_;
    ChartFont headingFont_{ChartFace::Heading};
    int32_t headingX_ = 0;
    int32_t headingLimit_ = 0;
    PedigreePage page_;
};

// Fills pages from the top, one entry after another, without splitting an entry across pages. top_
// is where the next line goes; the first page is opened by the first Add, so without entries there
// are no pages.
class AnnotationPageBuilder {
public:
    AnnotationPageBuilder(const PedigreePageSettings& settings, ChartArea area, TextMeasurer& measurer)
        : settings_(settings), area_(area), measurer_(measurer), bodyFont_(settings.bodyFont),
          lineHeight_(measurer.TextHeight(bodyFont_))
    {
    }

    void Add(const std::string& heading, const std::vector<std::string>& notes, const std::string& subjectName)
    {
        // The extra two are the blank line before the entry and its heading: three notes need five
        // lines.
        const int32_t lines = static_cast<int32_t>(notes.size()) + 2;
        if (pages_.empty() || (!firstOnPage_ && top_ + lines * lineHeight_ > area_.top + area_.height))
            StartPage(subjectName);
        firstOnPage_ = false;
        top_ += lineHeight_;
        Write(heading);
        for (const std::string& note : notes)
            Write(std::string(10, ' ') + note);
    }

    std::vector<ChartDrawing> Pages() { return std::move(pages_); }

private:
    void StartPage(const std::string& subjectName)
    {
        pages_.emplace_back();
        firstOnPage_ = true;
        top_ = area_.top;
        ChartFont font = settings_.headingFont;
        if (settings_.options.adjustFontSize)
            ShrinkFontToWidth(measurer_, font, kHighlights, area_.width / 2, kLargestFittedSize, settings_.fontDpi);
        const int32_t height = measurer_.TextHeight(font);
        Centred(kHighlights, font);
        top_ += height;
        Centred(subjectName, font);
        // One height for the name and one left blank: with a top of 100 and lines of 50, the name
        // stands at 150 and the entries begin at 250.
        top_ += 2 * height;
    }

    void Centred(const std::string& text, const ChartFont& font)
    {
        pages_.back().Add(ChartText{area_.left + (area_.width - measurer_.TextWidth(text, font)) / 2, top_, text, font,
                                    std::nullopt});
    }

    void Write(const std::string& text)
    {
        pages_.back().Add(ChartText{area_.left, top_, text, bodyFont_, std::nullopt});
        top_ += lineHeight_;
    }

    const PedigreePageSettings& settings_;
    ChartArea area_;
    TextMeasurer& measurer_;
    ChartFont bodyFont_;
    // Computed from bodyFont_ in the constructor, so it must stay declared after bodyFont_ and
    // measured in that same font.
    int32_t lineHeight_;
    std::vector<ChartDrawing> pages_;
    int32_t top_ = 0;
    bool firstOnPage_ = true;
};

} // namespace

PedigreePage DrawPedigreePage(Breed_File& file, const AnimalNameResults& subject, const PedigreePageSettings& settings,
                              ChartArea area, TextMeasurer& measurer)
{
    return PageBuilder(file, subject, settings, area, measurer).Build();
}

std::vector<ChartDrawing> AnnotationPages(Breed_File& file, const AnimalNameResults& subject,
                                          const std::vector<AnnotationEntry>& entries,
                                          const PedigreePageSettings& settings, ChartArea area, TextMeasurer& measurer)
{
    TDog record(file);
    RecallReportSubject(record, subject);
    const std::string subjectName = record.GetNameAndTitle();
    AnnotationPageBuilder pages(settings, area, measurer);
    TDog animal(file);
    for (const AnnotatedAnimal& annotated : GroupAnnotations(entries)) {
        // Animals that cannot be recalled, or that have no notes, are passed over before Add, so
        // they never open a page and the result may be empty.
        if (!animal.RecallData(annotated.permID))
            continue;
        const std::vector<std::string> notes = AnimalNotes(animal);
        if (!notes.empty())
            pages.Add(AnnotationHeading(annotated, animal.GetNameAndTitle()), notes, subjectName);
    }
    return pages.Pages();
}
