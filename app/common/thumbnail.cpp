/*
 * Scales a picture into a box and writes the result as a file. LoadFromFile reads and builds in
 * one step, while Assign only stores the picture until Rebuild is called. Both end in
 * BuildThumbnail, which consumes picture_ and leaves its result in bitmap_, the image SaveToFile
 * writes. When reading or scaling fails, DrawErrorImage fills bitmap_ instead.
 */
#include "app/common/thumbnail.h"

#include "reports/picture_size.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace {

struct OutputFormat {
    const char* extension;
    const char* writerFormat; // nullptr: cannot be written here
};

// Indexed by OutputKind, so the entries must stay in the order of TThumbnail::OutputKinds.
constexpr OutputFormat kOutputFormats[] = {
    {".jpg", "jpeg"}, {".bmp", "bmp"}, {".gif", nullptr}, {".ico", "ico"}, {".png", "png"}, {".wmf", nullptr},
};

} // namespace

void TThumbnail::SetMaxHeight(int height)
{
    maxHeight_ = std::abs(height);
}

void TThumbnail::SetMaxWidth(int width)
{
    maxWidth_ = std::abs(width);
}

bool TThumbnail::LoadFromFile(const QString& fileName)
{
    FileName = fileName;
    QImageReader reader(fileName);
    picture_ = reader.read();
    if (picture_.isNull()) {
        DrawErrorImage();
        return false;
    }
    return BuildThumbnail();
}

void TThumbnail::Assign(const QImage& source)
{
    picture_ = source;
    FileName.clear();
    OutputName.clear();
}

bool TThumbnail::Rebuild()
{
    // Each build releases the picture, so a second call without a new Assign gives the error image
    // and false.
    return BuildThumbnail();
}

bool TThumbnail::BuildThumbnail()
{
    PictureHeight = picture_.height();
    PictureWidth = picture_.width();
    // A bound of 0 is raised to 1, since an image needs at least one pixel each way.
    const int boxWidth = std::max(1, maxWidth_);
    const int boxHeight = std::max(1, maxHeight_);
    if (picture_.isNull()) {
        DrawErrorImage();
        return false;
    }
    const bool reduced = boxHeight < PictureHeight || boxWidth < PictureWidth;
    // Ratio keeps its earlier value when the picture already fits or proportions are ignored.
    if (reduced && KeepAspect)
        Ratio = static_cast<double>(PictureWidth) / PictureHeight;
    const PictureSize size = ThumbnailSize({PictureWidth, PictureHeight}, {boxWidth, boxHeight}, KeepAspect);
    // The size already reflects KeepAspect, so the scaling must hit it exactly.
    const QImage scaled = picture_.scaled(size.width, size.height, Qt::IgnoreAspectRatio,
                                          Filter == 0 ? Qt::FastTransformation : Qt::SmoothTransformation);
    if (scaled.isNull()) {
        DrawErrorImage();
        return false;
    }
    if (Fill) {
        bitmap_ = QImage(boxWidth, boxHeight, QImage::Format_RGB32);
        bitmap_.fill(BackColor);
        QPainter painter(&bitmap_);
        // Centres the picture: 100 by 50 in a box of 100 by 100 is drawn at (0, 25).
        painter.drawImage((boxWidth - size.width) / 2, (boxHeight - size.height) / 2, scaled);
    } else {
        bitmap_ = QImage(size.width, size.height, QImage::Format_RGB32);
        // White shows through where the picture is transparent, as the RGB32 result has no alpha.
        bitmap_.fill(Qt::white);
        QPainter painter(&bitmap_);
        painter.drawImage(0, 0, scaled);
    }
    // The result keeps the source's resolution, which a written file records.
    bitmap_.setDotsPerMeterX(picture_.dotsPerMeterX());
    bitmap_.setDotsPerMeterY(picture_.dotsPerMeterY());
    // The source is let go as soon as the result stands.
    picture_ = QImage();
    return true;
}

void TThumbnail::DrawErrorImage()
{
    PictureHeight = 0;
    PictureWidth = 0;
    picture_ = QImage();
    const int width = std::max(1, maxWidth_);
    const int height = std::max(1, maxHeight_);
    bitmap_ = QImage(width, height, QImage::Format_RGB32);
    bitmap_.fill(Qt::white);
    QPainter painter(&bitmap_);
    painter.setPen(Qt::red);
    painter.drawLine(0, 0, width, height);
    painter.drawLine(0, height, width, 0);
}

QString ThumbnailExtension(quint8 kind)
{
    if (kind >= std::size(kOutputFormats))
        throw std::runtime_error("Unknown kind of picture file.");
    return QString::fromLatin1(kOutputFormats[kind].extension);
}

QString ThumbnailOutputName(const QString& fileName, const QString& suffix, bool addSuffix, const QString& extension)
{
    // Without a separator both searches give -1, so the name starts at 0.
    const qsizetype nameStart = std::max(fileName.lastIndexOf('/'), fileName.lastIndexOf('\\')) + 1;
    const qsizetype dot = fileName.lastIndexOf('.');
    // A full stop in a folder name is no extension: in "a.b/pic" the dot is at 1 and the name
    // starts at 4, so nothing is cut.
    const QString base = dot >= nameStart ? fileName.left(dot) : fileName;
    return base + (addSuffix ? suffix : QString()) + extension;
}

void TThumbnail::SaveToFile(const QString& fileName)
{
    // ThumbnailExtension throws on an unknown kind, which keeps the table lookup on the next line
    // within range.
    OutputName = ThumbnailOutputName(fileName, Suffix, AddSuffix, ThumbnailExtension(OutputKind));
    const OutputFormat& format = kOutputFormats[OutputKind];
    if (format.writerFormat == nullptr) {
        // Adding 1 skips the full stop of the extension.
        throw std::runtime_error("Pictures cannot be saved as " + std::string(format.extension + 1) + " files.");
    }
    const QFileInfo output(OutputName);
    // The result of mkdir is not checked here; if the folder is still missing, the write below
    // fails and throws.
    if (!output.dir().exists())
        QDir().mkdir(output.absolutePath());
    QImageWriter writer(OutputName, format.writerFormat);
    if (OutputKind == Jpeg)
        writer.setQuality(JPEGQuality);
    if (!writer.write(bitmap_)) {
        throw std::runtime_error("Cannot write the picture " + OutputName.toStdString() + ": " +
                                 writer.errorString().toStdString());
    }
}
