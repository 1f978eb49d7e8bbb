/*
 * Renders one pedigree page into an image in memory and writes it as a JPEG, bitmap or PNG. The
 * two save functions settle the written name and any question about an existing file first, then
 * meet in WritePedigreeImage, which allocates, draws, writes and returns the font sizes. The dots
 * per inch at which the allocation succeeds govern the page settings, the resolution in the file
 * and the sizes returned. PedigreePictureName and WritePedigreePicture both take the kind from
 * PictureKind, so the name asked about and the format written agree.
 */
#include "app/reports/pedigree_picture.h"

#include "app/common/message_boxes.h"
#include "app/common/restore_objects.h"
#include "app/common/thumbnail.h"
#include "app/reports/pedigree_print_settings.h"
#include "model/common_routines.h"
#include "reports/pedigree_file_names.h"
#include "reports/qt_text.h"

#include <QFileInfo>
#include <QPainter>

#include <stdexcept>

namespace {

constexpr int kPictureDots = 300;
constexpr int kDotsStep = 10;
constexpr int kScreenDots = 96;
constexpr int kPictureFilter = 5;
constexpr int kPictureQuality = 90;
constexpr double kInchesPerMeter = 0.0254;

// Case is ignored and just the part after the last dot counts: "Rex.PNG" is a PNG, while "Rex" and
// "Rex.v2" fall through to JPEG.
quint8 PictureKind(const QString& fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return TThumbnail::Bmp;
    if (extension == QLatin1String("png"))
        return TThumbnail::Png;
    return TThumbnail::Jpeg;
}

// The picture's size at `dots` per inch; its sizes are in hundredths of an inch.
QSize PictureSizeAt(const PedigreePrintOptions& options, int dots)
{
    // A width of 800 is 8 inches, so 2400 pixels at 300 dots and 2320 at 290.
    return {Nearest(options.pictureWidth / 100.0 * dots), Nearest(options.pictureHeight / 100.0 * dots)};
}

// The blank picture at the most dots per inch that memory allows.
QImage MakePicture(const PedigreePrintOptions& options, const PictureAllocator& allocate, int& dots)
{
    // `dots` is the caller's variable, so after the return it holds the resolution that worked,
    // not the one first tried.
    for (dots = kPictureDots; dots >= kDotsStep; dots -= kDotsStep) {
        QImage picture = allocate(PictureSizeAt(options, dots));
        if (!picture.isNull()) {
            // A new QImage has undefined pixels; without the fill, paper that no drawing touches
            // would show garbage.
            picture.fill(Qt::white);
            return picture;
        }
    }
    throw std::runtime_error("Out of system resources: there is not enough memory for the picture, even at " +
                             std::to_string(kDotsStep) + " dots per inch.");
}

// Asks before a file whose name the user did not confirm is replaced.
bool MayReplace(QWidget* owner, const QString& written)
{
    if (!QFileInfo::exists(written))
        return true;
    return ShowMessage(owner, {.kind = MessageKind::Confirmation,
                               .text = written + QStringLiteral(" already exists.\nDo you want to replace it?"),
                               .buttons = QDialogButtonBox::Yes | QDialogButtonBox::No}) == QDialogButtonBox::Yes;
}

PedigreeFontSizes WritePedigreeImage(const PedigreeRun& run, const QString& fileName, const PictureAllocator& allocate)
{
    TmtCursorRestore cursor;
    QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    int dots = kPictureDots;
    QImage picture = MakePicture(run.options, allocate, dots);
    // Must follow MakePicture, which may have lowered `dots`; settings for 300 dots would not fit
    // a smaller picture.
    const PedigreePageSettings settings = PicturePageSettings(run, dots);
    const ChartFaces faces = PedigreePrinterFaces(run.settings);
    PedigreePage page;
    {
        // The block ends the painter before the image is changed and written. The measurer works
        // on the same image, so text is measured at the resolution it is painted with.
        QPainter painter(&picture);
        QtTextMeasurer measurer(faces, &picture);
        const PedigreeBorder border = DrawPedigreeBorder(picture.width(), picture.height(), run.options.printBorder,
                                                         run.options.borderColor, run.options.margin, settings.scale);
        PaintChartDrawing(painter, border.Drawing(), faces);
        page = DrawPedigreePage(run.file, run.subject, settings, border.area, measurer);
        PaintChartDrawing(painter, page.drawing, faces, PathText(run.options.logoName));
    }
    // 300 dots per inch become 300 / 0.0254, rounded to 11811 per meter. Set after the drawing,
    // because an image's dots per meter also decide how many pixels a font's point size takes.
    const int dotsPerMeter = Nearest(dots / kInchesPerMeter);
    picture.setDotsPerMeterX(dotsPerMeter);
    picture.setDotsPerMeterY(dotsPerMeter);
    WritePedigreePicture(fileName, picture);
    ReportChartErrors(run.owner, page.chart);
    // Turns sizes on the picture's canvas back into points: 50 at 300 dots is 50 * 96 / 300 = 16.
    return {page.headingSize * kScreenDots / dots, page.chart.bodySize * kScreenDots / dots};
}

} // namespace

QImage AllocatePicture(QSize size)
{
    return QImage(size, QImage::Format_RGB32);
}

PedigreePageSettings PicturePageSettings(const PedigreeRun& run, int dots)
{
    return RunPageSettings(run, kScreenDots, 1.0, dots, kScreenDots);
}

std::optional<PedigreeFontSizes> SavePedigreeImage(const PedigreeRun& run, const QString& fileName,
                                                   const PictureAllocator& allocate)
{
    const QString written = PedigreePictureName(fileName);
    // An unchanged name is not asked about here. "rex.gif" becomes "rex.jpg", a file the user
    // never picked, so that one is.
    if (written != fileName && !MayReplace(run.owner, written))
        return std::nullopt;
    return WritePedigreeImage(run, fileName, allocate);
}

std::optional<PedigreeFontSizes> SaveYearbookPicture(const PedigreeRun& run)
{
    const QString fileName = YearbookPictureName(run);
    // No file dialog comes before this, so the question is put even when the extension stays the
    // same.
    if (!MayReplace(run.owner, PedigreePictureName(fileName)))
        return std::nullopt;
    return WritePedigreeImage(run, fileName, AllocatePicture);
}

QString YearbookPictureName(const PedigreeRun& run)
{
    return PathText(YearbookFileName(ReportsFolder, SubjectPlainName(run)));
}

QString PedigreePictureName(const QString& fileName)
{
    return ThumbnailOutputName(fileName, {}, false, ThumbnailExtension(PictureKind(fileName)));
}

void WritePedigreePicture(const QString& fileName, const QImage& picture)
{
    TThumbnail thumbnail;
    thumbnail.Assign(picture);
    // The limits are the picture's own size, so fitting it asks for no scaling.
    thumbnail.SetMaxWidth(picture.width());
    thumbnail.SetMaxHeight(picture.height());
    thumbnail.KeepAspect = true;
    thumbnail.Fill = false;
    thumbnail.Filter = kPictureFilter;
    thumbnail.AddSuffix = false;
    thumbnail.JPEGQuality = kPictureQuality;
    thumbnail.JPEGPerformance = 0;
    thumbnail.OutputKind = PictureKind(fileName);
    if (!thumbnail.Rebuild())
        throw std::runtime_error("The picture could not be prepared for writing.");
    thumbnail.SaveToFile(fileName);
}
