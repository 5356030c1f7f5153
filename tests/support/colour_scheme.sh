# A dark colour scheme for the Qt program, as a KDE session gives it: the
# toolkit reads a KDE session's colours from kdeglobals in the user's
# configuration folder.

# kde_dark_scheme CONFIG_FOLDER: a KDE session (XDG_CURRENT_DESKTOP,
# KDE_SESSION_VERSION) whose configuration folder (XDG_CONFIG_HOME, made
# here) holds a dark scheme; these are exported for the programs started
# after it. Its colours, as R,G,B:
#   window 34,38,44 / 226,228,230     view 24,27,31 / 232,233,235
#   button 46,51,58 / 226,228,230     selection 52,118,178 / 255,255,255
#   tool tip 40,45,52 / 238,238,236 (the reader's chapter page and its text)
kde_dark_scheme() {
  export XDG_CONFIG_HOME=$1 XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5
  mkdir -p "$XDG_CONFIG_HOME"
  cat >"$XDG_CONFIG_HOME/kdeglobals" <<'INI'
[Colors:Window]
BackgroundNormal=34,38,44
ForegroundNormal=226,228,230

[Colors:View]
BackgroundNormal=24,27,31
ForegroundNormal=232,233,235

[Colors:Button]
BackgroundNormal=46,51,58
ForegroundNormal=226,228,230

[Colors:Selection]
BackgroundNormal=52,118,178
ForegroundNormal=255,255,255

[Colors:Tooltip]
BackgroundNormal=40,45,52
ForegroundNormal=238,238,236
INI
}
