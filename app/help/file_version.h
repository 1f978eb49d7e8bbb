// The version numbers and strings of the program, as the build recorded them
// (app/program_version.h).
#pragma once

#include <QString>

// What the build records about the program file.
struct VersionResource {
    QString fileVersion; // "major.minor.release.build", each 0 to 65535
    QString companyName;
    QString fileDescription;
    QString internalName;
    QString legalCopyright;
    QString legalTradeMarks;
    QString originalFilename;
    QString productName;
    QString productVersion;
    QString comments;
};

// The running program's own record.
VersionResource ProgramVersionResource();

class TrsFileVersion {
public:
    TrsFileVersion() { Clear(); }

    // Empty strings, zero numbers.
    void Clear();
    // Fills every field from the record; false, and everything cleared, when
    // its file version is not two to four numbers of 0 to 65535.
    bool ReadFrom(const VersionResource& resource);

    QString Version; // major, minor and release joined by full stops
    int Major, Minor, Release, Build;
    QString CompanyName, FileDescription, InternalName, LegalCopyright, LegalTradeMarks, OriginalFilename, ProductName,
        ProductVersion, Comments;
};
