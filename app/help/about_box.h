// The program's identity (version, names, copyright, build stamp, the
// customization remark and the contact lines) and the About window built
// from it on demand.
#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QString>

#include <memory>

class QWidget;
class TAboutForm;
struct VersionResource;

class TAboutBox {
public:
    // Reads the running program's version record.
    TAboutBox();

    // From a version record (the program's own, or another in tests).
    void ReadVersionInfo(const VersionResource& resource);

    // Builds the About window with `owner` as its owner and shows it modally.
    void Execute(QWidget* owner) const;
    // The window as Execute shows it, not yet shown.
    std::unique_ptr<TAboutForm> BuildForm(QWidget* owner) const;

    // From the version record; empty when it could not be read.
    QString Version;
    int Major = 0, Minor = 0, Release = 0, Build = 0;
    QString Company, Description, InternalName, Copyright, Trademarks, OriginalName, ProductName, ProductVersion,
        Comments;
    // When the program was built, "December 5, 2026 - 02:48:41 PM".
    QString Compile;

    // The remark on the customization code, set by the main window.
    QString Modifications;
    QString TechSupportPhone, Address0, Address1, Address2, Address3, Fax, EMailAddress, WebAddress, BBSService;
    QPixmap Background; // the logo
    QPixmap ProgIcon;   // empty: the application's icon
    QFont Font;
    QColor Color; // of the window and its panels
};
