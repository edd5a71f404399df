# Sourced by the other scripts. It leaves them in the project's top folder.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

build_packages=(g++ cmake ninja-build libboost-dev libtbb-dev)

say() { printf '\n== %s\n' "$*"; }

# Installs those of the given Debian packages that are missing.
need_packages() {
  local package missing=() as_root=()
  for package in "$@"; do
    if [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) != installed ]]; then
      missing+=("$package")
    fi
  done
  ((${#missing[@]})) || return 0

  say "Installing missing packages: ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  # One source that cannot be reached fails the update, and need not fail the installation.
  "${as_root[@]}" apt-get update -qq || true
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

build() {
  say "Building $1"
  cmake --log-level=WARNING --preset "$1"
  cmake --build --preset "$1"
}

# Usage: build_without_tests FOLDER [CMAKE OPTION...]
# The release preset in a folder of its own under build/, so that it needs no GoogleTest.
build_without_tests() {
  say "Building $1"
  cmake --log-level=WARNING --preset release -B "build/$1" -DQOPELMGR_BUILD_TESTS=OFF "${@:2}"
  cmake --build "build/$1"
}
