// Makes the run-wide services that templates name (the music player) known by name.
#pragma once

void RegisterProgressComponents();
