// A picture scaled into a bounded box (keeping or ignoring its proportions,
// optionally centred on a filled box), and written as a picture file. Used
// for the breed picture of the main window and for saved pedigree pictures.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>

class TThumbnail {
public:
    enum OutputKinds : quint8 { Jpeg = 0, Bmp = 1, Gif = 2, Icon = 3, Png = 4, Wmf = 5 };

    // Loads the picture (its kind from its contents, else its extension) and
    // builds the result; a picture that cannot be read or scaled gives the
    // error image and false. Never throws.
    bool LoadFromFile(const QString& fileName);
    // Holds a copy of `source` for Rebuild.
    void Assign(const QImage& source);
    bool Rebuild();

    // Writes the result: the name up to the full stop of its extension, the
    // suffix when AddSuffix, and the extension of OutputKind; a missing folder
    // (one level) is created. GIF and WMF files cannot be written here. Throws
    // std::runtime_error when the file is not written.
    void SaveToFile(const QString& fileName);

    // The box; the setters keep the absolute value.
    int GetMaxHeight() const { return maxHeight_; }
    int GetMaxWidth() const { return maxWidth_; }
    void SetMaxHeight(int height);
    void SetMaxWidth(int width);

    const QImage& GetBitmap() const { return bitmap_; }

    double Ratio = 0; // width / height of the last picture built
    bool KeepAspect = true;
    bool Fill = false;
    QColor BackColor = Qt::white;
    QString FileName;
    int PictureHeight = 0;
    int PictureWidth = 0;
    // 0 is the box filter (no smoothing); every other filter smooths. Radius
    // is kept for callers but has no effect.
    int Filter = 1;
    float Radius = 0;
    int JPEGQuality = 70;
    quint8 JPEGPerformance = 0; // kept for callers; the JPEG writer has no such setting
    quint8 OutputKind = Jpeg;
    QString OutputName;
    QString Suffix = QStringLiteral("_thumb");
    bool AddSuffix = true;

private:
    bool BuildThumbnail();
    void DrawErrorImage();

    int maxHeight_ = 100;
    int maxWidth_ = 100;
    QImage bitmap_;
    QImage picture_;
};

// The extension SaveToFile gives a file of `kind` (".jpg", ".bmp", ...).
QString ThumbnailExtension(quint8 kind);

// The name SaveToFile writes: `fileName` with the extension of its last
// component (if any) replaced by the suffix (when `addSuffix`) and `extension`.
QString ThumbnailOutputName(const QString& fileName, const QString& suffix, bool addSuffix, const QString& extension);
