#!/usr/bin/env bash
# Installs the Debian packages the game needs to build and test, or, when not root, prints
# the exact command that would. Sourced by scripts/play and scripts/test.
set -euo pipefail

PAW_PACKAGES=(
  cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev libcli11-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libepoxy-dev libfontconfig-dev libstb-dev
  zlib1g-dev
  fonts-noto-cjk
  xvfb xauth libgl1-mesa-dri openbox xdotool x11-utils
)

paw_missing_packages() {
  local missing=()
  for p in "${PAW_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]:-}"
}

paw_install_deps() {
  local missing
  missing=$(paw_missing_packages)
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
