#!/usr/bin/env bash
# Installs the Debian packages the build needs, only when one is missing, so a
# second run costs a few dpkg queries and nothing else.
set -euo pipefail

# Pictures (screenshots, the tests that look, bench/render): PNG and FreeType,
# DejaVu for texts, and OpenGL ES over EGL with Mesa's software driver; SDL2
# for the desktop window, tested on a virtual X display (xvfb-run needs xauth).
# clang builds the fuzz targets (the `fuzz` preset); libFuzzer's runtime comes
# with clang's runtime library package, named after clang's major version.
packages=(
  build-essential cmake ninja-build ccache pkg-config
  nlohmann-json3-dev libglm-dev libbullet-dev librecast-dev
  libspdlog-dev libfmt-dev libcli11-dev libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format
  libpng-dev libfreetype-dev fonts-dejavu-core
  libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
  libsdl2-dev xvfb xauth
)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

apt_install() {
  echo "setup: installing $*" >&2
  local sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  if [ -z "${apt_updated:-}" ]; then
    "${sudo_cmd[@]}" apt-get update -qq
    apt_updated=1
  fi
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "$@"
}

missing=()
for p in "${packages[@]}"; do
  installed "$p" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then apt_install "${missing[@]}"; fi

# The fuzzer runtime for the clang just checked (or installed).
clang_major="$(clang --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)"
if [ -n "$clang_major" ] && ! installed "libclang-rt-${clang_major}-dev"; then
  apt_install "libclang-rt-${clang_major}-dev"
fi
exit 0
