#!/usr/bin/env bash
# Installs every Debian package that building and running Ondrelo need; with --tests also
# what its tests need (the mail servers they start privately, the tools they check pages
# with). Only what is missing is installed; safe to run again. Works as root or through sudo.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache lld pkg-config git
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-webengine-dev qt6-multimedia-dev qt6-svg-dev
  libgl-dev libglx-dev libxkbcommon-dev
  libsqlcipher-dev sqlcipher libssl-dev
  libcurl4-openssl-dev libgmime-3.0-dev libzip-dev
  xvfb xauth iputils-ping
  fonts-dejavu-core qt6-translations-l10n
)
# The tests run their own instances of these servers, on loopback and with private
# configurations; the system's services of them stay off (see below).
TEST_SERVERS=(dovecot-core dovecot-pop3d postfix)
TEST_PACKAGES=(
  "${TEST_SERVERS[@]}" python3 python3-aiosmtpd openssl
  python3-html5lib tidy faketime
)

case "${1:-}" in
  "") ;;
  --tests) PACKAGES+=("${TEST_PACKAGES[@]}") ;;
  *) echo "usage: $0 [--tests]" >&2; exit 2 ;;
esac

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

# Another package run (an automatic update, a second terminal) may hold the package
# manager's lock: apt-get waits for it, up to half an hour, instead of failing at once.
LOCK_WAIT=(-o DPkg::Lock::Timeout=1800)

# Whether a process holds one of the package manager's locks now (they are fcntl locks:
# /proc/locks lists them by the file's inode).
lock_held() {
  local file inode
  for file in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock; do
    inode=$(stat -c %i "$file" 2>/dev/null) || continue
    grep -q ":${inode} " /proc/locks 2>/dev/null && return 0
  done
  return 1
}

echo "Installing: ${missing[*]}"
if lock_held; then
  echo "Another package run holds the package manager's lock; waiting until it has finished (at most 30 minutes)..."
fi
export DEBIAN_FRONTEND=noninteractive

# The mail servers are here only for the tests: postfix is installed without a
# configuration of the system's, and no server's service starts as it is installed (the
# packages start theirs unless the system's policy says no), so that no mail server
# begins to run on this machine and no question is asked.
servers_new=()
for pkg in "${missing[@]}"; do
  for server in "${TEST_SERVERS[@]}"; do
    if [ "$pkg" = "$server" ]; then servers_new+=("$pkg"); fi
  done
done
policy_made=0
if [ ${#servers_new[@]} -gt 0 ]; then
  echo "postfix postfix/main_mailer_type select No configuration" | $SUDO debconf-set-selections
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' | $SUDO tee /usr/sbin/policy-rc.d >/dev/null
    $SUDO chmod 755 /usr/sbin/policy-rc.d
    policy_made=1
  fi
fi
finish() {
  if [ "$policy_made" = 1 ]; then $SUDO rm -f /usr/sbin/policy-rc.d; fi
}
trap finish EXIT

$SUDO apt-get "${LOCK_WAIT[@]}" update -qq
$SUDO apt-get "${LOCK_WAIT[@]}" install -y -qq --no-install-recommends "${missing[@]}"

# Nor at the next boot: every service of a server installed here is disabled (and
# stopped where systemd runs); a system without a running systemd keeps only the links
# away, for systemd's units and the init scripts alike.
if [ ${#servers_new[@]} -gt 0 ]; then
  now=""
  if [ -d /run/systemd/system ]; then now="--now"; fi
  for unit in dovecot.socket dovecot.service postfix.service; do
    if command -v systemctl >/dev/null; then
      $SUDO systemctl disable $now "$unit" >/dev/null 2>&1 || true
    fi
  done
  if command -v update-rc.d >/dev/null; then
    for script in dovecot postfix; do
      if [ -e "/etc/init.d/$script" ]; then $SUDO update-rc.d "$script" disable >/dev/null 2>&1 || true; fi
    done
  fi
fi
