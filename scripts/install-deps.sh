#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Ondrelo need.
# Only what is missing is installed; safe to run again. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-webengine-dev qt6-multimedia-dev qt6-svg-dev
  libgl-dev libglx-dev libxkbcommon-dev
  libsqlcipher-dev sqlcipher libssl-dev
  libcurl4-openssl-dev libgmime-3.0-dev libzip-dev
  dovecot-core dovecot-pop3d python3 python3-aiosmtpd openssl
  xvfb xauth iputils-ping
  fonts-dejavu-core python3-html5lib tidy qt6-translations-l10n
)

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
