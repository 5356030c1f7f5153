#include "desktopsetting.h"

#ifdef VEXLO_HAVE_GSETTINGS
#include <gio/gio.h>

#include <QByteArray>
#endif

namespace platform {

bool gnomeHighContrast() {
#ifdef VEXLO_HAVE_GSETTINGS
    // Only a GNOME session keeps the setting there. Elsewhere GSettings is not
    // asked at all: its client would set up its files in the runtime folder,
    // and the reader writes nothing.
    if (!qgetenv("XDG_CURRENT_DESKTOP").toUpper().contains("GNOME")) return false;
    // Looked up first: GSettings ends the program when asked for a schema
    // that is not installed.
    GSettingsSchemaSource* source = g_settings_schema_source_get_default();
    if (!source) return false;
    GSettingsSchema* schema = g_settings_schema_source_lookup(source, "org.gnome.desktop.a11y.interface", TRUE);
    if (!schema) return false;
    bool on = false;
    if (g_settings_schema_has_key(schema, "high-contrast")) {
        GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
        on = g_settings_get_boolean(settings, "high-contrast");
        g_object_unref(settings);
    }
    g_settings_schema_unref(schema);
    return on;
#else
    return false;
#endif
}

}  // namespace platform
