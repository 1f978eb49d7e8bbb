#include "app/help_topics.h"

#include <QtGlobal>

// The pages live in a static library: naming the resource links it in. The
// macro must stand outside any namespace.
static void InitHelpResource() { Q_INIT_RESOURCE(help); }

static void EnsureHelpResources() {
  static const bool loaded = (InitHelpResource(), true);
  (void)loaded;
}

const std::vector<HelpTopic>& HelpTopics() {
  static const std::vector<HelpTopic> topics{
      {1, "quick_start.html"},
      {1001, "data_errors.html"},
      {1002, "data_errors.html"},
      {1003, "data_errors.html"},
      {1115, "offspring_browser.html"},
      {1156, "read_only_files.html"},
      {1500, "shared_buttons.html"},
      {1501, "shared_buttons.html"},
      {1502, "shared_buttons.html"},
      {1503, "shared_buttons.html"},
      {1504, "shared_buttons.html"},
      {2100, "name_browser.html"},
      {2102, "name_browser.html"},
      {2200, "offspring_browser.html"},
      {3003, "offspring_browser.html"},
      {3500, "report_viewer.html"},
  };
  return topics;
}

QUrl HelpPageUrl(int context) {
  EnsureHelpResources();
  QString page = QString::fromLatin1(kHelpContentsPage);
  for (const HelpTopic& topic : HelpTopics()) {
    if (topic.context == context) page = QString::fromLatin1(topic.page);
  }
  return QUrl(QStringLiteral("qrc:/help/") + page);
}
