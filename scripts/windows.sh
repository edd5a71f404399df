# Sourced by scripts/test: what the `windows` preset needs in order to build and to run.

deps=$PWD/build/windows-deps

# Debian has no oneTBB for Windows, but it has the source. Ask the places that this machine gets its
# packages from, with source lists and state of our own so that the system's stay as they are.
fetch_tbb_source() {
  local apt=$deps/apt
  rm -rf "$apt" "$deps/tbb-source"
  mkdir -p "$apt"/{sources,lists/partial,download}
  apt-get indextargets --no-release-info --format 'deb-src $(REPO_URI) $(RELEASE) $(COMPONENT)' \
    'Created-By: Packages' 'Component: main' | sort -u >"$apt/sources/derived.list"

  local options=(-qq -o Dir::Etc::sourcelist=/dev/null -o "Dir::Etc::sourceparts=$apt/sources"
    -o "Dir::State::lists=$apt/lists" -o "Dir::Cache=$apt" -o "APT::Sandbox::User=$(id -un)")
  # Not every place offers sources. If none has oneTBB's, the next step says so.
  apt-get "${options[@]}" update 2>"$apt/update.log" || true
  if ! (cd "$apt/download" && apt-get "${options[@]}" source onetbb); then
    cat "$apt/update.log" >&2
    exit 1
  fi
  mv "$apt"/download/onetbb-*/ "$deps/tbb-source"
}

build_tbb() {
  rm -rf "$deps/tbb-build"
  cmake --log-level=WARNING -G Ninja -S "$deps/tbb-source" -B "$deps/tbb-build" \
    --toolchain "$PWD/cmake/mingw_w64.cmake" --install-prefix "$deps/tbb" \
    -DCMAKE_BUILD_TYPE=Release -DTBB_TEST=OFF -DTBB_STRICT=OFF -DTBBMALLOC_BUILD=OFF \
    -DTBB_DISABLE_HWLOC_AUTOMATIC_SEARCH=ON
  cmake --build "$deps/tbb-build" --target install >"$deps/tbb-build.log" ||
    { cat "$deps/tbb-build.log" >&2 && exit 1; }
}

prepare_windows_dependencies() {
  need_packages cmake ninja-build libboost-dev googletest dpkg-dev g++-mingw-w64-x86-64-posix \
    wine wine64

  # The folder above Boost's headers also holds those of Linux, which the compiler must not see.
  mkdir -p "$deps/boost-only"
  ln -sfn /usr/include/boost "$deps/boost-only/boost"

  if [[ ! -f $deps/tbb/lib/cmake/TBB/TBBConfig.cmake ]]; then
    say "Building oneTBB for Windows"
    fetch_tbb_source
    build_tbb
  fi
}

stop_wine() {
  wineserver --kill || true  # It fails when there is none to stop.
  wineserver --wait
}

# Leaves Wine running until the script exits, so that no test has to wait for it to start.
start_wine() {
  local log=$PWD/build/wine.log
  say "Starting Wine"
  source scripts/wine-env.sh
  trap stop_wine EXIT
  mkdir -p "$WINEPREFIX"
  { use_null_display && keep_desktop_open; } >"$log" 2>&1 || { cat "$log" >&2 && exit 1; }
}

# Without a display, windows can be created only over the null driver. It takes a restart.
use_null_display() {
  timeout 300 wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f && stop_wine
}

# Wine closes an idle desktop, and the next program to make a window starts a new one. In a test
# that leaves a handle behind, and a process that keeps the test's output open. So an editor stays
# on the desktop, and one of our programs makes a window to be sure that the desktop is up.
keep_desktop_open() {
  timeout 300 wine start notepad && timeout 300 wine build/windows/bin/hidden_window.exe
}
