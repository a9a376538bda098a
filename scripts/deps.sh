#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when
# any is missing. Uses sudo when not run as root.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  libsdl2-dev libgl-dev libegl-dev libgles-dev libgl1-mesa-dri
  libcairo2-dev libpango1.0-dev libfontconfig-dev
  libcurl4-openssl-dev nlohmann-json3-dev libstb-dev libsecret-1-dev
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql libsodium-dev
  fonts-nanum-extra fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool dbus gnome-keyring
)

missing=()
for package in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing: ${missing[*]}"
sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -q
"${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
