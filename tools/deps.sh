#!/usr/bin/env bash
# Installs what building, running and testing need on Debian 12, skipping what is already there.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  # native build
  build-essential cmake ninja-build pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libsecret-1-dev libcurl4-openssl-dev
  libfontconfig-dev libfreetype-dev libzstd-dev nlohmann-json3-dev libbrotli-dev
  libgtest-dev libgmock-dev libbenchmark-dev zlib1g-dev
  # running and testing the desktop app
  xvfb xauth dbus dbus-x11 x11-utils xdotool xclip imagemagick gnome-keyring libsecret-tools openssl
  # browser tests
  chromium
  # generated tables
  unicode-data
  # built-in fonts (Inter, Noto Naskh Arabic) and the fonts the font tests use
  fonts-inter fonts-noto-core fonts-dejavu-core fonts-wqy-microhei
)

missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done

if command -v node >/dev/null 2>&1; then
  node_major=$(node -p 'process.versions.node.split(".")[0]')
else
  node_major=0
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null 2>&1 || { echo "Run as root (or install sudo) to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
  node_major=$(node -p 'process.versions.node.split(".")[0]')
fi

if [ "$node_major" -lt 20 ]; then
  echo "Node.js 20.19 or newer is needed (found $(node -v)); install it and run make again." >&2
  exit 1
fi

# npm ci only when the lock changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
