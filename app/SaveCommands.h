// The command line's save options: --data-dir, --clear-save and --print-save.
#pragma once

#include "app/CommandLine.h"

// Before anything else runs: where the save lives and whether start-up clears it.
void ApplySaveOptions(const CommandLine& options);
// Once the runtime and the content templates exist: the achievement manager's template and
// its part in the start-up.
void InstallSaveServices();
// --print-save: loads the save as the game does (a missing file is a first start, and is
// written) and prints it as JSON on stdout. Returns the exit code.
int PrintSave(const CommandLine& options);
