/*
 * Builds the About window from a TAboutBox, placing the parts by hand from top to bottom. Each
 * Arrange method creates its labels, measures them and returns the height used or the next free
 * position, which decides where the following part starts. Empty values take no space, so the
 * window's height follows from what there is to show. All of this happens in the constructor, and
 * the labels keep their own copies of the texts.
 */
#include "app/help/about_form.h"

#include "app/help/about_box.h"
#include "ui_about_form.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>

namespace {

constexpr int kGap = 10;            // between the panels and around the icon
constexpr int kContactColumn = 140; // contact values start here; their captions end here
constexpr int kBottomRoom = 105;    // below the last contact line, for the OK button

} // namespace

TAboutForm::TAboutForm(const TAboutBox& about, QWidget* owner) : QDialog(owner), ui_(std::make_unique<Ui::AboutForm>())
{
    ui_->setupUi(this);
    setWindowTitle(QStringLiteral("About ") + QApplication::applicationDisplayName());
    // Must come before the Arrange calls, because AddLine copies the form's font and changes only
    // its size and weight.
    setFont(about.Font);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, about.Color);
    setPalette(colours);
    // The panels inherit the palette set above; auto fill makes them paint its window colour
    // themselves.
    for (QWidget* panel : {ui_->UpperPanel, ui_->LowerPanel})
        panel->setAutoFillBackground(true);

    ui_->LogoImage->setPixmap(about.Background);
    if (!about.Background.isNull())
        ui_->LogoImage->resize(about.Background.deviceIndependentSize().toSize());
    // Without a picture of its own the box shows the application's icon at 32 by 32. If that is
    // missing too, the label shrinks to nothing and the text gets its room.
    const QPixmap icon = about.ProgIcon.isNull() ? QApplication::windowIcon().pixmap(32, 32) : about.ProgIcon;
    ui_->IconImage->setPixmap(icon);
    ui_->IconImage->resize(icon.isNull() ? QSize(0, 0) : icon.deviceIndependentSize().toSize());

    // The order matters from here on: the lower panel is placed by the height of the upper one,
    // and the contacts by the bottom of the lower one.
    const int upperHeight = ArrangeUpperPanel(about);
    ui_->UpperPanel->resize(ui_->UpperPanel->width(), upperHeight);
    // QRect's bottom() is the last row inside the rectangle, hence the 1: a panel at 10 with
    // height 50 has bottom 59, and the next one starts at 70.
    ui_->LowerPanel->move(ui_->UpperPanel->x(), ui_->UpperPanel->geometry().bottom() + 1 + kGap);
    ui_->LowerPanel->resize(ui_->UpperPanel->width(), ArrangeLowerPanel(about));
    const int contactsTop = ui_->LowerPanel->geometry().bottom() + 1 + kGap;
    ui_->LogoImage->move(ui_->LogoImage->x(), contactsTop);
    const int height = ArrangeContacts(about, contactsTop) + kBottomRoom;
    setFixedSize(width(), height);
    ui_->OKBtn->move(width() - ui_->OKBtn->width() - kGap, height - ui_->OKBtn->height() - kGap);
}

TAboutForm::~TAboutForm() = default;

QPixmap TAboutForm::Icon() const
{
    return ui_->IconImage->pixmap();
}

// Creates a label that its parent panel owns, sized to its text because no layout does it. It has
// to be added before the window is shown, since Qt does not show children added to a visible
// parent by itself.
QLabel* TAboutForm::AddLine(QWidget* panel, const char* name, const QString& text, int pointSize, bool bold)
{
    auto* label = new QLabel(text, panel);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = this->font();
    font.setPointSize(pointSize);
    font.setBold(bold);
    label->setFont(font);
    label->resize(label->sizeHint());
    return label;
}

// Centres the lines in the space left of the icon and returns the panel's height. With a panel 300
// wide and an icon 32 wide, the icon stands at 258 and the text has 248, so a label 100 wide
// starts at 74.
int TAboutForm::ArrangeUpperPanel(const TAboutBox& about)
{
    QWidget* panel = ui_->UpperPanel;
    QLabel* icon = ui_->IconImage;
    icon->move(panel->width() - kGap - icon->width(), kGap);
    const int textWidth = icon->x() - kGap;
    const auto centre = [&](QLabel* label, int top) { label->move((textWidth - label->width()) / 2, top); };
    int y = 2;
    QLabel* product = AddLine(panel, "ProductLabel", about.ProductName, 10, true);
    centre(product, 2);
    // The product label starts at 2, so this leaves 2 below it: with a height of 16 it ends at 18
    // and the description starts at 20.
    y = product->height() + 4;
    QLabel* description = AddLine(panel, "DescriptionLabel", about.Description, 10);
    centre(description, y);
    y += description->height() + 2;
    if (!about.Company.isEmpty()) {
        QLabel* by = AddLine(panel, "ByLabel", QStringLiteral("by"), 8);
        centre(by, y);
        QLabel* company = AddLine(panel, "CompanyLabel", about.Company, 10, true);
        centre(company, y + by->height());
        y += by->height() + company->height() + 4;
    }
    // The taller side decides: an icon 32 high needs 52, while text with y at 71 needs 75, giving
    // 75.
    return std::max(icon->geometry().bottom() + 1 + kGap, y + 4);
}

int TAboutForm::ArrangeLowerPanel(const TAboutBox& about)
{
    QWidget* panel = ui_->LowerPanel;
    if (!about.Compile.isEmpty()) {
        QLabel* compile = AddLine(panel, "CompileLabel", about.Compile, 9);
        // Right-aligned in the top row beside the version, so it does not move y.
        compile->move(panel->width() - 4 - compile->width(), 4);
    }
    int y = 4;
    if (!about.Version.isEmpty()) {
        QLabel* version = AddLine(panel, "VersionLabel", QStringLiteral("Version: ") + about.Version, 9);
        version->move(4, 4);
        y = version->height() + 6;
    }
    const auto addLine = [&](const char* name, const QString& value, const QString& text) {
        // The value is tested and not the text, because "Mod: " alone would never be empty.
        if (value.isEmpty())
            return;
        QLabel* line = AddLine(panel, name, text, 9);
        line->move(4, y);
        y += line->height() + 2;
    };
    addLine("ModLabel", about.Modifications, QStringLiteral("Mod: ") + about.Modifications);
    addLine("CopyrightLabel", about.Copyright, about.Copyright);
    return y + 8;
}

// Stacks the addresses, then the captioned values, from `top` down and returns the first free y,
// which is `top` itself when there are none.
int TAboutForm::ArrangeContacts(const TAboutBox& about, int top)
{
    int y = top;
    for (const QString* address : {&about.Address0, &about.Address1, &about.Address2, &about.Address3}) {
        if (address->isEmpty())
            continue;
        QLabel* line = AddLine(this, "AddressLabel", *address, 8);
        line->move(kContactColumn, y);
        y += line->height() + 2;
    }
    const std::pair<const char*, const QString*> pairs[] = {{"Phone: ", &about.TechSupportPhone},
                                                            {"Fax: ", &about.Fax},
                                                            {"email: ", &about.EMailAddress},
                                                            {"Internet: ", &about.WebAddress},
                                                            {"bbs: ", &about.BBSService}};
    for (const auto& [caption, value] : pairs) {
        if (value->isEmpty())
            continue;
        QLabel* captionLabel = AddLine(this, "ContactCaption", QString::fromLatin1(caption), 8);
        // Captions end where the values begin: one 40 wide starts at 100 and ends at 140.
        captionLabel->move(kContactColumn - captionLabel->width(), y);
        QLabel* valueLabel = AddLine(this, "ContactValue", *value, 8);
        valueLabel->move(kContactColumn, y);
        y += valueLabel->height() + 2;
    }
    return y;
}
