#include "qt/controls/desktopsetting.h"

#ifdef VEXLO_HAVE_GSETTINGS
#include <dlfcn.h>

#include <gio/gio.h>
#include <type_traits>

#include <QByteArray>
#endif

namespace platform {

#ifdef VEXLO_HAVE_GSETTINGS
namespace {

// GSettings, taken from the system's GIO library when it is first needed:
// linked in, the library would be loaded and set up at every start, also
// where no GNOME session asks for it.
struct Gio {
    decltype(&g_settings_schema_source_get_default) sourceGetDefault = nullptr;
    decltype(&g_settings_schema_source_lookup) sourceLookup = nullptr;
    decltype(&g_settings_schema_has_key) schemaHasKey = nullptr;
    decltype(&g_settings_schema_unref) schemaUnref = nullptr;
    decltype(&g_settings_new_full) settingsNewFull = nullptr;
    decltype(&g_settings_get_boolean) getBoolean = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;

    bool load() {
        void* lib = dlopen("libgio-2.0.so.0", RTLD_LAZY | RTLD_LOCAL);
        if (!lib) return false;
        const auto take = [lib](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(dlsym(lib, name));
            return function != nullptr;
        };
        return take(sourceGetDefault, "g_settings_schema_source_get_default") &&
               take(sourceLookup, "g_settings_schema_source_lookup") &&
               take(schemaHasKey, "g_settings_schema_has_key") && take(schemaUnref, "g_settings_schema_unref") &&
               take(settingsNewFull, "g_settings_new_full") && take(getBoolean, "g_settings_get_boolean") &&
               take(objectUnref, "g_object_unref");
    }
};

}  // namespace
#endif

bool gnomeHighContrast() {
#ifdef VEXLO_HAVE_GSETTINGS
    // Only a GNOME session keeps the setting there. Elsewhere GSettings is not
    // asked at all: its client would set up its files in the runtime folder,
    // and the reader writes nothing.
    if (!qgetenv("XDG_CURRENT_DESKTOP").toUpper().contains("GNOME")) return false;
    Gio gio;
    if (!gio.load()) return false;
    // Looked up first: GSettings ends the program when asked for a schema
    // that is not installed.
    GSettingsSchemaSource* source = gio.sourceGetDefault();
    if (!source) return false;
    GSettingsSchema* schema = gio.sourceLookup(source, "org.gnome.desktop.a11y.interface", TRUE);
    if (!schema) return false;
    bool on = false;
    if (gio.schemaHasKey(schema, "high-contrast")) {
        GSettings* settings = gio.settingsNewFull(schema, nullptr, nullptr);
        on = gio.getBoolean(settings, "high-contrast");
        gio.objectUnref(settings);
    }
    gio.schemaUnref(schema);
    return on;
#else
    return false;
#endif
}

}  // namespace platform
