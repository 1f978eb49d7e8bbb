// The file dialogs that choose a data set by its settings file (".cfg").
#pragma once

#include "app/common/common_dialogs.h"

// "Open Pedigree File", starting in `folder`; a name that does not exist is
// offered for creation.
FileRequest OpenPedigreeFileRequest(const QString& folder);

// "Copy Breed Dataset", the target of a copy, starting in `folder`.
FileRequest CopyBreedDatasetRequest(const QString& folder);
