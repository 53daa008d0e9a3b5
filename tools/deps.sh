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
  # installing the desktop launcher and file types, and checking them
  desktop-file-utils shared-mime-info libglib2.0-bin
  # browser tests
  chromium
  # generated tables
  unicode-data
  # built-in fonts (Inter, Noto Naskh Arabic) and the fonts the font tests use
  fonts-inter fonts-noto-core fonts-dejavu-core fonts-wqy-microhei
  # checking exported files: SVG, PDF and XML tools, LibreOffice Impress for PPTX (make check-exports)
  librsvg2-bin poppler-utils libxml2-utils libreoffice-impress-nogui
)

# Node.js from Debian only when there is none at all.
command -v node >/dev/null 2>&1 || packages+=(nodejs npm)
tools/install-packages.sh "${packages[@]}"
node_major=$(node -p 'process.versions.node.split(".")[0]')

if [ "$node_major" -lt 20 ]; then
  echo "Node.js 20.19 or newer is needed (found $(node -v)); install it and run make again." >&2
  exit 1
fi

# npm ci only when the lock changed since the last install.
if [ ! -f node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
