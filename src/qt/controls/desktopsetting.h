// The desktop's settings the reader follows beyond what the toolkit hands
// it: GNOME's high-contrast switch (org.gnome.desktop.a11y.interface
// high-contrast), read through GSettings, as the desktop's own programs read
// it. Kept apart from the toolkit's headers, whose keywords GLib's headers
// use as names.
#pragma once

namespace platform {

// Whether the desktop's high-contrast setting is on. False where the setting
// is not installed or the program was built without GSettings.
bool gnomeHighContrast();

}  // namespace platform
