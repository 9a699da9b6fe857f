#pragma once

// Menus as a screen reader sees them. Qt 6.4 reports every menu item as a plain item and never
// tells the accessibility bus that an item can be checked, so Orca says "checked" after the
// chosen level but says nothing after the others: a player cannot tell a choice from a command.
// Here the items of a popup menu that can be checked are reported as radio buttons (one of a
// group) or check boxes, which Orca reads with "selected" / "not selected" or "checked" / "not
// checked"; every other item reads as before. The menu bar keeps Qt's own interfaces.

namespace tav::ui {

// Installs the interfaces once; menus asked about before that keep Qt's.
void InstallMenuAccessibility();

}  // namespace tav::ui
