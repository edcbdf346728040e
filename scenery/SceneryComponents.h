// Makes the scenery's component types known to templates by name.
#pragma once

void RegisterSceneryComponents();
