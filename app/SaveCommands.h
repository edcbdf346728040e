// The command line's save options: --data-dir, --clear-save and --print-save.
#pragma once

#include "app/CommandLine.h"

// Before anything else runs: where the save lives.
void ApplySaveOptions(const CommandLine& options);
// Keeps a second copy of the game off this save (and the settings beside it) for the whole
// run. Returns the exit code: 0, or 1 with the reason on stderr when another copy already
// runs with it.
int LockSave();
// Once the runtime and the content templates exist: the achievement manager's template and
// its part in the start-up, and the notices that tell the player when progress is not saved.
void InstallSaveServices();
// --clear-save before the game runs: a fresh save is written over the old one, which stays
// whole if the write fails. Returns the exit code: 0, or 1 with the reason on stderr.
int ClearSave();
// --print-save: loads the save as the game does (a missing file is a first start, and is
// written; with --clear-save, a fresh save is written first) and prints it as JSON on
// stdout. While another copy of the game runs with the save, the file is only read, and
// --clear-save is refused. Returns the exit code: 1 with the reason on stderr, and nothing printed, whenever
// the record is not what the file holds (the file cannot be read, a save cannot be
// written), or when the output cannot be written.
int PrintSave(const CommandLine& options);

// Writes the achievements' progress kept in memory with the save, when the game ends.
void SaveProgressOnExit();
