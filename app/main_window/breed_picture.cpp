/*
 * Picks the picture file for the main window and turns it into a scaled image with a matching
 * background colour. ChooseBreedPicture settles the path first; LoadBreedPicture then takes that
 * path and the screen size.
 */
#include "app/main_window/breed_picture.h"

#include "app/common/thumbnail.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace {

constexpr int kLanczos3 = 5;

QString InFolder(const QString& name, const QString& folder)
{
    return QFileInfo(name).isRelative() ? QDir(folder).filePath(name) : name;
}

bool IsFile(const QString& name)
{
    return !name.isEmpty() && QFileInfo(name).isFile();
}

QColor BottomLeft(const QImage& image)
{
    return image.pixelColor(0, image.height() - 1);
}

} // namespace

QString ChooseBreedPicture(const QString& optionsPicture, const QString& breedPicture, const QString& folder)
{
    // The breed's name comes first; one that is set but names no existing file still falls through
    // to the options picture.
    for (const QString& name : {breedPicture, optionsPicture}) {
        if (name.isEmpty())
            continue;
        const QString file = InFolder(name, folder);
        if (IsFile(file))
            return file;
    }
    return {};
}

BreedPictureImage LoadBreedPicture(const QString& fileName, const QSize& screen)
{
    TThumbnail thumbnail;
    // Integer halves: a 1920 x 1080 screen gives a limit of 960 x 540.
    thumbnail.SetMaxHeight(screen.height() / 2);
    thumbnail.SetMaxWidth(screen.width() / 2);
    thumbnail.KeepAspect = true;
    thumbnail.Fill = true;
    thumbnail.Filter = kLanczos3;
    thumbnail.AddSuffix = false;
    // An unreadable picture builds the error image.
    const QImage source = QImageReader(fileName).read();
    // A null image has height 0, so its corner would lie at row -1.
    if (!source.isNull())
        thumbnail.BackColor = BottomLeft(source);
    thumbnail.Assign(source);
    thumbnail.Rebuild();
    const QImage& image = thumbnail.GetBitmap();
    // The colour is read from the finished image, so it also fits the error image.
    return {image, BottomLeft(image)};
}
