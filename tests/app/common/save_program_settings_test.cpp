/*
 * Checks that saving settings with an opener that cannot write reports seven sections one by one,
 * Help first and Customization last, so a failed section does not stop the ones after it.
 */
#include "app/common/message_boxes.h"
#include "app/common/save_program_settings.h"
#include "tests/app/support/qt_printers.h"
#include "tests/app/support/settings_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RegistryWriteFailure, IsReportedPerSectionWithItsName)
{
    std::vector<QString> texts;
    ScopedMessageAnswerer answerer([&](const MessageRequest& request) {
        texts.push_back(request.text);
        EXPECT_EQ(request.helpContext, 0);
        return QDialogButtonBox::Ok;
    });
    ProgramSettings settings(SettingsFixture::Folders());
    SaveProgramSettings(nullptr, settings, SettingsFixture::UnwritableOpener());
    // The count is asserted because the lines below index the list.
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], "Failed to write registry \"Help\" section");
    EXPECT_EQ(texts[6], "Failed to write registry \"Customization\" section");
}

} // namespace
