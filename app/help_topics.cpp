/*
 * Maps help context numbers to pages and builds the address from which the help browser loads
 * them. The table is a plain list searched from start to end, and several contexts may share a
 * page. HelpPageUrl also makes sure that the page resources are registered before it returns an
 * address, so callers need no setup of their own.
 */
#include "app/help_topics.h"

#include <QtGlobal>

// The pages live in a static library: naming the resource links it in. The
// macro must stand outside any namespace.
static void InitHelpResource() { Q_INIT_RESOURCE(help); }

// Registers the resources on the first call only. The initializer of a local static runs once,
// even with several threads, and the comma expression turns the void call into the value it needs.
// The cast to void keeps the otherwise unread variable from causing a warning.
static void EnsureHelpResources() {
  static const bool loaded = (InitHelpResource(), true);
  (void)loaded;
}

// The list is built on the first call and lives until the program ends, so the returned reference
// can be kept. Each context should have one row. A page named here must exist under the help
// resource folder, as nothing checks the names.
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
      {2000, "main_window.html"},
      {2001, "open_data_set.html"},
      {2002, "printer_setup.html"},
      {2003, "leaving_program.html"},
      {2004, "data_set_files.html"},
      {2005, "data_set_files.html"},
      {2006, "data_set_files.html"},
      {2100, "name_browser.html"},
      {2102, "name_browser.html"},
      {2200, "offspring_browser.html"},
      {2800, "program_options.html"},
      {3003, "offspring_browser.html"},
      {3500, "report_viewer.html"},
      {4500, "title_rules.html"},
      {4700, "descriptions.html"},
      {4701, "descriptions.html"},
      {4702, "descriptions.html"},
      {4703, "descriptions.html"},
      {4800, "initial_titles.html"},
      {28000, "program_options.html"},
      {28100, "program_options.html"},
      {28200, "options_settings.html"},
      {28210, "options_settings.html"},
      {28220, "options_settings.html"},
      {28230, "options_settings.html"},
      {28250, "options_settings.html"},
      {28255, "options_settings.html"},
      {28257, "options_settings.html"},
      {28260, "options_settings.html"},
      {28267, "options_settings.html"},
      {28270, "options_settings.html"},
      {28275, "options_settings.html"},
      {28280, "options_settings.html"},
      {28285, "options_settings.html"},
      {28290, "options_settings.html"},
      {28300, "options_fonts.html"},
      {28310, "options_fonts.html"},
      {28320, "options_fonts.html"},
      {28330, "options_fonts.html"},
      {28340, "options_fonts.html"},
      {28350, "options_fonts.html"},
      {28400, "options_help_level.html"},
      {28410, "options_help_level.html"},
      {28420, "options_help_level.html"},
      {28430, "options_help_level.html"},
      {28500, "options_countries.html"},
      {28510, "options_countries.html"},
      {28520, "options_countries.html"},
      {28530, "options_countries.html"},
      {28540, "options_countries.html"},
      {28550, "options_countries.html"},
      {28560, "options_countries.html"},
      {28570, "options_countries.html"},
      {28580, "options_countries.html"},
      {28590, "options_countries.html"},
      {28600, "options_customization.html"},
      {28610, "options_customization.html"},
      {28620, "options_customization.html"},
      {28700, "options_certificate_file.html"},
  };
  return topics;
}

// Only exact numbers match, not ranges: 28210 gives "qrc:/help/options_settings.html", while
// 28215, between two listed contexts, gives the contents page. So does 0, the value HelpContextFor
// returns when no widget carries a context.
QUrl HelpPageUrl(int context) {
  // Without this the qrc address would still be formed, but the browser might find no page behind
  // it.
  EnsureHelpResources();
  QString page = QString::fromLatin1(kHelpContentsPage);
  // The search does not stop at a match, so if a context were listed twice the later row would
  // win.
  for (const HelpTopic& topic : HelpTopics()) {
    if (topic.context == context) page = QString::fromLatin1(topic.page);
  }
  return QUrl(QStringLiteral("qrc:/help/") + page);
}
