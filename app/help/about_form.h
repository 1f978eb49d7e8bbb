// The About window: the program's name, description and maker in the upper
// panel, build stamp, version, customization and copyright in the lower one,
// then the contact lines. Each line is shown only when it has a value.
#pragma once

#include <QDialog>

#include <memory>

namespace Ui {
class AboutForm;
}

class QLabel;
class TAboutBox;

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    TAboutForm(const TAboutBox& about, QWidget* owner);
    ~TAboutForm() override;

    // The picture shown at the top right.
    QPixmap Icon() const;

private:
    QLabel* AddLine(QWidget* panel, const char* name, const QString& text, int pointSize, bool bold = false);
    int ArrangeUpperPanel(const TAboutBox& about);
    int ArrangeLowerPanel(const TAboutBox& about);
    int ArrangeContacts(const TAboutBox& about, int top);

    std::unique_ptr<Ui::AboutForm> ui_;
};
