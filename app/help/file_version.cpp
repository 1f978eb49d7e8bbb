/*
 * Turns the constants recorded by the build into a VersionResource, and parses such a record into
 * separate version numbers and strings. The numbers are checked before a field is filled, so a
 * refused record leaves the object cleared, not half filled.
 */
#include "app/help/file_version.h"

#include "app/settings/program_version.h"

#include <QStringList>

#include <array>

VersionResource ProgramVersionResource()
{
    // The values go into the struct by position and are all strings, so a wrong order would still
    // compile; keep it equal to the order of the fields.
    return {QString::fromUtf8(program_version::FileVersion),      QString::fromUtf8(program_version::CompanyName),
            QString::fromUtf8(program_version::FileDescription),  QString::fromUtf8(program_version::InternalName),
            QString::fromUtf8(program_version::LegalCopyright),   QString::fromUtf8(program_version::LegalTradeMarks),
            QString::fromUtf8(program_version::OriginalFilename), QString::fromUtf8(program_version::ProductName),
            QString::fromUtf8(program_version::ProductVersion),   QString::fromUtf8(program_version::Comments)};
}

void TrsFileVersion::Clear()
{
    Version.clear();
    Major = Minor = Release = Build = 0;
    for (QString* text : {&CompanyName, &FileDescription, &InternalName, &LegalCopyright, &LegalTradeMarks,
                          &OriginalFilename, &ProductName, &ProductVersion, &Comments}) {
        text->clear();
    }
}

bool TrsFileVersion::ReadFrom(const VersionResource& resource)
{
    Clear();
    const QStringList parts = resource.fileVersion.split('.');
    // An empty version splits into one part and is refused here. The upper limit also keeps the
    // loop inside the array of four.
    if (parts.size() < 2 || parts.size() > 4)
        return false;
    // The four numbers are 16-bit words of the file version.
    std::array<int, 4> numbers{};
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        // Parts not given stay 0: "4.2" gives 4, 2, 0, 0. An empty part, as in "4..1", is not a
        // number and is refused.
        numbers[static_cast<std::size_t>(i)] = parts[i].toInt(&ok);
        if (!ok || numbers[static_cast<std::size_t>(i)] < 0 || numbers[static_cast<std::size_t>(i)] > 0xFFFF)
            return false;
    }
    Major = numbers[0];
    Minor = numbers[1];
    Release = numbers[2];
    Build = numbers[3];
    Version = QStringLiteral("%1.%2.%3").arg(Major).arg(Minor).arg(Release);
    CompanyName = resource.companyName;
    FileDescription = resource.fileDescription;
    InternalName = resource.internalName;
    LegalCopyright = resource.legalCopyright;
    LegalTradeMarks = resource.legalTradeMarks;
    OriginalFilename = resource.originalFilename;
    ProductName = resource.productName;
    ProductVersion = resource.productVersion;
    Comments = resource.comments;
    return true;
}
