/*
 * Collects the program's identity from its version record and shows it in a modal About window.
 * The constructor reads the record; fields that do not come from it must be set before BuildForm,
 * because the form takes its contents from this object while it is being built.
 */
#include "app/help/about_box.h"

#include "app/help/about_form.h"
#include "app/help/file_version.h"
#include "app/settings/program_version.h"

#include <QApplication>
#include <QPalette>

TAboutBox::TAboutBox() : Color(QApplication::palette().color(QPalette::Button))
{
    ReadVersionInfo(ProgramVersionResource());
}

void TAboutBox::ReadVersionInfo(const VersionResource& resource)
{
    // Set before the record is checked, so the build stamp is present even when the record is
    // refused.
    Compile = QString::fromUtf8(program_version::Compile);
    TrsFileVersion version;
    if (!version.ReadFrom(resource))
        return;
    Version = version.Version;
    Major = version.Major;
    Minor = version.Minor;
    Release = version.Release;
    Build = version.Build;
    Company = version.CompanyName;
    Description = version.FileDescription;
    InternalName = version.InternalName;
    Copyright = version.LegalCopyright;
    Trademarks = version.LegalTradeMarks;
    OriginalName = version.OriginalFilename;
    ProductName = version.ProductName;
    ProductVersion = version.ProductVersion;
    Comments = version.Comments;
}

std::unique_ptr<TAboutForm> TAboutBox::BuildForm(QWidget* owner) const
{
    return std::make_unique<TAboutForm>(*this, owner);
}

void TAboutBox::Execute(QWidget* owner) const
{
    // The temporary form lives until exec returns and is then destroyed.
    BuildForm(owner)->exec();
}
