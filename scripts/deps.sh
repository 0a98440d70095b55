#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages the game needs to build and test, or, when not root, prints
# the exact command that would. Sourced by scripts/play and scripts/test.
set -euo pipefail

PAW_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libcli11-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libfontconfig-dev libstb-dev
  zlib1g-dev
  # the game's font, cut at build time from Noto Sans CJK JP (cmake/font.cmake)
  fonts-noto-cjk python3-fonttools
  xvfb xauth libgl1-mesa-dri openbox xdotool x11-utils
  # the game's own pages, and the checks of what a distribution installs
  cmark-gfm man-db groff-base desktop-file-utils appstream dpkg-dev
  # the layout of the C++ sources (scripts/check-format)
  clang-format
)

# Of the packages named (default: PAW_PACKAGES), those not installed.
paw_missing_packages() {
  local wanted=("$@") missing=()
  [ $# -gt 0 ] || wanted=("${PAW_PACKAGES[@]}")
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

paw_install_deps() {
  local missing
  missing=$(paw_missing_packages "$@")
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
  else
    echo "Missing Debian packages. Install them with:"
    echo "  sudo apt-get install -y $missing"
    exit 1
  fi
}

# The browser build's tools, asked for only by the scripts that build it (scripts/web-deps,
# scripts/web), so that the desktop build and CI do not pay for them: emscripten, dpkg-source
# to unpack the libraries' Debian sources, the header-only libraries it links one folder each,
# GoogleTest's source for the unit tests under node, and what the game's font is cut from.
PAW_WEB_PACKAGES=(emscripten dpkg-dev nlohmann-json3-dev libglm-dev libcli11-dev libstb-dev
                  googletest fonts-noto-cjk python3-fonttools)

paw_install_web_deps() {
  paw_install_deps "${PAW_WEB_PACKAGES[@]}"
}
