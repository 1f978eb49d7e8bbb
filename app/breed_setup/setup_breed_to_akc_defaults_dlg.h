// The initial title configuration of a new data set: the user ticks the
// title groups of the kennel-club defaults that apply to the breed, and OK
// makes their titles the data set's titles, takes the rest of the defaults
// and writes the settings file.
#pragma once

#include "app/breed_setup/initial_title_setup.h"
#include "app/common/form_dialog.h"

#include <memory>
#include <optional>
#include <vector>

namespace Ui {
class SetupBreedToAKCDefaultsDlg;
}

class Breed_File;

class TSetupBreedToAKCDefaultsDlg : public FormDialog {
    Q_OBJECT

public:
    explicit TSetupBreedToAKCDefaultsDlg(QWidget* owner);
    ~TSetupBreedToAKCDefaultsDlg() override;

    // Shows the groups of the defaults file modally. OK applies the ticked
    // groups to `file` and writes its settings file; Cancel empties its kennel
    // club and writes nothing.
    void ApplyTitleDefaults(Breed_File& file);

    // Reads the defaults file of the program folder and lists its groups, unticked.
    void LoadTitleDefaults();

protected:
    void FormActivate() override;

private:
    std::vector<bool> Ticked() const;
    void ShowTotal(int total);
    void TitleTypeClick();

    std::unique_ptr<Ui::SetupBreedToAKCDefaultsDlg> ui_;
    std::optional<InitialTitleSetup> setup_;
};
