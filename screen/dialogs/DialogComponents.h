// Makes the game screen's five dialogs known to templates by name.
#pragma once

void RegisterDialogComponents();
