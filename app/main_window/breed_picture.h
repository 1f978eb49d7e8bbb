// The picture the main window shows: the breed's own when the open data set
// names one that exists, else the one the program options name. It is scaled
// into half the screen, and the box around it takes the colour of the
// picture's bottom-left corner, which the window takes as well, so that the
// area around the picture matches it.
#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

// The file to show; a relative name is taken in `folder`. Empty when neither
// names an existing file.
QString ChooseBreedPicture(const QString& optionsPicture, const QString& breedPicture, const QString& folder);

struct BreedPictureImage {
    QImage image;
    QColor color; // the corner colour, the window's colour
};

// The picture scaled into half of `screen`, keeping its proportions, centred
// on a box of its corner colour. A picture that cannot be read gives the
// thumbnail's error image.
BreedPictureImage LoadBreedPicture(const QString& fileName, const QSize& screen);
