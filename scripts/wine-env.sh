# Sourced by whatever runs Wine. It keeps Wine to a prefix of its own and stops it asking questions.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
folder_of() { dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"; }

export WINEPREFIX=$top/build/wine
export WINEDEBUG=${WINEDEBUG:--all,err+module}
# No offers to download components, no debugger that waits after a crash, no desktop entries.
export WINEDLLOVERRIDES='mscoree,mshtml=;winedbg.exe,winemenubuilder.exe=d'
# Where programs find oneTBB and the compiler's runtime.
WINEPATH="$top/build/windows-deps/tbb/bin;$(folder_of libstdc++-6.dll)"
export WINEPATH="$WINEPATH;$(folder_of libwinpthread-1.dll)"
unset DISPLAY
