// Which help page explains which help context. Windows, controls and message
// boxes carry the context numbers; the pages are HTML in the program's resources.
#pragma once

#include <QString>
#include <QUrl>

#include <vector>

struct HelpTopic {
    int context;
    const char* page; // file name under the help resource folder
};

const std::vector<HelpTopic>& HelpTopics();

inline constexpr char kHelpContentsPage[] = "index.html";

// The page of a help context; the contents page when no page explains it.
QUrl HelpPageUrl(int context);
