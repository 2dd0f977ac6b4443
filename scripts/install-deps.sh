#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the benchmarks need; skips what is there.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git
  clang libclang-rt-14-dev clang-format
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev
  qt6-qpa-plugins qt6-wayland qt6-svg-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk fontconfig libfontconfig-dev
  xvfb xauth dbus-daemon
  poppler-utils hyperfine time bc
  librsvg2-bin desktop-file-utils appstream libxml2-utils shared-mime-info dpkg-dev file
  libcups2-dev
  qt6-translations-l10n libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
