// A picture filling its widget: centred, scaled up or down to fit, keeping
// its proportions.
#pragma once

#include <QImage>
#include <QWidget>

class TPictureView : public QWidget {
    Q_OBJECT

public:
    explicit TPictureView(QWidget* parent = nullptr);

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};
