# Shared by scripts/run and scripts/test: install what is missing, configure, build.
set -euo pipefail
shopt -s inherit_errexit

VEMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian 12 packages the build, the tests and the program need.
VEMO_PACKAGES=(
  cmake ninja-build g++ pkg-config ccache mold
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-translations-l10n libgl-dev fonts-dejavu-core
  xvfb xauth xdotool x11-utils imagemagick openbox
  clang-14 libclang-rt-14-dev
  desktop-file-utils appstream man-db file dpkg-dev lintian
  at-spi2-core python3-pyatspi dbus poppler-utils
)

vemo_install_missing() {
  local missing=()
  for package in "${VEMO_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installation des paquets manquants : ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# vemo_build PRESET [targets...]: compiles go through ccache when it is installed, in its
# default cache; paths under the source folder are hashed relative to it, so that clones
# elsewhere share the cache.
vemo_build() {
  local preset="$1" launcher=()
  shift
  if command -v ccache >/dev/null; then
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$VEMO_ROOT}"
    # Hashing from the compiler's own list of headers (-MD, which Ninja asks for anyway)
    # spares a cold cache a second preprocessing of every source.
    export CCACHE_DEPEND="${CCACHE_DEPEND:-true}"
    # The Qt tests' precompiled header: its macros and its fresh date are no reason to
    # compile again what uses it.
    export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:+$CCACHE_SLOPPINESS,}pch_defines,time_macros,include_file_mtime,include_file_ctime"
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  fi
  cmake --preset "$preset" -S "$VEMO_ROOT" "${launcher[@]}" >/dev/null
  cmake --build --preset "$preset" "$@"
}
